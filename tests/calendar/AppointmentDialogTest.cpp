// The appointment dialog over the demo appointments: booking a free slot, the save checks, the
// pick lists and marking as served.
#include "grid/JanusFixture.h"
#include "support/PickListKeys.h"

#include "calendar/dlgTermin.h"
#include "dialogs/dlgSlownik.h"
#include "grid/CJanus.h"
#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXTableView.h"
#include "frame/XMDIForm.h"
#include "frame/modUprawnienia.h"
#include "platform/forms/Ui.h"
#include "platform/navigator/DBCombo.h"
#include "platform/navigator/WorkspaceFactory.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XFormMode.h"
#include "platform/navigator/XNavigator.h"
#include "support/DateBoxParts.h"
#include "support/Keyboard.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <functional>

using namespace testsupport;

namespace {

class AppointmentDialog : public JanusTest {
protected:
    void SetUp() override {
        JanusTest::SetUp();
        previous = navigator::WorkspaceFactory::Set([](const navigator::ConnectionSettings& s) {
            return dao::WorkspacePtr(std::make_shared<dao::SqliteWorkspace>(s.WorkspaceName, s.UserName));
        });
        main = std::make_unique<XMDIForm>();
        MainModule::MDIMain = main.get();
        main->XNavi->SetDatabaseName(Path);
        main->XNavi->SetUserName(QStringLiteral("QZVAdmin"));
        MainModule::dbMain = Database;
        MainModule::FirmaWizytaDlugosc = 30;
        modUprawnienia::LoadRights(1); // the demo administrator holds every right
        const QVariant merwast = Scalar(QStringLiteral("SELECT MIN(merwast_id) FROM MERWASTY"));
        const QVariant client = Scalar(QStringLiteral("SELECT klient_id FROM MERWASTY WHERE merwast_id = ") + merwast.toString());
        Execute(QStringLiteral("INSERT INTO TERMINY (data, godzina, stanowisko_id, dlugosc, uwagi, klient_id, merwast_o_id, "
                               "obsluzony) VALUES (#2026-12-15#, #08:00#, 1, 30, 'wymiana', %1, %2, '0')")
                    .arg(client.toString(), merwast.toString()));
        first = Scalar(QStringLiteral("SELECT MAX(termin_id) FROM TERMINY")).toInt();
    }
    void TearDown() override {
        dlgTermin::SetPickList({});
        modUprawnienia::Reset();
        MainModule::dbMain.reset();
        JanusTest::TearDown();
        main.reset();
        navigator::WorkspaceFactory::Set(std::move(previous));
    }

    // Opens the dialog as the calendar does and runs body while it is shown.
    void Open(dlgTermin& dialog, int mode, int id, std::function<void()> body) {
        ui->DialogHandlers.push_back([&dialog, body](QDialog& shown) {
            EXPECT_EQ(&shown, &dialog);
            shown.show();
            body();
            return shown.result();
        });
        dialog.cDlg.DialogAutoEdit = false;
        dialog.ShowDialog(mode, QString(), -1, QStringLiteral("termin_id"), id, QString(), false);
    }

    void BookFreeSlot(dlgTermin& dialog, std::function<void()> body) {
        dialog.pre_stanowisko_id = 2;
        dialog.pre_data = QDate(2026, 12, 15).startOfDay();
        dialog.pre_godzina = MainModule::ZeroDate().addSecs(10 * 3600 + 30 * 60);
        Open(dialog, 1, 0, std::move(body));
    }

    QStringList MessageTexts() {
        QStringList texts;
        for (const auto& m : ui->Messages)
            texts << m.Text;
        return texts;
    }

    int Count() const { return Scalar(QStringLiteral("SELECT COUNT(*) FROM TERMINY")).toInt(); }

    std::unique_ptr<XMDIForm> main;
    navigator::WorkspaceFactory::Opener previous;
    int first = 0; // an appointment of station 1 at 08:00 with a client and a merwast
};

TEST_F(AppointmentDialog, AFreeSlotOpensFilledAndF12StoresItsHour) {
    const int before = Count();
    dlgTermin dialog;
    BookFreeSlot(dialog, [&] {
        EXPECT_EQ(dialog.xfrmDane->Mode(), navigator::xfNew);
        EXPECT_EQ(dialog.txtData->text(), QStringLiteral("15.12.2026"));
        EXPECT_EQ(dialog.dtpTCzas->time(), QTime(10, 30));
        EXPECT_EQ(dialog.dbcTStanowisko->BoundText(), QStringLiteral("2"));
        EXPECT_EQ(dialog.txtDlugosc->text(), QStringLiteral("30"));
        QTest::keyClick(dialog.txtDlugosc, Qt::Key_F12);
    });
    EXPECT_TRUE(MessageTexts().isEmpty()) << MessageTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(Count(), before + 1);
    const QString where = QStringLiteral(" FROM TERMINY WHERE termin_id = ") + QString::number(dialog.cDlg.mId);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT godzina") + where).toDateTime().time(), QTime(10, 30));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT data") + where).toDateTime().date(), QDate(2026, 12, 15));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT stanowisko_id") + where).toInt(), 2);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT dlugosc") + where).toInt(), 30);
}

// A time typed into the time picker after a click on its hours, or after Shift+Tab into it, becomes
// that time, as hh:mm or as hhmm; digits typed after a click on the minutes replace the minutes; a
// digit that cannot make an hour is refused. The keys go as a
// keyboard sends them: the colon with Shift pressed before it and let go after it, and a modifier
// pressed and let go on its own on the way (Caps Lock, AltGr, Ctrl, Alt, Meta) starts nothing afresh.
// F12 stores the time typed.
TEST_F(AppointmentDialog, ATimeTypedIntoThePickerIsThatTime) {
    const struct {
        const char* name;
        int clickAt; // -1: Ctrl+A instead of a click; -2: Shift+Tab from the next box
        const char* typed;
        QTime shown;
        Qt::Key alone = Qt::Key_unknown; // a modifier pressed and let go on its own after two characters
    } rows[] = {
        {"click on the hours, 1000", 4, "1000", QTime(10, 0)},
        {"click on the minutes, 45", 36, "45", QTime(8, 45)},
        {"click on the minutes, 1000", 36, "1000", QTime(8, 0)},
        {"click on the hours, 10:00", 4, "10:00", QTime(10, 0)},
        {"click on the hours, 12:30", 4, "12:30", QTime(12, 30)},
        {"click, 9:15", 4, "9:15", QTime(9, 15)},
        {"click, 7:45", 4, "7:45", QTime(7, 45)},
        {"Ctrl+A, 10:00", -1, "10:00", QTime(10, 0)},
        {"Ctrl+A, 1000", -1, "1000", QTime(10, 0)},
        {"click, 0915", 4, "0915", QTime(9, 15)},
        {"click, 2359", 4, "2359", QTime(23, 59)},
        {"click, 25 refused, then 30 refused too", 4, "2530", QTime(8, 30)},
        {"click, hours alone", 4, "14", QTime(14, 30)},
        {"Caps Lock on the way, 1045", 4, "1045", QTime(10, 45), Qt::Key_CapsLock},
        {"AltGr on the way, 11:20", 4, "11:20", QTime(11, 20), Qt::Key_AltGr},
        {"Ctrl on the way, 1505", 4, "1505", QTime(15, 5), Qt::Key_Control},
        {"Alt on the way, 16:10", 4, "16:10", QTime(16, 10), Qt::Key_Alt},
        {"Meta on the way, 0805", 4, "0805", QTime(8, 5), Qt::Key_Meta},
        {"Shift+Tab, 9:15", -2, "9:15", QTime(9, 15)},
        {"Shift+Tab, 1045", -2, "1045", QTime(10, 45)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const int before = Count();
        dlgTermin dialog;
        BookFreeSlot(dialog, [&] {
            dialog.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
            ASSERT_EQ(dialog.dtpTCzas->time(), QTime(10, 30));
            dialog.dtpTCzas->setTime(QTime(8, 30));
            auto* box = dialog.dtpTCzas->findChild<QLineEdit*>();
            ASSERT_TRUE(box);
            if (row.clickAt >= 0) {
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(row.clickAt, box->height() / 2));
            } else if (row.clickAt == -2) {
                ASSERT_TRUE(EnterDateBox(dialog.dtpTCzas, {"Shift+Tab", true}));
            } else {
                dialog.dtpTCzas->setFocus();
                keyboard::Chord({Qt::Key_Control}, Qt::Key_A, QStringLiteral("\x01"));
            }
            ASSERT_EQ(QApplication::focusWidget(), dialog.dtpTCzas);
            const QString typed = QString::fromLatin1(row.typed);
            keyboard::Type(typed.left(2));
            if (row.alone != Qt::Key_unknown) {
                keyboard::Down(row.alone);
                keyboard::Up(row.alone);
            }
            keyboard::Type(typed.mid(2));
            EXPECT_EQ(box->text().toStdString(), row.shown.toString(QStringLiteral("HH:mm")).toStdString());
            keyboard::Press(Qt::Key_F12);
        });
        EXPECT_TRUE(MessageTexts().isEmpty()) << MessageTexts().join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(Count(), before + 1);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT godzina FROM TERMINY WHERE termin_id = ") + QString::number(dialog.cDlg.mId))
                      .toDateTime()
                      .toString(QStringLiteral("HH:mm:ss"))
                      .toStdString(),
                  row.shown.toString(QStringLiteral("HH:mm:ss")).toStdString());
        ui->Messages.clear();
    }
}

TEST_F(AppointmentDialog, SaveChecksInTheirOrder) {
    const struct {
        const char* date;
        const char* length;
        const char* message; // none: stored
    } cases[] = {
        {"15.12.2026", "0", "Długość musi być liczbą z zakresu 1 - 1440! "},
        {"15.12.2026", "1441", "Długość musi być liczbą z zakresu 1 - 1440! "},
        {"15.12.2026", "", "Proszę wpisać długość ! "},
        {"15.12.2026", "abc", "Długość musi być liczbą ! "},
        {"", "", "Proszę wpisać datę ! "},
        {"31.02.2026", "30", "Niezgodność typów: 31.02.2026"},
        {"01.01.0001", "30", "Niezgodność typów: 01.01.0001"},
        {"15.12.2026", "1440", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.date) + " / " + c.length);
        ui->Messages.clear();
        const int before = Count();
        dlgTermin dialog;
        BookFreeSlot(dialog, [&] {
            dialog.txtData->setText(QString::fromUtf8(c.date));
            dialog.txtDlugosc->setText(QString::fromUtf8(c.length));
            dialog.xfrmDane->Command(QStringLiteral("ok"));
            if (c.message) {
                EXPECT_EQ(dialog.xfrmDane->Mode(), navigator::xfNew);
                dialog.xfrmDane->Command(QStringLiteral("cancel"));
            }
        });
        EXPECT_EQ(MessageTexts(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
        EXPECT_EQ(Count(), before + (c.message ? 0 : 1));
    }
}

// A date typed into "Data:" that is no date, a year below 100 as much as a day past the month's end,
// is refused with the question when the box is left by Tab; the focus stays in the box.
TEST_F(AppointmentDialog, ADateThatIsNoDateIsRefusedWhenTheBoxIsLeft) {
    for (const char* typed : {"31.02.2026", "01.01.0001", "1.1.0099"}) {
        SCOPED_TRACE(typed);
        ui->Messages.clear();
        ui->MsgBoxAnswers = {forms::vbNo};
        dlgTermin dialog;
        BookFreeSlot(dialog, [&] {
            dialog.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
            dialog.txtData->setFocus(Qt::TabFocusReason);
            dialog.txtData->selectAll();
            keyboard::Type(QString::fromLatin1(typed));
            keyboard::Press(Qt::Key_Tab);
            QTRY_COMPARE(QApplication::focusWidget(), dialog.txtData);
            EXPECT_EQ(dialog.txtData->text(), QString::fromLatin1(typed));
            dialog.txtData->setText(QStringLiteral("15.12.2026"));
            dialog.XNavi->Command(QStringLiteral("cancel"));
        });
        EXPECT_EQ(MessageTexts(), QStringList{QStringLiteral(
                                      "Wartość w polu 'Data' jest nieprawidłowa !. Czy chcesz anulować wprowadzoną datę ? ")});
    }
}

TEST_F(AppointmentDialog, AClientPickClearsTheMerwast) {
    QStringList queries;
    dlgTermin::SetPickList([&](const QString& name, const QString& query) -> std::optional<QVariantMap> {
        queries << name + QStringLiteral(": ") + query;
        if (name == QStringLiteral("Wybierz merwast"))
            return std::nullopt; // the merwast pick list is closed without a choice
        return QVariantMap{{QStringLiteral("nazwa"), QStringLiteral("Nowak")}, {QStringLiteral("klient_id"), 3}};
    });
    dlgTermin dialog;
    Open(dialog, 0, first, [&] {
        EXPECT_EQ(dialog.xfrmDane->Mode(), navigator::xfBrowse);
        EXPECT_FALSE(dialog.cmdKlienci->isEnabled());
        EXPECT_FALSE(dialog.txtMerwast->text().isEmpty());
        EXPECT_EQ(dialog.dtpTCzas->time(), QTime(8, 0));
        dialog.xfrmDane->Command(QStringLiteral("edit"));
        EXPECT_FALSE(dialog.cmdClose->isEnabled()) << "no merwast picked here";
        ASSERT_TRUE(dialog.cmdKlienci->isEnabled());
        dialog.cmdKlienci->click();
        EXPECT_EQ(dialog.txtKlient->text(), QStringLiteral("Nowak"));
        EXPECT_EQ(dialog.txtMerwast->text(), QString());
        dialog.cmdMerwast->click();
        dialog.xfrmDane->Command(QStringLiteral("ok"));
    });
    EXPECT_EQ(queries, (QStringList{QStringLiteral("Wybierz klienta: SELECT * FROM KLIENCI"),
                                    QStringLiteral("Wybierz merwast: SELECT * FROM SLOW_MERWASTY WHERE KLIENT_ID = 3")}));
    const QString where = QStringLiteral(" FROM TERMINY WHERE termin_id = ") + QString::number(first);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT klient_id") + where).toInt(), 3);
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT merwast_o_id") + where).isNull());
    EXPECT_TRUE(MessageTexts().isEmpty()) << MessageTexts().join(QLatin1Char('|')).toStdString();
}

// "Zamknij (F4)" starts enabled on an appointment opened for viewing, and F4 in a text box closes the
// dialog, storing nothing. A free slot booked opens a new record, which disables it: F4 after a remark
// typed, a key and a click on the button, closes nothing and asks nothing, and F12 then stores the remark.
TEST_F(AppointmentDialog, CloseClosesABrowsedAppointmentAndLeavesANewOneWithWhatWasTyped) {
    const struct {
        const char* name;
        int mode;
        bool click; // a click on the button after F4
        bool enabled;
    } cases[] = {
        {"browsed, F4", 0, false, true},
        {"new, F4", 1, false, false},
        {"new, F4 and a click on Zamknij", 1, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = Count();
        dlgTermin dialog;
        bool enabled = false, closed = false;
        const auto body = [&] {
            dialog.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
            enabled = dialog.cmdClose->isEnabled();
            dialog.txtUwagi->setFocus();
            if (c.mode == 1)
                keyboard::Type(QStringLiteral("opony w bagażniku"));
            keyboard::Press(Qt::Key_F4);
            if (c.click)
                QTest::mouseClick(dialog.cmdClose, Qt::LeftButton);
            closed = !dialog.isVisible();
            if (!closed) {
                EXPECT_EQ(dialog.xfrmDane->Mode(), navigator::xfNew);
                EXPECT_EQ(dialog.txtUwagi->text(), QStringLiteral("opony w bagażniku"));
                keyboard::Press(Qt::Key_F12);
            }
        };
        if (c.mode == 0)
            Open(dialog, 0, first, body);
        else
            BookFreeSlot(dialog, body);
        EXPECT_EQ(enabled, c.enabled);
        EXPECT_EQ(closed, c.enabled);
        EXPECT_TRUE(MessageTexts().isEmpty()) << MessageTexts().join(QLatin1Char('|')).toStdString();
        if (c.mode == 0) {
            EXPECT_EQ(Count(), before);
        } else {
            EXPECT_EQ(Count(), before + 1);
            EXPECT_EQ(Scalar(QStringLiteral("SELECT uwagi FROM TERMINY WHERE termin_id = %1").arg(dialog.cDlg.mId))
                          .toString(),
                      QStringLiteral("opony w bagażniku"));
        }
    }
}

TEST_F(AppointmentDialog, TheClientPickListIsTheDictionaryDialog) {
    QString chosenId;
    QString chosenName;
    dlgTermin dialog;
    Open(dialog, 0, first, [&] {
        dialog.xfrmDane->Command(QStringLiteral("edit"));
        ui->DialogHandlers.push_back([&](QDialog& shown) {
            auto* picker = qobject_cast<dlgSlownik*>(&shown);
            EXPECT_NE(picker, nullptr);
            if (!picker)
                return 0;
            EXPECT_EQ(picker->DictName, QStringLiteral("Wybierz klienta"));
            EXPECT_TRUE(picker->CRUDDisabled);
            EXPECT_TRUE(picker->FilterOn);
            shown.show();
            QTest::keyClick(&picker->jgSlowniki->Table(), Qt::Key_F12); // F12 chooses the current row
            chosenId = picker->JanusSlowniki->BoundText;
            chosenName = picker->JanusSlowniki->Columns.Item(QStringLiteral("NAZWA")).toString();
            return shown.result();
        });
        dialog.cmdKlienci->click();
        ASSERT_NE(chosenId, QStringLiteral("-1"));
        EXPECT_EQ(dialog.txtKlient->text(), chosenName);
        EXPECT_EQ(dialog.txtKlientID->text(), chosenId);
        EXPECT_EQ(dialog.txtMerwast->text(), QString());
        dialog.xfrmDane->Command(QStringLiteral("ok"));
    });
    const QString where = QStringLiteral(" FROM TERMINY WHERE termin_id = ") + QString::number(first);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT klient_id") + where).toString(), chosenId);
}

// The key that chooses in a pick list goes down there and comes up in the appointment dialog, as a
// keyboard sends it (the press to the focus, the release to where the focus then is): one press is
// one choice, and neither its release nor its repeats while held store the appointment. F12 then
// stores it once, with what was picked.
TEST_F(AppointmentDialog, TheKeyThatChoosesInAPickListDoesNothingMoreInTheDialog) {
    using testsupport::KeyToFocus;
    const struct {
        const char* name;
        bool merwast;      // the merwast's "...", else the client's
        const char* typed; // into the filter box, then Enter; none: a click on the first row
        Qt::Key key;
        int repeats; // the key held down: this many repeats before the release
    } rows[] = {
        {"client, filter, F12", false, "778", Qt::Key_F12, 0},
        {"client, filter, Enter", false, "778", Qt::Key_Return, 0},
        {"client, filter, F12 held", false, "778", Qt::Key_F12, 3},
        {"merwast, click on a row, F12", true, nullptr, Qt::Key_F12, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const int before = Count();
        dlgTermin dialog;
        BookFreeSlot(dialog, [&] {
            testsupport::ActivateAgain(dialog);
            testsupport::ChooseByKeyInNextPickList(*ui, row.typed, row.key);
            QTest::mouseClick(row.merwast ? dialog.cmdMerwast : dialog.cmdKlienci, Qt::LeftButton);
            ASSERT_TRUE(ui->DialogHandlers.empty());
            testsupport::ActivateAgain(dialog);
            ASSERT_EQ(QApplication::focusWidget(), dialog.cmdMerwast);
            // The window system marks the first repeat as one, the later ones only by their moment.
            for (int i = 0; i < row.repeats; ++i) {
                const quint64 moment = 1000 + 50 * i;
                KeyToFocus(QEvent::KeyRelease, row.key, i == 0, moment);
                KeyToFocus(QEvent::KeyPress, row.key, i == 0, moment);
            }
            KeyToFocus(QEvent::KeyRelease, row.key);
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(dialog.xfrmDane->Mode(), navigator::xfNew);
            EXPECT_EQ(Count(), before);
            if (row.merwast)
                EXPECT_FALSE(dialog.txtMerwast->text().isEmpty());
            else
                EXPECT_EQ(dialog.txtKlient->text(), QStringLiteral("Anna Nowak"));
            KeyToFocus(QEvent::KeyPress, Qt::Key_F12);
            if (dialog.isVisible())
                KeyToFocus(QEvent::KeyRelease, Qt::Key_F12);
        });
        EXPECT_TRUE(MessageTexts().isEmpty()) << MessageTexts().join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(Count(), before + 1);
        const QString where = QStringLiteral(" FROM TERMINY WHERE termin_id = ") + QString::number(dialog.cDlg.mId);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT klient_id") + where).toString(), dialog.txtKlientID->text());
        EXPECT_EQ(Scalar(QStringLiteral("SELECT merwast_o_id") + where).toString(), dialog.txtMerwastId->text());
        ui->Messages.clear();
    }
}

TEST_F(AppointmentDialog, AServedAppointmentRefusesBothPicks) {
    Execute(QStringLiteral("UPDATE TERMINY SET obsluzony = '1' WHERE termin_id = ") + QString::number(first));
    int picks = 0;
    dlgTermin::SetPickList([&](const QString&, const QString&) -> std::optional<QVariantMap> {
        ++picks;
        return std::nullopt;
    });
    dlgTermin dialog;
    Open(dialog, 0, first, [&] {
        dialog.xfrmDane->Command(QStringLiteral("edit"));
        dialog.cmdKlienci->click();
        dialog.cmdMerwast->click();
        dialog.xfrmDane->Command(QStringLiteral("cancel"));
    });
    EXPECT_EQ(picks, 0);
    EXPECT_EQ(MessageTexts(), QStringList(2, QStringLiteral("Ten termin został już obsłużony!")));
}

TEST_F(AppointmentDialog, F6StoresServedOrKeepsTheDialogOpenOnABadLength) {
    const QString where = QStringLiteral(" WHERE termin_id = ") + QString::number(first);
    Execute(QStringLiteral("UPDATE TERMINY SET dlugosc = 2000") + where);
    {
        dlgTermin dialog;
        Open(dialog, 0, first, [&] {
            QTest::keyClick(dialog.txtUwagi, Qt::Key_F6);
            EXPECT_EQ(dialog.xfrmDane->Mode(), navigator::xfEdit);
            EXPECT_TRUE(dialog.isVisible());
            dialog.xfrmDane->Command(QStringLiteral("cancel"));
        });
        EXPECT_EQ(MessageTexts(), QStringList{QStringLiteral("Długość musi być liczbą z zakresu 1 - 1440! ")});
        EXPECT_EQ(Scalar(QStringLiteral("SELECT obsluzony FROM TERMINY") + where).toString(), QStringLiteral("0"));
    }
    ui->Messages.clear();
    Execute(QStringLiteral("UPDATE TERMINY SET dlugosc = 30") + where);
    dlgTermin dialog;
    bool closed = false;
    Open(dialog, 0, first, [&] {
        QTest::keyClick(dialog.txtUwagi, Qt::Key_F6);
        closed = !dialog.isVisible();
    });
    EXPECT_TRUE(closed);
    EXPECT_TRUE(MessageTexts().isEmpty()) << MessageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT obsluzony FROM TERMINY") + where).toString(), QStringLiteral("1"));
}

// Enter typed into any box of the dialog, new or edited, presses no button: nothing is stored,
// nothing marked as served, and the dialog stays open in its mode. The keys go as a keyboard sends
// them.
TEST_F(AppointmentDialog, EnterInABoxStoresNothingAndKeepsTheDialogOpen) {
    const QString where = QStringLiteral(" FROM TERMINY WHERE termin_id = ") + QString::number(first);
    const int before = Count();
    for (const bool booking : {true, false}) {
        SCOPED_TRACE(booking ? "new" : "edit");
        dlgTermin dialog;
        const auto body = [&] {
            dialog.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
            if (!booking)
                dialog.XNavi->Command(QStringLiteral("edit"));
            const int mode = booking ? navigator::xfNew : navigator::xfEdit;
            ASSERT_EQ(dialog.xfrmDane->Mode(), mode);
            dialog.txtUwagi->setFocus();
            keyboard::Chord({Qt::Key_Control}, Qt::Key_A, QStringLiteral("\x01"));
            keyboard::Type(QStringLiteral("wymiana"));
            const std::pair<const char*, QWidget*> boxes[] = {
                {"Uwagi", dialog.txtUwagi},     {"Długość", dialog.txtDlugosc},
                {"Data", dialog.txtData},       {"godz.", dialog.dtpTCzas},
                {"Stanowisko", dialog.dbcTStanowisko}, {"Obsłużony", dialog.dbcObsluzony}};
            for (const auto& [name, box] : boxes) {
                SCOPED_TRACE(name);
                box->setFocus();
                ASSERT_TRUE(box->hasFocus());
                keyboard::Press(Qt::Key_Return);
                EXPECT_TRUE(dialog.isVisible());
                EXPECT_EQ(dialog.xfrmDane->Mode(), mode);
                EXPECT_EQ(Count(), before);
                EXPECT_EQ(Scalar(QStringLiteral("SELECT obsluzony") + where).toString(), QStringLiteral("0"));
            }
            EXPECT_FALSE(dialog.cmdObsluzony->isDefault());
            dialog.XNavi->Command(QStringLiteral("cancel"));
        };
        if (booking)
            BookFreeSlot(dialog, body);
        else
            Open(dialog, 0, first, body);
        EXPECT_TRUE(MessageTexts().isEmpty()) << MessageTexts().join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(Count(), before);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT uwagi") + where).toString(), QStringLiteral("wymiana"));
}

// One Tab leaves "godz.", one Shift+Tab likewise, whether it was entered by a click on its hours or
// its minutes or by Tab either way; the hour stays as it was.
TEST_F(AppointmentDialog, OneTabLeavesTheHour) {
    dlgTermin dialog;
    BookFreeSlot(dialog, [&] {
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        for (const DateBoxMove& move : DateBoxMoves()) {
            SCOPED_TRACE("entered by " + move.entry + ", left by " + (move.forward ? "Tab" : "Shift+Tab"));
            ASSERT_TRUE(EnterDateBox(dialog.dtpTCzas, move));
            EXPECT_TRUE(LeaveDateBox(dialog.dtpTCzas, move.forward));
        }
        EXPECT_EQ(dialog.dtpTCzas->time(), QTime(10, 30));
        dialog.XNavi->Command(QStringLiteral("cancel"));
    });
    EXPECT_TRUE(MessageTexts().isEmpty()) << MessageTexts().join(QLatin1Char('|')).toStdString();
}

} // namespace
