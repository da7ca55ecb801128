// The calendar window opened by its action on Wednesday 2024-05-15: dates, stations, booking,
// serving, the delete refusal and the kept window.
#include "calendar/CalendarFixture.h"

#include "calendar/dlgTermin.h"
#include "calendar/frmTerminy.h"
#include "deposits/dlgItem2.h"
#include "deposits/dlgKreator.h"
#include "frame/ProgramClock.h"
#include "frame/modActions.h"
#include "grid/CJanus.h"
#include "grid/modJanus.h"
#include "platform/forms/DateBox.h"
#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXModel.h"
#include "platform/gridex/GridEXPageDrawer.h"
#include "platform/gridex/GridEXTableView.h"
#include "platform/navigator/DBCombo.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XFormMode.h"
#include "support/DateBoxParts.h"
#include "support/Keyboard.h"
#include "support/Mouse.h"
#include "support/RecordedPages.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

using namespace testsupport;

namespace {

// Adds helpers over CalendarFixture: one reads the window's date range, one picks a grid row by
// remark and hour, and one collects message texts. Open, Reopen, Sql, Scalar, form, navi and ui
// all come from the fixture.
class CalendarWindow : public CalendarFixture {
protected:
    // After closing the child form through the navigator, posted deferred deletes are delivered
    // now rather than on a later event-loop turn, so any deleteLater the close queued has taken
    // effect before the next Reopen.
    void Close() {
        navi->CloseChildForm(form);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Gives only the day of month of "Data:" and "do", e.g. 13 May to 19 May reads "13-19". Months
    // and years are dropped, so a comparison of ranges only means something within one month.
    QString Range() const {
        return form->dtpTDataOd->date().toString(QStringLiteral("dd")) + QLatin1Char('-') +
               form->dtpTDataDo->date().toString(QStringLiteral("dd"));
    }

    // Makes the row of the grid current whose uwagi and hour are these; false when there is none.
    bool Choose(const QString& remark, const QString& hour) {
        // Grid rows count from 1 to RowCount inclusive. Each SetRow moves the current row that
        // Janus reads, so when nothing matches the last row is left current. The hour is compared
        // as HH:mm, so seconds are ignored.
        for (int r = 1; r <= form->jgLista->RowCount(); ++r) {
            form->jgLista->SetRow(r);
            if (form->Janus->Value(QStringLiteral("uwagi")).toString() == remark &&
                form->Janus->Value(QStringLiteral("godzina")).toDateTime().toString(QStringLiteral("HH:mm")) == hour)
                return true;
        }
        return false;
    }

    // Keeps the order in which the fixture's ui recorded the message boxes, so a test can compare
    // a whole sequence of questions and notices at once.
    QStringList MessageTexts() {
        QStringList texts;
        for (const auto& m : ui->Messages)
            texts << m.Text;
        return texts;
    }

};

// The remark a free-slot row shows in the grid; tests pass it to Choose to find a free slot by its
// hour.
const QString Free = QStringLiteral("### wolny ###");

// The cases run one after another on the same open form. Each case sets the program clock and
// clicks its buttons through member pointers. With the clock on Wednesday 15 May, the week is
// Monday 13 to Sunday 19, and Sunday 19 and Monday 13 give the same week. A following cmdNext
// turns 13-19 into 14-20.
TEST_F(CalendarWindow, DateButtonsAsTable) {
    Open();
    EXPECT_EQ(Range(), QStringLiteral("15-15"));
    const struct {
        QDate today;
        std::vector<QPushButton* frmTerminy::*> clicks;
        const char* range;
    } cases[] = {
        {QDate(2024, 5, 15), {&frmTerminy::cmdDataDzis}, "15-15"},
        {QDate(2024, 5, 15), {&frmTerminy::cmdDataTydzien}, "13-19"},
        {QDate(2024, 5, 15), {&frmTerminy::cmdDataTydzienPlus}, "20-26"},
        {QDate(2024, 5, 15), {&frmTerminy::cmdDataTydzien, &frmTerminy::cmdNext}, "14-20"},
        {QDate(2024, 5, 19), {&frmTerminy::cmdDataTydzien}, "13-19"},
        {QDate(2024, 5, 13), {&frmTerminy::cmdDataTydzien}, "13-19"},
    };
    for (const auto& c : cases) {
        ProgramClock::Set(QDateTime(c.today, QTime(9, 0)));
        for (QPushButton* frmTerminy::*button : c.clicks)
            (form->*button)->click();
        EXPECT_EQ(Range(), QString::fromLatin1(c.range)) << c.today.toString().toStdString();
        // The pickers show the range they hold.
        EXPECT_EQ(form->dtpTDataDo->text(), form->dtpTDataDo->date().toString(QStringLiteral("dd.MM.yyyy")));
    }
    // No message box may appear during any of the clicks.
    EXPECT_TRUE(ui->Messages.isEmpty());
}

// "Data:" reached from "do" by Shift+Tab, and "do" from "Data:" by Tab, take a date typed whole, with
// or without its separators, and the next rebuild (F3) shows the days from one to the other.
TEST_F(CalendarWindow, TheDatesTakeADateTypedAfterTab) {
    // entry names the key that brings focus into the box. For "Data:" that is Shift+Tab from "do",
    // and for "do" it is Tab from "Data:". The typed digits with and without dots must give the
    // same range.
    const struct {
        const char* name;
        forms::DateBox* frmTerminy::*box;
        std::string entry;
        const char* typed;
        const char* range;
    } rows[] = {
        {"Data:, 13.05.2024", &frmTerminy::dtpTDataOd, "Shift+Tab", "13.05.2024", "13-15"},
        {"Data:, 13052024", &frmTerminy::dtpTDataOd, "Shift+Tab", "13052024", "13-15"},
        {"do, 17.05.2024", &frmTerminy::dtpTDataDo, "Tab", "17.05.2024", "15-17"},
        {"do, 17052024", &frmTerminy::dtpTDataDo, "Tab", "17052024", "15-17"},
    };
    Open();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row restarts from today's 15-15, so a row does not depend on the range an earlier
        // row left.
        form->cmdDataDzis->click();
        ASSERT_EQ(Range(), QStringLiteral("15-15"));
        // Simulated keys only reach the box when the window is active, so the test waits for
        // activation before typing.
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form->window()));
        forms::DateBox* box = form->*row.box;
        ASSERT_TRUE(EnterDateBox(box, {row.entry, true}));
        keyboard::Type(QString::fromLatin1(row.typed));
        // The range follows the typed date at once: 13.05.2024 in "Data:" with "do" at 15 gives
        // 13-15.
        EXPECT_EQ(Range(), QString::fromLatin1(row.range));
        EXPECT_EQ(box->text(), box->date().toString(QStringLiteral("dd.MM.yyyy")));
        keyboard::Press(Qt::Key_F3);
        // Both expected ranges, 13-15 and 15-17, span three days, so the F3 rebuild lists three
        // rows.
        EXPECT_EQ(form->Janus->Rows.Count(), 3) << "one free day of station 1 for each day";
    }
    EXPECT_TRUE(ui->Messages.isEmpty());
}

// "Data:" and "do" show the day first, so the day is typed before its month and year: whatever date
// the box showed, the date typed is the date shown, and F3 lists the days up to it. The other box
// holds the date two days away, so F3 lists three days.
TEST_F(CalendarWindow, TheDatesShowTheDateTypedWhateverTheyShowedBefore) {
    const struct {
        const char* name;
        forms::DateBox* frmTerminy::*box;
        QDate shown;
        const char* typed;
        QDate date;
    } rows[] = {
        {"do over 15.11.2026, 31.12.2026", &frmTerminy::dtpTDataDo, QDate(2026, 11, 15), "31.12.2026",
         QDate(2026, 12, 31)},
        {"do over 15.11.2026, 31122026", &frmTerminy::dtpTDataDo, QDate(2026, 11, 15), "31122026", QDate(2026, 12, 31)},
        {"do over 10.02.2026, 30.03.2026", &frmTerminy::dtpTDataDo, QDate(2026, 2, 10), "30.03.2026",
         QDate(2026, 3, 30)},
        {"Data: over 15.01.2026, 29.02.2028", &frmTerminy::dtpTDataOd, QDate(2026, 1, 15), "29.02.2028",
         QDate(2028, 2, 29)},
        {"Data: over 30.04.2026, 31.05.2026", &frmTerminy::dtpTDataOd, QDate(2026, 4, 30), "31.05.2026",
         QDate(2026, 5, 31)},
        {"Data: over 28.02.2027, 31.01.2028", &frmTerminy::dtpTDataOd, QDate(2027, 2, 28), "31.01.2028",
         QDate(2028, 1, 31)},
    };
    Open();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->window()));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        forms::DateBox* box = form->*row.box;
        // For "do" the other box is set two days before the date to be typed, and for "Data:" two
        // days after it. For example, typing 31.12.2026 into "do" first puts "Data:" at
        // 29.12.2026, so the range is always three days.
        const bool to = row.box == &frmTerminy::dtpTDataDo;
        (to ? form->dtpTDataOd : form->dtpTDataDo)->setDate(row.date.addDays(to ? -2 : 2));
        // The box first shows a date where the typed day may not exist yet. Examples are 31 over
        // November, 30 over February, or 29.02.2028 over 2026. The day must still be accepted once
        // the month and year follow.
        box->setDate(row.shown);
        ASSERT_TRUE(EnterDateBox(box, {to ? "Tab" : "Shift+Tab", true}));
        keyboard::Type(QString::fromLatin1(row.typed));
        // The texts are compared as std::string so a failure prints both dates readably.
        EXPECT_EQ(box->text().toStdString(), row.date.toString(QStringLiteral("dd.MM.yyyy")).toStdString());
        EXPECT_EQ(box->date(), row.date);
        keyboard::Press(Qt::Key_F3);
        EXPECT_EQ(form->Janus->Rows.Count(), 3) << "one free day of station 1 for each day";
    }
    // No beep means no part of the typed date was refused along the way.
    EXPECT_EQ(ui->Beeps, 0);
    EXPECT_TRUE(ui->Messages.isEmpty());
}

// A day that no month typed after it makes is refused when the typing ends: a beep, the day shows
// what it showed before, and Tab keeps the box with the day selected for the digits that replace it.
TEST_F(CalendarWindow, ADayNoMonthTypedMakesIsRefusedWithABeep) {
    Open();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->window()));
    forms::DateBox* box = form->dtpTDataDo;
    // November has 30 days, so a typed 31 can only stand if a month typed after it allows it.
    box->setDate(QDate(2026, 11, 15));
    ASSERT_TRUE(EnterDateBox(box, {"Tab", true}));
    keyboard::Type(QStringLiteral("31"));
    EXPECT_EQ(ui->Beeps, 0) << "the month may still come";
    // Tab ends the typing with no month typed, so the 31 is refused against November.
    keyboard::Press(Qt::Key_Tab);
    EXPECT_EQ(ui->Beeps, 1);
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(box->currentSection(), QDateTimeEdit::DaySection);
    EXPECT_EQ(box->date(), QDate(2026, 11, 15));
    // The refused day is still selected, so typed digits replace it: 30 gives 30.11.2026 with no
    // further beep.
    keyboard::Type(QStringLiteral("30"));
    EXPECT_EQ(box->date(), QDate(2026, 11, 30));
    EXPECT_EQ(ui->Beeps, 1);
}

// With a single station, the window opens with that station chosen and shows its one free day.
TEST_F(CalendarWindow, OneStationIsChosenSeveralShowAllGroupedAfterDelete) {
    Open();
    EXPECT_EQ(form->dbcTStanowisko->Text(), QStringLiteral("Stanowisko 1"));
    EXPECT_EQ(form->Janus->Rows.Count(), 1); // one free day of station 1
    Close();

    Sql("INSERT INTO STANOWISKA (stanowisko_nazwa) VALUES ('Stanowisko 2')");
    // Once a second station exists, reopening leaves the combo unbound until a station is picked
    // by its id.
    Reopen();
    EXPECT_EQ(form->dbcTStanowisko->BoundText(), QString());
    form->dbcTStanowisko->SetBoundText(QStringLiteral("1"));
    form->cmdSzukaj->click();
    EXPECT_EQ(form->Janus->Rows.Count(), 1);
    // Delete in the combo sets the bound text to "0". The next search then lists the free day of
    // both stations.
    QTest::keyClick(form->dbcTStanowisko, Qt::Key_Delete);
    EXPECT_EQ(form->dbcTStanowisko->BoundText(), QStringLiteral("0"));
    EXPECT_EQ(form->Janus->Rows.Count(), 1) << "no rebuild until the next command";
    form->cmdSzukaj->click();
    ASSERT_EQ(form->Janus->Rows.Count(), 2);
    // Each station under its name and then the date: two group rows over each station's one row.
    EXPECT_EQ(form->jgLista->RowCount(), 6);
    EXPECT_TRUE(form->jgLista->IsGroupItem(1));
    EXPECT_TRUE(form->jgLista->IsGroupItem(2));
    EXPECT_FALSE(form->jgLista->IsGroupItem(3));
}

TEST_F(CalendarWindow, NoStationsAnsweredYesStoresOneShownAtTheNextOpening) {
    // With both tables empty, the queued Yes answers the question about defining a default
    // station. The window then tells the user to reopen and lists nothing yet.
    Sql("DELETE FROM TERMINY");
    Sql("DELETE FROM STANOWISKA");
    ui->MsgBoxAnswers.push_back(forms::vbYes);
    Open();
    EXPECT_EQ(MessageTexts(), (QStringList{QStringLiteral("Nie zdefiniowano stanowisk ! Czy chcesz zdefiniować domyślne "
                                                          "stanowisko teraz ?"),
                                           QStringLiteral("Zapis OK. Zamknij i ponownie otwórz okno terminarza!")}));
    EXPECT_EQ(form->Janus->Rows.Count(), 0);
    Close();
    // The station stored by that answer shows at the next opening, with its one free day.
    Reopen();
    EXPECT_EQ(form->dbcTStanowisko->Text(), QStringLiteral("Stanowisko 1"));
    EXPECT_EQ(form->Janus->Rows.Count(), 1);
    Close();
    Reopen();
    // At a further opening the grid still holds exactly two formatting conditions.
    EXPECT_EQ(form->jgLista->FmtConditions().Count(), 2);
}

TEST_F(CalendarWindow, DoubleClickBooksAFreeSlotAndGroupRowsDoNothing) {
    // The 30-minute appointment at 10:00 on station 2 leaves station 2 free from 10:30. Station 1
    // has no appointment, so its free row starts earlier and Choose finds station 2's row at 10:30
    // first.
    Sql("INSERT INTO STANOWISKA (stanowisko_nazwa) VALUES ('Stanowisko 2')");
    Sql("INSERT INTO TERMINY (data, godzina, stanowisko_id, dlugosc, uwagi, obsluzony) "
        "VALUES (#2024-05-15#, #10:00#, 2, 30, 'wymiana', '0')");
    Open();
    int shown = 0;
    // The handler checks that the booking dialog is prefilled from the free slot: new mode, its
    // station, date, hour and the length 30. It then saves through the "ok" command. The returned
    // 0 is the dialog's result.
    ui->DialogHandlers.push_back([&](QDialog& d) {
        auto& dialog = dynamic_cast<dlgTermin&>(d);
        ++shown;
        EXPECT_EQ(dialog.xfrmDane->Mode(), navigator::xfNew);
        EXPECT_EQ(dialog.dbcTStanowisko->BoundText(), QStringLiteral("2"));
        EXPECT_EQ(dialog.txtData->text(), QStringLiteral("15.05.2024"));
        EXPECT_EQ(dialog.dtpTCzas->time(), QTime(10, 30));
        EXPECT_EQ(dialog.txtDlugosc->text(), QStringLiteral("30"));
        dialog.xfrmDane->Command(QStringLiteral("ok"));
        return 0;
    });
    ASSERT_TRUE(Choose(Free, QStringLiteral("10:30")));
    EXPECT_EQ(form->Janus->Value(QStringLiteral("stanowisko_id")).toInt(), 2);
    // For a free slot the edit command opens the booking dialog, and the handler counts its
    // showing.
    form->cmdEdytuj->click();
    EXPECT_EQ(shown, 1);
    // Rebuilt: the booked slot is an appointment now.
    EXPECT_TRUE(Choose(QString(), QStringLiteral("10:30")));
    EXPECT_FALSE(Choose(Free, QStringLiteral("10:30")));

    // Row 1 is the station group row, and a double click there opens no dialog.
    form->jgLista->SetRow(1);
    ASSERT_TRUE(form->jgLista->IsGroupItem(1));
    form->jgLista_DblClick();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(ui->Messages.isEmpty()) << MessageTexts().join(QLatin1Char('|')).toStdString();
}

// A free slot booked by F2 with an hour typed as a keyboard types it (a click on the hours, Shift
// held for the colon) is stored at that hour and the calendar shows it there.
TEST_F(CalendarWindow, AnHourTypedWithItsColonIsBookedAndShownAsTyped) {
    Open();
    QWidget* main = form->window();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    // Column Index counts from 1 while the model counts from 0, hence the hour - 1 below.
    const int hour = form->jgLista->Columns().Item(QStringLiteral("godzina")).Index();
    const auto shownHour = [&] {
        gridex::GridEXModel& model = form->jgLista->Model();
        return model.data(model.index(model.ModelRow(form->jgLista->Row()), hour - 1), Qt::DisplayRole).toString();
    };
    for (const char* typed : {"10:00", "12:30", "9:15", "1445"}) {
        SCOPED_TRACE(typed);
        // The expected hour has the colon removed, is padded to four digits on the left and is
        // read as HHmm. For example, "9:15" becomes "915", then "0915", then 09:15, and "1445"
        // becomes 14:45.
        const QString time = QTime::fromString(QString::fromLatin1(typed).remove(u':').rightJustified(4, u'0'),
                                               QStringLiteral("HHmm"))
                                 .toString(QStringLiteral("HH:mm"));
        // Each booking lies after 08:00, so station 1's free row still starts at 08:00 on every
        // pass.
        ASSERT_TRUE(Choose(Free, QStringLiteral("08:00")));
        form->jgLista->Table().setFocus();
        ui->DialogHandlers.push_back([&](QDialog& d) {
            // exec blocks until the dialog closes, so the typing is queued with a zero timer to
            // run inside the dialog's own event loop. The handler returns exec's result.
            QTimer::singleShot(0, &d, [&d, typed] {
                auto& dialog = dynamic_cast<dlgTermin&>(d);
                if (!QTest::qWaitForWindowActive(&dialog))
                    ADD_FAILURE() << "the dialog never became active";
                auto* box = dialog.dtpTCzas->findChild<QLineEdit*>();
                // A click at the left edge of the time editor's line edit puts the cursor in the
                // hours before the digits are typed. F12 then ends the dialog.
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
                keyboard::Type(QString::fromLatin1(typed));
                keyboard::Press(Qt::Key_F12);
            });
            return d.exec();
        });
        keyboard::Press(Qt::Key_F2);
        // An empty handler list shows that the dialog opened exactly once and consumed its
        // handler.
        ASSERT_TRUE(ui->DialogHandlers.empty());
        EXPECT_TRUE(ui->Messages.isEmpty()) << MessageTexts().join(QLatin1Char('|')).toStdString();
        // The highest termin_id is the booking just made, and its stored hour must equal the typed
        // hour.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT godzina FROM TERMINY WHERE termin_id = (SELECT MAX(termin_id) FROM TERMINY)"))
                      .toDateTime()
                      .toString(QStringLiteral("HH:mm"))
                      .toStdString(),
                  time.toStdString());
        ASSERT_TRUE(Choose(QString(), time));
        EXPECT_EQ(shownHour().toStdString(), time.toStdString());
    }
}

// "obsł." shows "Tak" for a served appointment and nothing for an unserved one or a free slot,
// in the grid and in its printout.
TEST_F(CalendarWindow, ServedReadsTakAndNothingElseOnScreenAndInPrint) {
    // There is one served and one unserved appointment on station 1, and the free row before them
    // starts at 08:00.
    Sql("INSERT INTO TERMINY (data, godzina, stanowisko_id, dlugosc, uwagi, obsluzony) "
        "VALUES (#2024-05-15#, #09:00#, 1, 30, 'obsłużona', '1')");
    Sql("INSERT INTO TERMINY (data, godzina, stanowisko_id, dlugosc, uwagi, obsluzony) "
        "VALUES (#2024-05-15#, #10:00#, 1, 30, 'czekająca', '0')");
    Open();
    const int served = form->jgLista->Columns().Item(QStringLiteral("obsluzony")).Index();
    const auto shown = [&] {
        gridex::GridEXModel& model = form->jgLista->Model();
        const int row = form->jgLista->Row();
        return model.data(model.index(model.ModelRow(row), served - 1), Qt::DisplayRole).toString();
    };
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("obsłużona"), QStringLiteral("Tak")},
        {QStringLiteral("czekająca"), QString()},
        {Free, QString()},
    };
    // The hours pair with the cases by position, so each Choose finds the matching row.
    const QStringList hours = {QStringLiteral("09:00"), QStringLiteral("10:00"), QStringLiteral("08:00")};
    for (int i = 0; i < int(cases.size()); ++i) {
        SCOPED_TRACE(cases[i].first.toStdString());
        ASSERT_TRUE(Choose(cases[i].first, hours[i]));
        EXPECT_EQ(shown(), cases[i].second);
    }

    // RecordedPages records the texts drawn on pages of the layout the grid's printer properties
    // give.
    RecordedPages pages(form->jgLista->PrinterProperties().PageLayout());
    {
        QPainter painter(&pages);
        const gridex::GridEXPageDrawer drawer(*form->jgLista);
        // The drawer calls back whenever it needs a new page, and its result must be positive.
        ASSERT_GT(drawer.Draw(painter, pages.Size(), [&] { pages.NewPage(); }), 0);
    }
    // The printed line of each row: the texts level with its remark.
    const auto line = [&](const QString& remark) {
        QStringList texts;
        const RecordedPages::Text* found = pages.Find(remark);
        if (!found)
            return texts;
        for (const RecordedPages::Text& t : pages.OnPage(found->Page))
            if (std::abs(t.Box.center().y() - found->Box.center().y()) < 1)
                texts << t.String;
        return texts;
    };
    EXPECT_TRUE(line(QStringLiteral("obsłużona")).contains(QStringLiteral("Tak")));
    EXPECT_FALSE(line(QStringLiteral("czekająca")).isEmpty());
    EXPECT_FALSE(line(QStringLiteral("czekająca")).contains(QStringLiteral("Tak")));
    int tak = 0;
    for (const RecordedPages::Text& t : pages.Texts()) {
        // No page may show a raw "0", so an unserved flag is printed as nothing, as on screen.
        EXPECT_NE(t.String, QStringLiteral("0")) << "on page " << t.Page;
        tak += t.String == QStringLiteral("Tak");
    }
    // Only the served appointment prints "Tak".
    EXPECT_EQ(tak, 1);
}

TEST_F(CalendarWindow, ServeFreeLinkedAndUnlinked) {
    // A merwast for the first client; its id is kept so an appointment can be linked to it later.
    Sql("INSERT INTO MERWASTY (klient_id, numer) SELECT MIN(klient_id), 'T/1' FROM KLIENCI");
    const QString merwast = Scalar(QStringLiteral("SELECT MAX(merwast_id) FROM MERWASTY")).toString();
    Sql("INSERT INTO TERMINY (data, godzina, stanowisko_id, dlugosc, uwagi, obsluzony) "
        "VALUES (#2024-05-15#, #09:00#, 1, 30, 'bez umowy', '0')");
    Sql("INSERT INTO TERMINY (data, godzina, stanowisko_id, dlugosc, uwagi, obsluzony) "
        "VALUES (#2024-05-15#, #11:00#, 1, 30, 'nowy klient', '0')");
    Open();
    // Every dialog the serve command opens is recorded: the release dialog and the wizard.
    QStringList shown;
    // Each dialog opened through this handler is closed as Rejected. A wizard must arrive without
    // an old contract id.
    const auto record = [&](QDialog& dialog) {
        shown << dialog.objectName();
        if (auto* wizard = qobject_cast<dlgKreator*>(&dialog)) {
            EXPECT_TRUE(wizard->sIDStarejUmowy.isEmpty());
        }
        return int(QDialog::Rejected);
    };
    // A free slot: nothing, no question.
    ASSERT_TRUE(Choose(Free, QStringLiteral("08:00")));
    form->cmdObsluz->click();
    EXPECT_TRUE(ui->Messages.isEmpty());

    // Unlinked and unserved, No then Yes: no wizard, served and grey after the rebuild.
    ui->MsgBoxAnswers = {forms::vbNo, forms::vbYes};
    ui->DialogHandlers.push_back(record);
    ASSERT_TRUE(Choose(QStringLiteral("bez umowy"), QStringLiteral("09:00")));
    form->cmdObsluz->click();
    EXPECT_EQ(MessageTexts(), (QStringList{QStringLiteral("Czy klient zostawia merwast?"),
                                           QStringLiteral("Czy uznać termin za obsłużony?")}));
    EXPECT_TRUE(shown.isEmpty());
    ASSERT_TRUE(Choose(QStringLiteral("bez umowy"), QStringLiteral("09:00")));
    EXPECT_EQ(form->Janus->Value(QStringLiteral("obsluzony")).toInt(), 1);
    // A value row with 1 only at its third and fifteenth positions is matched against the grid's
    // conditions. The matching condition must paint the row light grey.
    const auto* condition = form->jgLista->FmtConditions().Match(
        {QVariant(), QVariant(), QVariant(1), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
         QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(1)},
        form->jgLista->Columns());
    ASSERT_TRUE(condition);
    EXPECT_EQ(condition->FormatStyle.BackColor, QColor(240, 240, 240));

    // Unlinked and unserved, Yes then No: an empty intake wizard, dropped afterwards; still unserved.
    ui->Messages.clear();
    // Yes to the merwast question opens the intake wizard, which the handler rejects. No to the
    // second question leaves the appointment unserved, and no wizard remains afterwards.
    ui->MsgBoxAnswers = {forms::vbYes, forms::vbNo};
    ASSERT_TRUE(Choose(QStringLiteral("nowy klient"), QStringLiteral("11:00")));
    form->cmdObsluz->click();
    EXPECT_EQ(shown, QStringList{QStringLiteral("dlgKreator")});
    EXPECT_FALSE(dlgKreator::Existing());
    EXPECT_EQ(MessageTexts().size(), 2) << MessageTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(Choose(QStringLiteral("nowy klient"), QStringLiteral("11:00")));
    EXPECT_EQ(form->Janus->Value(QStringLiteral("obsluzony")).toInt(), 0);

    // Served, no merwast: the message. Linked and served: the release dialog on that merwast, in
    // edit mode, whose confirmed release is stored; no question.
    ui->Messages.clear();
    // An appointment already served but linked to no merwast only gets the notice.
    ASSERT_TRUE(Choose(QStringLiteral("bez umowy"), QStringLiteral("09:00")));
    form->cmdObsluz->click();
    EXPECT_EQ(MessageTexts(), QStringList{QStringLiteral("Ten termin jest już oznaczony, jako obsłużony")});
    // The link is written directly in the table, and the search rebuilds the grid so the window
    // sees it.
    Sql(QStringLiteral("UPDATE TERMINY SET merwast_o_id = ") + merwast + QStringLiteral(" WHERE uwagi = 'bez umowy'"));
    form->cmdSzukaj->click();
    ui->Messages.clear();
    shown.clear();
    // The release dialog must open in edit mode on the linked merwast. The handler types the
    // receiver's name, confirms with "ok" without any message, and closes with F4, returning the
    // dialog's result.
    ui->DialogHandlers.push_back([&](QDialog& d) {
        auto& dialog = dynamic_cast<dlgItem2&>(d);
        shown << dialog.objectName();
        EXPECT_EQ(dialog.cDlg.mId, merwast.toInt());
        EXPECT_EQ(dialog.xfrmDane->Mode(), navigator::xfEdit);
        dialog.show();
        QTest::keyClicks(dialog.txtOKlient, QStringLiteral("Jan Nowak"));
        dialog.XNavi->Command(QStringLiteral("ok"));
        EXPECT_TRUE(ui->Messages.isEmpty()) << MessageTexts().join(QLatin1Char('|')).toStdString();
        QTest::keyClick(dialog.txtOKlient, Qt::Key_F4);
        return dialog.result();
    });
    ASSERT_TRUE(Choose(QStringLiteral("bez umowy"), QStringLiteral("09:00")));
    form->cmdObsluz->click();
    EXPECT_EQ(shown, QStringList{QStringLiteral("dlgItem2")});
    // The confirmed release stored the typed name on that merwast.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT odbior_klient FROM MERWASTY WHERE merwast_id = ") + merwast).toString(),
              QStringLiteral("Jan Nowak"));
    EXPECT_TRUE(ui->Messages.isEmpty()) << MessageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(dlgKreator::Existing());
}

TEST_F(CalendarWindow, DeleteIsRefusedAndFirstFreeWithoutOne) {
    // Opening hours of 08:00 to 09:00 and a 60-minute appointment from 08:00 fill the day, so the
    // grid has no free row and Janus holds one row.
    Sql("UPDATE FIRMA SET godz_od = #08:00:00#, godz_do = #09:00:00#");
    Sql("INSERT INTO TERMINY (data, godzina, stanowisko_id, dlugosc, uwagi, obsluzony) "
        "VALUES (#2024-05-15#, #08:00#, 1, 60, 'cały dzień', '0')");
    Open();
    ASSERT_EQ(form->Janus->Rows.Count(), 1);
    ASSERT_TRUE(Choose(QStringLiteral("cały dzień"), QStringLiteral("08:00")));
    const int last = form->jgLista->RowCount();
    bool cancel = false;
    // BeforeDelete is emitted directly with a flag. The window must set it to refuse the delete
    // and explain that the item has to be edited instead.
    Q_EMIT form->jgLista->BeforeDelete(cancel);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(MessageTexts(), QStringList{QStringLiteral("Aby usunąć element musisz go wyedytować!")});
    EXPECT_EQ(form->Janus->Rows.Count(), 1);

    ui->Messages.clear();
    // Starting from the group row, the first-free command finds nothing, shows its notice and
    // leaves the last row current.
    form->jgLista->SetRow(1);
    form->cmdWolny->click();
    EXPECT_EQ(MessageTexts(), QStringList{QStringLiteral("W tym dniu nie ma już wolnych terminów.")});
    EXPECT_EQ(form->jgLista->Row(), last);
}

// A click on a column header sorts the rows of each day by that column, a second click the other
// way round, as in every other list; the headers are bold.
TEST_F(CalendarWindow, AHeaderClickSortsWithinTheDayAndTheHeadersAreBold) {
    Sql("INSERT INTO TERMINY (data, godzina, stanowisko_id, dlugosc, uwagi, obsluzony) "
        "VALUES (#2024-05-15#, #09:00#, 1, 30, 'zmiana opon', '0')");
    Sql("INSERT INTO TERMINY (data, godzina, stanowisko_id, dlugosc, uwagi, obsluzony) "
        "VALUES (#2024-05-15#, #11:00#, 1, 30, 'auto klienta', '0')");
    Open();
    QHeaderView* header = form->jgLista->Table().horizontalHeader();
    // The header font is bold but keeps the point size of the table's own font.
    EXPECT_TRUE(header->font().bold());
    EXPECT_EQ(header->font().pointSizeF(), form->jgLista->Table().font().pointSizeF());

    // The appointments' remarks in the order the grid shows them.
    const auto remarks = [this] {
        QStringList shown;
        for (int r = 1; r <= form->jgLista->RowCount(); ++r) {
            if (form->jgLista->IsGroupItem(r))
                continue;
            form->jgLista->SetRow(r);
            const QString remark = form->Janus->Value(QStringLiteral("uwagi")).toString();
            if (remark != Free)
                shown << remark;
        }
        return shown;
    };
    ASSERT_EQ(remarks(), (QStringList{QStringLiteral("zmiana opon"), QStringLiteral("auto klienta")})) << "hour order";
    // The header section is 0-based, one less than the column's Index.
    const int section = form->jgLista->Columns().Item(QStringLiteral("uwagi")).Index() - 1;
    const auto clickHeader = [&] {
        const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    };
    clickHeader();
    // The first click sorts by remark ascending, so "auto klienta" comes before "zmiana opon". The
    // grouping by station and day stays.
    EXPECT_EQ(remarks(), (QStringList{QStringLiteral("auto klienta"), QStringLiteral("zmiana opon")}));
    EXPECT_TRUE(form->jgLista->IsGroupItem(1)) << "still grouped by station and day";
    clickHeader();
    // The second click sorts descending, which for these two remarks is the hour order again.
    EXPECT_EQ(remarks(), (QStringList{QStringLiteral("zmiana opon"), QStringLiteral("auto klienta")}));
    EXPECT_TRUE(ui->Messages.isEmpty()) << MessageTexts().join(QLatin1Char('|')).toStdString();
}

} // namespace

// The calendar opens with a data row current and highlighted, not a station's header; a free slot
// booked, at its hour or at another one typed, leaves the booked appointment current and
// highlighted.
TEST_F(CalendarWindow, TheBookedAppointmentIsCurrentAndHighlighted) {
    Sql("INSERT INTO TERMINY (data, godzina, stanowisko_id, dlugosc, uwagi, obsluzony) "
        "VALUES (#2024-05-15#, #10:00#, 1, 30, 'wymiana', '0')");
    Open();
    QWidget* main = form->window();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    gridex::GridEX& grid = *form->jgLista;
    // The selected model rows are mapped back to 1-based grid rows, so they can be compared with
    // Row().
    const auto highlighted = [&] {
        QList<int> rows;
        for (const QModelIndex& index : grid.Table().selectionModel()->selectedRows())
            rows << grid.Model().GridRow(index.row());
        return rows;
    };
    // At opening the current row must be a data row, and it must be the only selected one.
    ASSERT_GE(grid.Row(), 1);
    EXPECT_FALSE(grid.IsGroupItem(grid.Row())) << "opened on row " << grid.Row();
    EXPECT_EQ(highlighted(), QList<int>{grid.Row()});

    const struct {
        const char* name;
        const char* slot;  // the free slot's hour
        const char* typed; // the hour typed in the dialog; none: the slot's
        bool byMouse;      // a double click on the slot, else a click on it and F2
    } cases[] = {
        {"a double click, the slot's hour", "10:30", nullptr, true},
        {"F2, another hour typed", "08:00", "0915", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Choose(Free, QString::fromLatin1(c.slot)));
        // The click point is the centre of the slot's uwagi cell. Row 1 is made current
        // afterwards, so the click itself has to make the slot current.
        const int slot = grid.Row();
        const QPoint at =
            grid.Table().visualRect(grid.Model().index(grid.Model().ModelRow(slot),
                                                       grid.Columns().Item(QStringLiteral("uwagi")).Index() - 1))
                .center();
        grid.SetRow(1);
        ui->DialogHandlers.push_back([&](QDialog& d) {
            QTimer::singleShot(0, &d, [&d, &c] {
                auto& dialog = dynamic_cast<dlgTermin&>(d);
                if (!QTest::qWaitForWindowActive(&dialog))
                    ADD_FAILURE() << "the dialog never became active";
                // Without a typed hour the dialog keeps the slot's own hour, and F12 alone
                // confirms it.
                if (c.typed) {
                    auto* box = dialog.dtpTCzas->findChild<QLineEdit*>();
                    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
                    keyboard::Type(QString::fromLatin1(c.typed));
                }
                keyboard::Press(Qt::Key_F12);
            });
            return d.exec();
        });
        QWidget* viewport = grid.Table().viewport();
        if (c.byMouse) {
            mouse::DoubleClick(viewport, at);
        } else {
            // A press and a release select the slot, and F2 then opens the booking dialog for it.
            mouse::Down(viewport, at);
            mouse::Up(viewport, at);
            keyboard::Press(Qt::Key_F2);
        }
        ASSERT_TRUE(ui->DialogHandlers.empty());
        EXPECT_TRUE(ui->Messages.isEmpty()) << MessageTexts().join(QLatin1Char('|')).toStdString();
        const int booked = Scalar(QStringLiteral("SELECT MAX(termin_id) FROM TERMINY")).toInt();
        ASSERT_GE(grid.Row(), 1);
        // GetRowData takes the column's 1-based Index unchanged, unlike the model index used for
        // the click point.
        EXPECT_EQ(grid.GetRowData(grid.Row()).Value(grid.Columns().Item(QStringLiteral("termin_id")).Index()).toInt(),
                  booked);
        EXPECT_EQ(highlighted(), QList<int>{grid.Row()});
    }
}
