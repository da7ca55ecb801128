// A record being edited is deleted at another workstation: a save says so and keeps the input, a
// cancel or a close ends the edit without an unexpected-error message, the dialog closes (a window
// moves to a record that exists) and the list beneath loses the row.
#include "RecordGoneFixture.h"

#include "calendar/frmTerminy.h"
#include "deposits/frmKlient.h"
#include "frame/frmPracownik.h"
#include "platform/gridex/GridEXTableView.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XFormMode.h"
#include "support/CloseBox.h"
#include "support/Keyboard.h"
#include "support/Mouse.h"
#include "support/StatementElsewhere.h"

#include <QApplication>
#include <QLineEdit>
#include <QToolBar>

using namespace testsupport;

// Another workstation, run by the tests below in a child process: runs one statement on the
// database and ends.
TEST(RecordGoneChild, RunsAStatementAndEnds) {
    if (!RunStatementAsChild())
        GTEST_SKIP() << "runs only as a child of the tests of a record deleted elsewhere";
}

namespace {

const QString Gone = QStringLiteral("Rekord jest usunięty.");

// How the person ends the edit of the record the other workstation deleted.
enum class Ending { SaveThenCancel, Cancel, Close };

const struct EndingCase {
    const char* name;
    Ending ending;
} Endings[] = {
    {"F12, then cancel", Ending::SaveThenCancel},
    {"cancel", Ending::Cancel},
    {"close", Ending::Close},
};

class RecordGoneElsewhere : public RecordGone {
protected:
    // F12 refused: the message, and the input stays for the person to see.
    void ExpectSaveRefused(const navigator::XForm& form, const QLineEdit& box, const QString& typed) {
        keyboard::Press(Qt::Key_F12);
        EXPECT_EQ(ui->Texts(), QStringList{Gone});
        EXPECT_EQ(form.Mode(), navigator::xfEdit);
        EXPECT_EQ(box.text(), typed);
    }

    // A record dialog and how the list opens it.
    struct DialogCase {
        const char* name;
        Qt::Key opens;
        bool onPress;      // the key acts as it goes down, else as it comes up
        bool editing;      // the dialog opens in edit mode, else the pencil starts it
        const char* box;   // typed into
    };

    // Opens the record dialog by its key on the list, edits its box, lets the other workstation
    // delete the record by `elsewhere`, and ends the edit as the case says. False when the dialog
    // stayed open.
    bool EditWhileDeletedElsewhere(const DialogCase& opened, const QString& elsewhere, Ending ending) {
        ui->Messages.clear();
        const bool closed = WithDialogOpenedBy(opened.opens, opened.onPress, [&](QDialog& d) {
            auto& bar = *d.findChild<QToolBar*>(QStringLiteral("Toolbar1"));
            auto& form = *d.findChild<navigator::XForm*>();
            auto& text = *d.findChild<QLineEdit*>(QString::fromLatin1(opened.box));
            TypeAtTheEnd(opened.editing ? nullptr : &bar, text);
            EXPECT_EQ(form.Mode(), navigator::xfEdit);
            Elsewhere(elsewhere);
            if (ending == Ending::SaveThenCancel)
                ExpectSaveRefused(form, text, text.text());
            if (ending == Ending::Close)
                ClickCloseBox(&d);
            else
                Click(bar, "cancel");
        });
        EXPECT_EQ(ui->Texts(), ending == Ending::SaveThenCancel ? QStringList{Gone} : QStringList())
            << ui->Texts().join(u'|').toStdString();
        return closed;
    }
};

} // namespace

// Another workstation deletes the contract (as its list's F8 does) while this one edits it in the
// intake-edit dialog (F2) or the release dialog (F6) opened from the list.
TEST_F(RecordGoneElsewhere, AContractDeletedWhileEditedClosesItsDialogAndLeavesTheList) {
    ASSERT_NO_FATAL_FAILURE(Open({2, 3}));
    Activate(list);
    // Contracts the list shows, one for each ending of each dialog.
    QList<int> contracts;
    for (int row = 1; row <= grid->RowCount(); ++row) {
        grid->SetRow(row);
        contracts << list->Janus()->Value(QStringLiteral("merwast_id")).toInt();
    }
    // The demo's five contracts not yet released: the release dialog without F12 first.
    const struct {
        DialogCase opened;
        std::vector<EndingCase> endings;
    } dialogs[] = {
        {{"intake edit", Qt::Key_F2, true, false, "txtSamRejestracja"}, {std::begin(Endings), std::end(Endings)}},
        {{"release", Qt::Key_F6, false, true, "txtOKlient"}, {Endings[1], Endings[2]}},
    };
    ASSERT_GE(contracts.size(), 5);
    for (const auto& [opened, endings] : dialogs)
        for (const EndingCase& c : endings) {
            SCOPED_TRACE(std::string(opened.name) + ", " + c.name);
            const int contract = contracts.takeFirst();
            Select(contract);
            grid->Table().setFocus();
            EXPECT_TRUE(EditWhileDeletedElsewhere(
                opened, QStringLiteral("DELETE * FROM MERWASTY WHERE merwast_id = %1").arg(contract), c.ending));
            EXPECT_EQ(Count(QStringLiteral("merwast_id = %1").arg(contract).toUtf8().constData()), 0);
            EXPECT_FALSE(Listed(contract));
            EXPECT_TRUE(list->isVisible());
        }
}

// The same for an appointment opened in the calendar by F2.
TEST_F(RecordGoneElsewhere, AnAppointmentDeletedWhileEditedClosesItsDialogAndLeavesTheCalendar) {
    OnEachAppointment(int(std::size(Endings)), {}, [&](frmTerminy& calendar, int i, int appointment) {
        const EndingCase& c = Endings[i];
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(EditWhileDeletedElsewhere({"appointment", Qt::Key_F2, false, false, "txtUwagi"},
                                              QStringLiteral("DELETE FROM TERMINY WHERE termin_id = %1").arg(appointment),
                                              c.ending));
        EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TERMINY WHERE termin_id = %1").arg(appointment)).toInt(), 0);
        EXPECT_EQ(RowOf(calendar, appointment), 0);
        EXPECT_TRUE(calendar.isVisible());
    });
}

// The same in a record window (the client window, the staff window): the window stays open and
// moves to a record that exists.
TEST_F(RecordGoneElsewhere, ARecordDeletedWhileEditedInAWindowLeavesItOnARecordThatExists) {
    StartWithRecords({"Zięba", "Żak"});
    ForEachRecordWindow([&](const RecordWindow& w, navigator::XForm& xfrm, QLineEdit& box) {
        const auto stored = [&](const QString& what) {
            return Scalar(QStringLiteral("SELECT %1 FROM %2").arg(what, QString::fromLatin1(w.table))).toInt();
        };
        int record = stored(QStringLiteral("MAX(%1)").arg(QString::fromLatin1(w.key))) - 2;
        // A window's close box is refused while a record is edited: the two endings by cancel.
        for (const EndingCase& c : {Endings[0], Endings[1]}) {
            SCOPED_TRACE(c.name);
            const Ending ending = c.ending;
            ++record;
            ui->Messages.clear();
            xfrm.FindText(QStringLiteral("%1=%2").arg(QString::fromLatin1(w.key)).arg(record));
            ASSERT_EQ(xfrm.Recordset()->Fields(QString::fromLatin1(w.key)).Value().toInt(), record);
            TypeAtTheEnd(window->Toolbar1, box);
            Elsewhere(QStringLiteral("DELETE FROM %1 WHERE %2 = %3").arg(QString::fromLatin1(w.table), QString::fromLatin1(w.key)).arg(record));
            if (ending == Ending::SaveThenCancel)
                ExpectSaveRefused(xfrm, box, box.text());
            Click(*window->Toolbar1, "cancel");
            EXPECT_EQ(ui->Texts(), ending == Ending::SaveThenCancel ? QStringList{Gone} : QStringList())
                << ui->Texts().join(u'|').toStdString();
            EXPECT_EQ(xfrm.Mode(), navigator::xfBrowse);
            ASSERT_TRUE(xfrm.HasCurrentRecord());
            int shown = 0;
            EXPECT_NO_THROW(shown = xfrm.Recordset()->Fields(QString::fromLatin1(w.key)).Value().toInt())
                << "the window stands on the deleted record";
            EXPECT_NE(shown, record);
            EXPECT_EQ(box.text(), Scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4")
                                             .arg(QString::fromLatin1(w.column), QString::fromLatin1(w.table),
                                                  QString::fromLatin1(w.key))
                                             .arg(shown))
                                      .toString());
            EXPECT_TRUE(xfrm.isVisible());
        }
    });
}
