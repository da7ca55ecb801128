// The calendar of a week scrolled down: an appointment double-clicked and its dialog closed leaves
// the list as it was, and F6 then serves that appointment.
#include "calendar/CalendarFixture.h"

#include "calendar/dlgTermin.h"
#include "calendar/frmTerminy.h"
#include "frame/ProgramClock.h"
#include "frame/modActions.h"
#include "grid/CJanus.h"
#include "grid/modJanus.h"
#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXModel.h"
#include "platform/gridex/GridEXTableView.h"
#include "platform/forms/ScreenFit.h"
#include "platform/navigator/XForm.h"
#include "support/Keyboard.h"
#include "support/Mouse.h"
#include "support/RowInView.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

using namespace testsupport;

namespace {

class CalendarPlace : public CalendarFixture {
protected:
    void SetUp() override {
        CalendarFixture::SetUp();
        // Four appointments a day of the week, with the free slots between them: ten rows a day.
        for (int day = 13; day <= 19; ++day)
            for (const char* hour : {"09:00", "11:00", "13:00", "15:00"})
                Sql(QStringLiteral("INSERT INTO TERMINY (data, godzina, stanowisko_id, dlugosc, uwagi, obsluzony) "
                                   "VALUES (#2024-05-%1#, #%2#, 1, 30, 'wizyta %1 %2', '0')")
                        .arg(day)
                        .arg(QLatin1String(hour)));
    }

    // The calendar, in the active main window.
    void OpenActive() {
        Open();
        if (!form)
            return;
        QWidget* main = form->window();
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    }
    gridex::GridEX& Grid() { return *form->jgLista; }
    QScrollBar& Scroll() { return *Grid().Table().verticalScrollBar(); }
    int ModelRow(int row) { return Grid().Model().ModelRow(row); }
    // The grid row shown at this height of the rows' area when the list is at its top.
    int RowAtTopHeight(int y) {
        QHeaderView& rows = *Grid().Table().verticalHeader();
        const int top = rows.sectionPosition(ModelRow(1));
        for (int r = 1; r <= Grid().RowCount(); ++r) {
            const int at = rows.sectionPosition(ModelRow(r)) - top;
            if (y >= at && y < at + rows.sectionSize(ModelRow(r)))
                return r;
        }
        return 0;
    }
    qint32 TerminId(int row) {
        return Grid().GetRowData(row).Value(Grid().Columns().Item(QStringLiteral("termin_id")).Index()).toInt();
    }
    int HiddenRows() { return Grid().Table().verticalHeader()->hiddenSectionCount(); }

};

enum class Closing { Escape, F4, ClickOnZamknij };

} // namespace

TEST_F(CalendarPlace, ADialogClosedLeavesTheAppointmentItsScrollAndItsGroups) {
    OpenActive();
    ASSERT_TRUE(form);
    form->cmdDataTydzien->click();
    ASSERT_GT(Grid().RowCount(), 70);
    QWidget* viewport = Grid().Table().viewport();

    const struct {
        const char* name;
        Closing closing;
        bool headerBeneath; // what the list at its top shows at the height of the appointment
    } cases[] = {
        {"Esc, a day's header beneath", Closing::Escape, true},
        {"Esc, another appointment beneath", Closing::Escape, false},
        {"F4, a day's header beneath", Closing::F4, true},
        {"a click on Zamknij, another appointment beneath", Closing::ClickOnZamknij, false},
        {"a click on Zamknij, a day's header beneath", Closing::ClickOnZamknij, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sql("UPDATE TERMINY SET obsluzony = 0");
        form->cmdSzukaj->click();
        Grid().ExpandAll();
        Scroll().setValue(0);
        mouse::Wheel(viewport, viewport->rect().center(), -6);
        ASSERT_GT(Scroll().value(), 0) << "the list scrolled down";
        const int scrolled = Scroll().value();

        // An appointment in view over what the case wants beneath it.
        const int uwagi = Grid().Columns().Item(QStringLiteral("uwagi")).Index();
        const auto cellOf = [&](int row) {
            return Grid().Table().visualRect(Grid().Model().index(ModelRow(row), uwagi - 1));
        };
        int target = 0;
        for (int r = Grid().FirstRow(); r <= Grid().RowCount() && !target; ++r) {
            const QRect shown = cellOf(r);
            if (shown.bottom() >= viewport->height())
                break;
            const int beneath = RowAtTopHeight(shown.center().y());
            if (TerminId(r) != 0 && beneath != r && Grid().IsGroupItem(beneath) == c.headerBeneath &&
                (c.headerBeneath || TerminId(beneath) != 0))
                target = r;
        }
        ASSERT_NE(target, 0) << "no appointment in view over that";
        const qint32 id = TerminId(target);
        const QRect cell = cellOf(target);

        bool shown = false;
        ui->DialogHandlers.push_back([&](QDialog& d) {
            QTimer::singleShot(0, &d, [&d, &c, &shown] {
                auto& dialog = dynamic_cast<dlgTermin&>(d);
                if (!QTest::qWaitForWindowActive(&dialog))
                    ADD_FAILURE() << "the dialog never became active";
                shown = true;
                if (c.closing == Closing::Escape) {
                    keyboard::Press(Qt::Key_Escape);
                } else if (c.closing == Closing::F4) {
                    keyboard::Press(Qt::Key_F4);
                } else {
                    const QPoint middle = dialog.cmdClose->rect().center();
                    mouse::Down(dialog.cmdClose, middle);
                    mouse::Up(dialog.cmdClose, middle);
                }
            });
            return d.exec();
        });
        mouse::DoubleClick(viewport, cell.center());
        ASSERT_TRUE(shown);
        ASSERT_TRUE(ui->DialogHandlers.empty());
        QTest::qWait(QApplication::doubleClickInterval() + 150); // the view's delayed scroll after a press

        EXPECT_EQ(TerminId(Grid().Row()), id) << "the same appointment current";
        EXPECT_EQ(Scroll().value(), scrolled);
        EXPECT_EQ(HiddenRows(), 0) << "no group closed";

        // F6 serves it: not linked to a deposit, no intake, served.
        ui->Messages.clear();
        ui->MsgBoxAnswers = {forms::vbNo, forms::vbYes};
        keyboard::Press(Qt::Key_F6);
        EXPECT_EQ(ui->Messages.size(), 2);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TERMINY WHERE obsluzony <> 0")).toInt(), 1);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT termin_id FROM TERMINY WHERE obsluzony <> 0")).toInt(), id);
        // The rebuild after serving keeps the place too.
        EXPECT_EQ(TerminId(Grid().Row()), id);
        EXPECT_EQ(Scroll().value(), scrolled);
    }
}

// F6 on an appointment with a deposit: the release dialog opens once, and the appointment is
// served once, though the dialog's own key preview was put on the program while the key was read.
TEST_F(CalendarPlace, F6ServesTheAppointmentOnce) {
    Sql("INSERT INTO MERWASTY (klient_id, numer) SELECT MIN(klient_id), 'T/1' FROM KLIENCI");
    Sql("UPDATE TERMINY SET merwast_o_id = (SELECT MAX(merwast_id) FROM MERWASTY) "
        "WHERE uwagi = 'wizyta 15 11:00'");
    OpenActive();
    ASSERT_TRUE(form);
    int row = 0;
    for (int r = 1; r <= Grid().RowCount() && !row; ++r)
        if (Grid().GetRowData(r).Value(Grid().Columns().Item(QStringLiteral("uwagi")).Index()).toString() ==
            QStringLiteral("wizyta 15 11:00"))
            row = r;
    ASSERT_NE(row, 0);
    Grid().SetRow(row);
    Grid().Table().setFocus();
    QStringList shown;
    ui->DialogHandlers.push_back([&](QDialog& d) {
        shown << d.objectName();
        return int(QDialog::Rejected);
    });
    ui->MsgBoxAnswers = {forms::vbYes};
    keyboard::Press(Qt::Key_F6);
    EXPECT_EQ(shown, QStringList{QStringLiteral("dlgItem2")});
    QStringList texts;
    for (const auto& m : ui->Messages)
        texts << m.Text;
    EXPECT_EQ(texts, QStringList{QStringLiteral("Czy uznać termin za obsłużony?")});
    EXPECT_EQ(Scalar(QStringLiteral("SELECT obsluzony FROM TERMINY WHERE uwagi = 'wizyta 15 11:00'")).toInt(), 1);
    EXPECT_EQ(Grid().Row(), row);
}

// At 800 x 600 a week scrolls: an appointment moved a day later from the bottom of the view, or a
// day earlier from its top, is current at its new place and shown whole.
TEST_F(CalendarPlace, AnAppointmentMovedToAnotherDayIsCurrentAndInView) {
    forms::ScreenFit::SetArea(QRect(0, 0, 800, 600));
    struct AreaBack {
        ~AreaBack() { forms::ScreenFit::SetArea(std::nullopt); }
    } areaBack;
    OpenActive();
    ASSERT_TRUE(form);
    form->cmdDataTydzien->click();
    const struct {
        const char* name;
        int days;
        bool fromTop; // the appointment taken: the first one in view, else the last
    } cases[] = {
        {"a day later from the bottom", 1, false},
        {"a day earlier from the top", -1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scroll().setValue(Scroll().maximum() / 2);
        const int first = Grid().FirstRow();
        int target = 0;
        for (int r = first; r <= Grid().RowCount() && RowShownWhole(Grid(), r); ++r)
            if (TerminId(r) != 0 && (!target || !c.fromTop))
                target = r;
        ASSERT_NE(target, 0);
        const qint32 id = TerminId(target);
        const QDate day = Scalar(QStringLiteral("SELECT data FROM TERMINY WHERE termin_id = %1").arg(id)).toDate();
        Grid().SetRow(target);
        ASSERT_EQ(Grid().FirstRow(), first);
        Grid().Table().setFocus();

        ui->DialogHandlers.push_back([&](QDialog& d) {
            QTimer::singleShot(0, &d, [&d, &c, day] {
                auto& dialog = dynamic_cast<dlgTermin&>(d);
                if (!QTest::qWaitForWindowActive(&dialog))
                    ADD_FAILURE() << "the dialog never became active";
                dialog.xfrmDane->Command(QStringLiteral("edit"));
                dialog.txtData->setText(day.addDays(c.days).toString(QStringLiteral("dd.MM.yyyy")));
                keyboard::Press(Qt::Key_F12);
                if (dialog.isVisible())
                    keyboard::Press(Qt::Key_F4);
            });
            return d.exec();
        });
        keyboard::Press(Qt::Key_F2);
        ASSERT_TRUE(ui->DialogHandlers.empty());
        ASSERT_EQ(Scalar(QStringLiteral("SELECT data FROM TERMINY WHERE termin_id = %1").arg(id)).toDate(),
                  day.addDays(c.days));
        QTest::qWait(50);

        EXPECT_EQ(TerminId(Grid().Row()), id) << "the moved appointment current";
        EXPECT_TRUE(CurrentRowShownWhole(Grid())) << "and shown whole";
        EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join(u'|').toStdString();
    }
}
