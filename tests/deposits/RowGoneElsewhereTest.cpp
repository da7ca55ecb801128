// A command on a row another workstation deleted since this one read it: the program says so, opens
// no empty dialog, stores nothing, reads the list again and stands on the row that followed. And the
// staff window's save over another workstation's change says so as every record window does.
#include "RecordGoneFixture.h"

#include "calendar/frmTerminy.h"
#include "deposits/frmKlient.h"
#include "frame/frmPracownik.h"
#include "grid/CJanus.h"
#include "platform/gridex/GridEXModel.h"
#include "platform/gridex/GridEXTableView.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XFormMode.h"
#include "platform/reports/QZVReports.h"
#include "support/FileQueries.h"
#include "support/GridCheckBox.h"
#include "support/Keyboard.h"
#include "support/ModalAnswer.h"
#include "support/Mouse.h"
#include "support/RowInView.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <iterator>

using namespace testsupport;

namespace {

const QString Gone = QStringLiteral("Rekord jest usunięty.");
const QString Changed = QStringLiteral(
    "Dane zostały zmienione przez innego użytkownika od rozpoczęcia edycji. Odśwież dane i wprowadź zmiany ponownie.");

class RowGoneElsewhere : public RecordGone {
protected:
    void TearDown() override {
        if (auto* start = modActions::frmMainRef().Get())
            start->QZVReports1().SetRecorder({});
        RecordGone::TearDown();
    }

    // What a command could have stored: contracts, their releases, places and items, appointments.
    QStringList Stored() const {
        QStringList counts;
        for (const char* sql :
             {"SELECT count(*) FROM MERWASTY", "SELECT count(odbior_data) FROM MERWASTY",
              "SELECT count(miejsce_przechowywania) FROM MERWASTY", "SELECT count(*) FROM POZYCJE",
              "SELECT count(*) FROM TERMINY", "SELECT count(*) FROM TERMINY WHERE obsluzony = 1",
              "SELECT count(*) FROM PRAWA", "SELECT count(*) FROM PLIKI"})
            counts << Scalar(QString::fromLatin1(sql)).toString();
        return counts;
    }

    // From now on each dialog shown is named in `opened` and closed at once; nothing is said yet.
    void NameDialogs(QStringList& opened) {
        ui->Messages.clear();
        ui->DialogHandlers.clear();
        for (int i = 0; i < 2; ++i)
            ui->DialogHandlers.push_back([&opened](QDialog& d) {
                opened << d.objectName();
                return int(QDialog::Rejected);
            });
    }

    // Said once, as a record form says it: the text with the critical icon.
    void ExpectToldOnce(const QString& text) {
        EXPECT_EQ(ui->Texts().join(u'|').toStdString(), text.toStdString());
        if (!ui->Messages.isEmpty()) {
            EXPECT_EQ(ui->Messages[0].Icon(), forms::vbCritical);
        }
    }

    int Current() const { return list->Janus()->Value(QStringLiteral("merwast_id")).toInt(); }
};

} // namespace

// Each key of the list on a contract the other workstation deleted after the list was read.
TEST_F(RowGoneElsewhere, AKeyOnAContractDeletedElsewhereSaysSoOpensNothingAndReadsTheListAgain) {
    AddContracts(3); // a contract and the one after it for each key
    ASSERT_NO_FATAL_FAILURE(Open({2, 3, 4}));
    Activate(list);
    const struct {
        const char* name;
        Qt::Key key;
        bool onPress;  // the key acts as it goes down: its release reaches the message box
        bool warehouse;
    } keys[] = {
        {"F2, edit", Qt::Key_F2, true, false},
        {"F6, release", Qt::Key_F6, false, false},
        {"F3, a new contract from it", Qt::Key_F3, false, false},
        {"F8, delete", Qt::Key_F8, false, false},
        {"F2, the storage place", Qt::Key_F2, true, true},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        if (k.warehouse) {
            ASSERT_NO_FATAL_FAILURE(Action("magazyn"));
        }
        ASSERT_EQ(list->WarehouseMode(), k.warehouse);
        ASSERT_GE(grid->RowCount(), 2);
        grid->SetRow(2);
        const int follower = Current();
        grid->SetRow(1);
        const int contract = Current();
        grid->Table().setFocus();
        Elsewhere(QStringLiteral("DELETE * FROM MERWASTY WHERE merwast_id = %1").arg(contract));
        const QStringList stored = Stored();
        QStringList opened;
        NameDialogs(opened);
        if (k.onPress)
            keyboard::Down(k.key);
        else
            keyboard::Press(k.key);
        dlgKreator::DropInstance();
        ExpectToldOnce(Gone);
        EXPECT_EQ(opened.join(u' ').toStdString(), "");
        EXPECT_TRUE(ui->InputDefaults.isEmpty());
        EXPECT_EQ(Current(), follower);
        EXPECT_EQ(Stored(), stored);
        EXPECT_FALSE(Listed(contract));
        ui->DialogHandlers.clear();
    }
}

// The contract dialogs' commands on a contract the other workstation deleted while the dialog showed
// it (the intake-edit dialog's pencil among them): nothing printed, edited, opened or stored, the
// dialog closes and the list is read again. The linked files' "Dodaj" says so too when the contract
// goes while the files are listed, before a file is chosen, or while its description is typed.
TEST_F(RowGoneElsewhere, ACommandOnAContractDeletedElsewhereSaysSoAndClosesTheDialog) {
    enum class When { Before, FilesListed, DescriptionTyped };
    const struct {
        const char* name;
        Qt::Key opens;
        bool onPress;
        bool editing;  // the dialog opens in edit mode: cancelled first
        When deleted;
        std::vector<Qt::Key> held;
        Qt::Key key;   // pressed in the number box, else the button clicked
        const char* button;
        const char* opened;  // the dialogs shown over the contract's
    } commands[] = {
        {"intake edit, contract (F9)", Qt::Key_F2, true, false, When::Before, {}, Qt::Key_F9, nullptr, ""},
        {"intake edit, labels (F12)", Qt::Key_F2, true, false, When::Before, {}, Qt::Key_F12, nullptr, ""},
        {"release, contract (F9)", Qt::Key_F6, false, true, When::Before, {}, Qt::Key_F9, nullptr, ""},
        {"intake edit, Ctrl+F7", Qt::Key_F2, true, false, When::Before, {Qt::Key_Control}, Qt::Key_F7, nullptr, ""},
        {"intake edit, Dodaj pozycje", Qt::Key_F2, true, false, When::Before, {}, Qt::Key_unknown, "cmdPozycje", ""},
        {"intake edit, the pencil", Qt::Key_F2, true, false, When::Before, {}, Qt::Key_unknown, "edit", ""},
        {"intake edit, Pliki", Qt::Key_F2, true, false, When::Before, {}, Qt::Key_unknown, "cmdPliki", ""},
        {"intake edit, Pliki listed, Dodaj", Qt::Key_F2, true, false, When::FilesListed, {}, Qt::Key_unknown,
         "cmdPliki", "dlgPliki"},
        {"intake edit, Pliki, Dodaj, while the description is typed", Qt::Key_F2, true, false,
         When::DescriptionTyped, {}, Qt::Key_unknown, "cmdPliki", "dlgPliki"},
    };
    AddContracts(int(std::size(commands))); // one deleted for each command
    ASSERT_NO_FATAL_FAILURE(Open({2, 3}));
    Activate(list);
    QList<ReportMethodCall> printed;
    modActions::frmMainRef()->QZVReports1().SetRecorder([&printed](const ReportMethodCall& call) { printed << call; });
    const QString describe = QStringLiteral("Podaj opis dodawanego pliku.");
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        grid->SetRow(1);
        const int contract = Current();
        grid->Table().setFocus();
        ui->Messages.clear();
        ui->FileRequests.clear();
        printed.clear();
        QStringList stored;
        const auto deleteIt = [&] {
            Elsewhere(QStringLiteral("DELETE * FROM MERWASTY WHERE merwast_id = %1").arg(contract));
            stored = Stored();
        };
        QStringList opened;
        bool filesClosed = false;
        const bool closed = WithDialogOpenedBy(c.opens, c.onPress, [&](QDialog& d) {
            if (c.editing)
                Click(*d.findChild<QToolBar*>(QStringLiteral("Toolbar1")), "cancel");
            if (c.deleted == When::Before)
                deleteIt();
            // A dialog the command opens is named; in the linked files' list "Dodaj" is pressed, a file
            // chosen and a description typed.
            ui->DialogHandlers.push_back([&](QDialog& files) {
                opened << files.objectName();
                if (files.objectName() != QLatin1String("dlgPliki"))
                    return int(QDialog::Rejected);
                files.show();
                ui->FileAnswers.push_back(QStringLiteral("/tmp/zdjęcie.jpg"));
                if (c.deleted == When::FilesListed) {
                    deleteIt();
                    ui->InputAnswers.push_back(QStringLiteral("opis"));
                } else {
                    ui->RealInputBoxes = true;
                    AnswerNextModal([&](QDialog& box) {
                        deleteIt();
                        ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
                        keyboard::Type(QStringLiteral("opis"));
                        keyboard::Press(Qt::Key_Return);
                    });
                }
                files.findChild<QPushButton*>(QStringLiteral("cmdAdd"))->click();
                ui->RealInputBoxes = false;
                filesClosed = !files.isVisible();
                files.reject();
                return int(QDialog::Rejected);
            });
            if (c.button && QLatin1String(c.button) == QLatin1String("cmdPozycje")) {
                Click(*d.findChild<QToolBar*>(QStringLiteral("tlbJanus")), c.button);
            } else if (c.button && QLatin1String(c.button) == QLatin1String("edit")) {
                Click(*d.findChild<QToolBar*>(QStringLiteral("Toolbar1")), c.button);
            } else if (c.button) {
                auto* button = d.findChild<QPushButton*>(QString::fromLatin1(c.button));
                mouse::Down(button, button->rect().center());
                mouse::Up(button, button->rect().center());
            } else {
                d.findChild<QLineEdit*>(QStringLiteral("txtNumer"))->setFocus();
                keyboard::Chord(c.held, c.key);
            }
            ui->DialogHandlers.clear();
        });
        ui->FileAnswers.clear();
        ui->InputAnswers.clear();
        const QStringList asked = c.deleted == When::DescriptionTyped ? QStringList{describe} : QStringList();
        EXPECT_EQ((ui->Texts() + opened).join(u'|').toStdString(),
                  (asked + QStringList{Gone} + (QString::fromLatin1(c.opened).isEmpty()
                                                    ? QStringList()
                                                    : QStringList{QString::fromLatin1(c.opened)}))
                      .join(u'|')
                      .toStdString());
        EXPECT_EQ(ui->Messages.value(asked.size()).Icon(), forms::vbCritical);
        EXPECT_EQ(ui->FileRequests.size(), c.deleted == When::DescriptionTyped ? 1 : 0);
        EXPECT_EQ(filesClosed, !QString::fromLatin1(c.opened).isEmpty());
        EXPECT_TRUE(printed.isEmpty());
        EXPECT_TRUE(closed);
        EXPECT_EQ(Stored(), stored);
        EXPECT_FALSE(Listed(contract));
    }
}

// The calendar's F2 and F6 on an appointment the other workstation deleted, alone or with its contract.
TEST_F(RowGoneElsewhere, TheCalendarsKeysOnAnAppointmentDeletedElsewhereSaySoAndAskNothing) {
    const struct {
        const char* name;
        Qt::Key key;
        bool linked;  // the appointment belongs to a contract, which the other workstation deletes
    } keys[] = {
        {"F2", Qt::Key_F2, false},
        {"F6", Qt::Key_F6, false},
        {"F6, a contract's appointment", Qt::Key_F6, true},
    };
    const int contract =
        Scalar(QStringLiteral("SELECT MIN(merwast_id) FROM MERWASTY WHERE odbior_data IS NULL")).toInt();
    OnEachAppointment(int(std::size(keys)), [&](int i) { return keys[i].linked ? contract : 0; },
                      [&](frmTerminy& calendar, int i, int appointment) {
        const auto& k = keys[i];
        SCOPED_TRACE(k.name);
        Elsewhere(k.linked ? QStringLiteral("DELETE * FROM MERWASTY WHERE merwast_id = %1").arg(contract)
                           : QStringLiteral("DELETE FROM TERMINY WHERE termin_id = %1").arg(appointment));
        ASSERT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM TERMINY WHERE termin_id = %1").arg(appointment)).toInt(),
                  0);
        const QStringList stored = Stored();
        QStringList opened;
        NameDialogs(opened);
        keyboard::Press(k.key);
        dlgKreator::DropInstance();
        ExpectToldOnce(Gone);
        EXPECT_EQ(opened.join(u' ').toStdString(), "");
        EXPECT_EQ(Stored(), stored);
        EXPECT_EQ(RowOf(calendar, appointment), 0);
        ui->DialogHandlers.clear();
    });
}

// After that message the calendar stands on the row that followed the appointment, in view: the next
// appointment found by its id, or a free slot by its hour, now within the free slot that took the
// deleted appointment's time.
TEST_F(RowGoneElsewhere, TheCalendarStandsOnTheRowThatFollowedAnAppointmentDeletedElsewhere) {
    // Today on station 1: 9:00, 11:00, then from 12:00 back to back to 15:30, each for half an hour.
    const QString today = ProgramClock::Today().toString(QStringLiteral("yyyy-MM-dd"));
    for (const char* hour : {"09:00", "11:00", "12:00", "12:30", "13:00", "13:30", "14:00", "14:30", "15:00"})
        Sql(QStringLiteral("INSERT INTO TERMINY (data, godzina, stanowisko_id, dlugosc, uwagi, obsluzony) "
                           "VALUES (#%1#, #%2#, 1, 30, 'wizyta %2', '0')")
                .arg(today, QLatin1String(hour)));
    const struct {
        const char* name;
        Qt::Key key;
        const char* deleted;
        const char* stands; // the row current after the message, by its hour
        bool free;
    } cases[] = {
        {"F2, an appointment after it", Qt::Key_F2, "12:30", "13:00", false},
        {"F6, an appointment after it", Qt::Key_F6, "13:30", "14:00", false},
        {"F2, a free slot after it, a free one before it", Qt::Key_F2, "11:00", "09:30", true},
        {"F6, a free slot after it, a free one before it", Qt::Key_F6, "09:00", "08:00", true},
    };
    frmTerminy* calendar = OpenCalendar();
    ASSERT_TRUE(calendar);
    calendar->cmdDataTydzien->click();
    gridex::GridEX& days = *calendar->jgLista;
    ASSERT_GT(days.Table().verticalScrollBar()->maximum(), 0) << "a week's rows do not all show at once";
    const auto value = [&](const char* column) { return calendar->Janus->Value(QString::fromLatin1(column)); };
    const auto idAt = [&](const char* hour) {
        return Scalar(QStringLiteral("SELECT termin_id FROM TERMINY WHERE data = #%1# AND godzina = #%2# "
                                     "AND stanowisko_id = 1")
                          .arg(today, QLatin1String(hour)))
            .toInt();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int appointment = idAt(c.deleted);
        const int follower = c.free ? 0 : idAt(c.stands);
        ASSERT_GT(RowOf(*calendar, appointment), 0);
        days.Table().setFocus();
        Elsewhere(QStringLiteral("DELETE FROM TERMINY WHERE termin_id = %1").arg(appointment));
        QStringList opened;
        NameDialogs(opened);
        keyboard::Press(c.key);
        ExpectToldOnce(Gone);
        EXPECT_EQ(opened.join(u' ').toStdString(), "");
        EXPECT_EQ(value("termin_id").toInt(), follower);
        EXPECT_EQ(value("stanowisko_id").toInt(), 1);
        EXPECT_EQ(value("data").toDate().toString(Qt::ISODate).toStdString(), today.toStdString());
        EXPECT_EQ(value("godzina").toDateTime().toString(QStringLiteral("HH:mm")).toStdString(), c.stands);
        EXPECT_TRUE(CurrentRowShownWhole(days));
        ui->DialogHandlers.clear();
    }
}

// The client and staff windows moved onto a record the other workstation deleted, or told to edit
// or delete one (and the client window's data-origin button on one): the window says so at once,
// starts and stores nothing, and stands on the record that followed it in the order it was read,
// never on an empty one.
TEST_F(RowGoneElsewhere, ACommandOfAWindowOnARecordDeletedElsewhereSaysSoAndStandsOnTheOneThatFollowed) {
    // Places counted from the end of the window's records, among the rows added.
    const struct {
        const char* name;
        const char* command; // a navigator button, or the client window's data-origin button, or
        QKeyCombination key; // a key of the navigator, pressed in the box
        int from;
        int deleted;
        int follower;
    } moves[] = {
        {"Następny", "next", {}, 3, 2, 1},
        {"Poprzedni", "prev", {}, 1, 2, 3},
        {"Ostatni", "last", {}, 3, 1, 2},
        {"data origin", "cmdGIODO", {}, 2, 2, 1},
        {"the pencil", "edit", {}, 2, 2, 1},
        {"F10", "", Qt::Key_F10, 2, 2, 1},
        {"Ctrl+Delete", "", Qt::CTRL | Qt::Key_Delete, 2, 2, 1},
    };
    StartWithRecords({"Zięba", "Żak", "Wrona", "Sowa", "Kos", "Czapla", "Szpak", "Dudek", "Gil"});
    ForEachRecordWindow([&](const RecordWindow& w, navigator::XForm& xfrm, QLineEdit& box) {
        const QString key = QString::fromLatin1(w.key);
        const auto shown = [&] { return xfrm.Recordset()->Fields(key).Value().toInt(); };
        for (const auto& m : moves) {
            const bool giodo = QLatin1String(m.command) == QLatin1String("cmdGIODO");
            if (giodo && QLatin1String(w.action) != QLatin1String("klienci"))
                continue;
            SCOPED_TRACE(m.name);
            // The records in the order the window reads them.
            QList<int> order;
            ASSERT_TRUE(xfrm.Command(QStringLiteral("first")));
            for (order << shown(); xfrm.Command(QStringLiteral("next")) && shown() != order.last();)
                order << shown();
            const auto at = [&](int fromTheEnd) { return order.value(order.size() - fromTheEnd); };
            xfrm.FindText(QStringLiteral("%1=%2").arg(key).arg(at(m.from)));
            ASSERT_EQ(shown(), at(m.from));
            Elsewhere(QStringLiteral("DELETE FROM %1 WHERE %2 = %3")
                          .arg(QString::fromLatin1(w.table), key)
                          .arg(at(m.deleted)));
            const QStringList rows = FileQueries::Rows(*fixtureWorkspace, database,
                                                       QStringLiteral("SELECT * FROM %1").arg(QString::fromLatin1(w.table)));
            ui->Messages.clear();
            ui->MsgBoxAnswers = {forms::vbYes};
            if (giodo) {
                auto* button = xfrm.window()->findChild<QPushButton*>(QString::fromLatin1(m.command));
                mouse::Down(button, button->rect().center());
                mouse::Up(button, button->rect().center());
            } else if (m.key.key() != Qt::Key_unknown) {
                box.setFocus();
                if (m.key.keyboardModifiers() & Qt::ControlModifier)
                    keyboard::Chord({Qt::Key_Control}, m.key.key());
                else
                    keyboard::Press(m.key.key());
            } else {
                Click(*window->Toolbar1, m.command);
            }
            ui->MsgBoxAnswers.clear();
            ExpectToldOnce(Gone);
            EXPECT_EQ(xfrm.Mode(), navigator::xfBrowse);
            EXPECT_EQ(FileQueries::Rows(*fixtureWorkspace, database,
                                        QStringLiteral("SELECT * FROM %1").arg(QString::fromLatin1(w.table))),
                      rows);
            ASSERT_TRUE(xfrm.HasCurrentRecord());
            int now = 0;
            EXPECT_NO_THROW(now = shown()) << "the window stands on the deleted record";
            EXPECT_EQ(now, at(m.follower));
            EXPECT_EQ(box.text(), Scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4")
                                             .arg(QString::fromLatin1(w.column), QString::fromLatin1(w.table), key)
                                             .arg(at(m.follower)))
                                      .toString());
        }
    });
}

// Both workstations edit one employee's rights; the other one saves first, or deletes the employee.
// Each F12 here says so as every record window does, writes nothing and keeps what was typed and ticked.
TEST_F(RowGoneElsewhere, TheStaffWindowRefusesASaveOverAnotherWorkstationsChangeWithTheRecordFormsMessage) {
    const struct {
        const char* name;
        QList<int> rights;      // held at the start
        int ticked;             // changed here: right 3 unticked or ticked
        const char* elsewhere;  // the other workstation's statement, %1 the employee
        QString message;
        QList<int> rightsAfter; // as the other workstation leaves them
    } cases[] = {
        {"rights changed", {2, 3, 4}, 3, "DELETE FROM PRAWA WHERE pracownik_id = %1 AND typ_prawa_id = 2", Changed,
         {3, 4}},
        {"employee deleted", {}, 3, "DELETE FROM PRACOWNICY WHERE pracownik_id = %1", Gone, {}},
    };
    for (int right : {1, 2, 3})
        SetRight(1, right, 1);
    for (const auto& c : cases) {
        Sql(QStringLiteral("INSERT INTO PRACOWNICY (dane, haslo) VALUES ('%1', '')").arg(QString::fromLatin1(c.name)));
        const int id = Scalar(QStringLiteral("SELECT MAX(pracownik_id) FROM PRACOWNICY")).toInt();
        for (int right : c.rights)
            SetRight(id, right, 1);
    }
    Start();
    LogOn(1, QString());
    Activate(window.get());
    modActions::DoAction(QStringLiteral("pracownicy"));
    frmPracownik& staff = *modActions::frmPracownikRef().Get();
    navigator::XForm& xfrm = *staff.xfrmPracownik();
    auto& identifier = *staff.findChild<QLineEdit*>(QStringLiteral("txtIdentyfikator"));
    gridex::GridEX& rights = *staff.jgPrawa();
    const int wartosc = rights.Columns().Item(QStringLiteral("wartosc")).Index();
    // The list as shown: a right's row, and its check box.
    const auto cell = [&](int row, const char* column, int role) {
        const int col = rights.Columns().Item(QString::fromLatin1(column)).Index() - 1;
        return rights.Model().index(rights.Model().ModelRow(row), col).data(role);
    };
    const auto rowOf = [&](int right) {
        for (int row = 1; row <= rights.RowCount(); ++row)
            if (cell(row, "typ_prawa_id", Qt::EditRole).toInt() == right)
                return row;
        return 0;
    };
    const auto tickedHere = [&](int right) {
        return cell(rowOf(right), "wartosc", Qt::CheckStateRole).toInt() == Qt::Checked;
    };
    const auto storedRights = [&](int id) {
        QStringList held;
        for (int right = 1; right <= 4; ++right)
            if (Scalar(QStringLiteral("SELECT count(*) FROM PRAWA WHERE pracownik_id = %1 AND typ_prawa_id = %2")
                           .arg(id)
                           .arg(right))
                    .toInt() > 0)
                held << QString::number(right);
        return held;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        const int id = Scalar(QStringLiteral("SELECT pracownik_id FROM PRACOWNICY WHERE dane = '%1'").arg(name)).toInt();
        xfrm.FindText(QStringLiteral("pracownik_id=%1").arg(id));
        ASSERT_EQ(identifier.text(), name);
        Click(*window->Toolbar1, "edit");
        ASSERT_EQ(xfrm.Mode(), navigator::xfEdit);
        const bool tick = !c.rights.contains(c.ticked);
        ASSERT_GT(rowOf(c.ticked), 0);
        mouse::Down(rights.Table().viewport(), CheckBoxRect(rights, rowOf(c.ticked), wartosc).center());
        mouse::Up(rights.Table().viewport(), CheckBoxRect(rights, rowOf(c.ticked), wartosc).center());
        ASSERT_EQ(tickedHere(c.ticked), tick);
        mouse::Down(&identifier, QPoint(2, 2));
        mouse::Up(&identifier, QPoint(2, 2));
        keyboard::Press(Qt::Key_End);
        keyboard::Type(QStringLiteral("X1"));
        Elsewhere(QString::fromLatin1(c.elsewhere).arg(id));
        QStringList expectedRights;
        for (int right : c.rightsAfter)
            expectedRights << QString::number(right);
        for (int press = 1; press <= 2; ++press) {
            SCOPED_TRACE(press);
            ui->Messages.clear();
            keyboard::Press(Qt::Key_F12);
            ExpectToldOnce(c.message);
            EXPECT_EQ(xfrm.Mode(), navigator::xfEdit);
            EXPECT_EQ(identifier.text(), name + QStringLiteral("X1"));
            EXPECT_EQ(tickedHere(c.ticked), tick);
            EXPECT_EQ(storedRights(id), expectedRights);
            EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM PRACOWNICY WHERE dane = '%1X1'").arg(name)).toInt(), 0);
        }
        ui->Messages.clear();
        Click(*window->Toolbar1, "cancel");
        EXPECT_EQ(xfrm.Mode(), navigator::xfBrowse);
    }
}
