/*
 * Drives the record form through the main navigator (browsing, adding, editing, deleting, finding,
 * filtering, locking and switching modes) over the NavigatorFixture's tables. The fixture's
 * klienci and pozycje tables expose their rows and a write counter, and its db keeps the SQL it
 * opened, so each test can check exactly what reached storage and which query ran. Trace attaches
 * a handler to each form event and records their names in firing order, with mode changes as ModeN
 * and ended edits as EditEndedFrom>To, so tests can compare whole event sequences. Every test
 * first opens the client window and then sends commands by name.
 */
#include "NavigatorFixture.h"

#include "platform/forms/Ui.h"

#include <QGroupBox>
#include <QTableView>
#include <QTest>

using navigator::XForm;

namespace {

// Records the record form's events in order.
QStringList* Trace(XForm* form) {
    // The list is allocated on the heap and deleted when the form is destroyed, so a caller's
    // pointer is valid only while the window lives.
    auto* events = new QStringList;
    QObject::connect(form, &XForm::AfterNew, form, [events] { events->append(QStringLiteral("AfterNew")); });
    QObject::connect(form, &XForm::BeforeEdit, form, [events] { events->append(QStringLiteral("BeforeEdit")); });
    QObject::connect(form, &XForm::EditStarted, form, [events] { events->append(QStringLiteral("EditStarted")); });
    QObject::connect(form, &XForm::AfterEdit, form, [events] { events->append(QStringLiteral("AfterEdit")); });
    QObject::connect(form, &XForm::BeforeEditOk, form, [events](bool&) { events->append(QStringLiteral("BeforeEditOk")); });
    QObject::connect(form, &XForm::BeforeUpdate, form, [events](bool&) { events->append(QStringLiteral("BeforeUpdate")); });
    QObject::connect(form, &XForm::AfterUpdate, form, [events] { events->append(QStringLiteral("AfterUpdate")); });
    QObject::connect(form, &XForm::AfterNewOk, form, [events] { events->append(QStringLiteral("AfterNewOk")); });
    QObject::connect(form, &XForm::AfterEditOk, form, [events] { events->append(QStringLiteral("AfterEditOk")); });
    QObject::connect(form, &XForm::AfterNewCancel, form, [events] { events->append(QStringLiteral("AfterNewCancel")); });
    QObject::connect(form, &XForm::BeforeEditCancel, form, [events] { events->append(QStringLiteral("BeforeEditCancel")); });
    QObject::connect(form, &XForm::AfterEditCancel, form, [events] { events->append(QStringLiteral("AfterEditCancel")); });
    QObject::connect(form, &XForm::AfterDel, form, [events] { events->append(QStringLiteral("AfterDel")); });
    QObject::connect(form, &XForm::AfterFind, form, [events] { events->append(QStringLiteral("AfterFind")); });
    QObject::connect(form, &XForm::AfterFindCancel, form, [events] { events->append(QStringLiteral("AfterFindCancel")); });
    QObject::connect(form, &XForm::AfterModeChanged, form,
                     [events](int mode) { events->append(QStringLiteral("Mode%1").arg(mode)); });
    QObject::connect(form, &XForm::EditEnded, form,
                     [events](int from, int to) { events->append(QStringLiteral("EditEnded%1>%2").arg(from).arg(to)); });
    // The handlers use the form as their context object, so they are disconnected with it and
    // never touch the freed list.
    QObject::connect(form, &QObject::destroyed, [events] { delete events; });
    return events;
}

using XFormTest = NavigatorFixture;

TEST_F(XFormTest, BrowsesAndMovesThroughTheRecords) {
    ClientWindow* w = OpenClients();
    EXPECT_EQ(w->txtNumer->text(), "K/1");
    EXPECT_EQ(w->txtData->text(), "05.01.2026");
    EXPECT_TRUE(w->chkAktywny->isChecked());
    EXPECT_EQ(w->dbcStanowisko->Text(), "Stanowisko 2");
    EXPECT_TRUE(w->txtNumer->isReadOnly());
    EXPECT_EQ(w->xfrm->CurrentCaption(), "Klienci K/1");

    const struct {
        const char* command;
        const char* numer;
    } steps[] = {{"next", "K/2"}, {"next", "K/3"}, {"next", "K/3"}, {"prev", "K/2"}, {"first", "K/1"}, {"last", "K/3"}};
    for (const auto& step : steps) {
        main->XNavi->Command(QString::fromLatin1(step.command));
        EXPECT_EQ(w->txtNumer->text(), step.numer) << step.command;
    }
    EXPECT_EQ(w->txtNazwa->text(), "O'Brien");
    // K/3 has no position, so the lookup selects no item.
    EXPECT_EQ(w->dbcStanowisko->currentIndex(), -1);
}

TEST_F(XFormTest, NewRecordIsStoredOnConfirm) {
    ClientWindow* w = OpenClients();
    QStringList* events = Trace(w->xfrm);
    ASSERT_TRUE(main->XNavi->Command("new"));
    EXPECT_EQ(w->xfrm->Mode(), 1);
    EXPECT_TRUE(w->txtNumer->text().isEmpty());
    EXPECT_FALSE(w->txtNumer->isReadOnly());
    // txtId stays read-only even in the add mode, while txtNumer becomes editable.
    EXPECT_TRUE(w->txtId->isReadOnly()) << "a read-only field stays locked while adding";
    w->txtNumer->setText("K/9");
    w->txtNazwa->setText("Zieliński");
    w->txtData->setText("14.12.2026");
    // The position is chosen by its name; the row stores its key, 1.
    w->dbcStanowisko->SetText("Stanowisko 1");
    ASSERT_TRUE(main->XNavi->Command("ok"));

    EXPECT_EQ(w->xfrm->Mode(), 0);
    // The new client is appended after the three seeded rows, at index 3.
    ASSERT_EQ(klienci->Rows.size(), 4);
    const int row = 3;
    EXPECT_EQ(klienci->Value(row, "numer").toString(), "K/9");
    EXPECT_EQ(klienci->Value(row, "nazwa").toString(), "Zieliński");
    EXPECT_EQ(klienci->Value(row, "data").toDateTime().date(), QDate(2026, 12, 14));
    EXPECT_EQ(klienci->Value(row, "stanowisko_id").toInt(), 1);
    EXPECT_EQ(w->txtId->text(), "4") << "the form shows the stored record";
    // The mode changes before AfterNew. BeforeUpdate runs before the mode drops from 1 to 0, and
    // AfterUpdate and AfterNewOk follow once browsing.
    EXPECT_EQ(*events, QStringList({"Mode1", "AfterNew", "BeforeUpdate", "EditEnded1>0", "Mode0", "AfterUpdate",
                                    "AfterNewOk"}));
}

TEST_F(XFormTest, CancelledEditStoresNothing) {
    ClientWindow* w = OpenClients();
    QStringList* events = Trace(w->xfrm);
    ASSERT_TRUE(main->XNavi->Command("edit"));
    EXPECT_EQ(main->XNavi->Mode(), 3);
    w->txtNazwa->setText("Zmieniony");
    ASSERT_TRUE(main->XNavi->Command("cancel"));
    // No write reached the table, and the cancel re-shows the stored name.
    EXPECT_EQ(klienci->Writes, 0);
    EXPECT_EQ(klienci->Value(0, "nazwa").toString(), "Adamski");
    EXPECT_EQ(w->txtNazwa->text(), "Adamski") << "the stored record shows again";
    EXPECT_EQ(*events, QStringList({"BeforeEdit", "Mode3", "EditStarted", "AfterEdit", "BeforeEditCancel",
                                    "EditEnded3>0", "Mode0", "AfterEditCancel"}));
}

TEST_F(XFormTest, ConfirmedEditWritesOnlyChangedFields) {
    ClientWindow* w = OpenClients();
    QStringList* events = Trace(w->xfrm);
    main->XNavi->Command("edit");
    w->txtNazwa->setText("Adamska");
    main->XNavi->Command("ok");
    EXPECT_EQ(klienci->Value(0, "nazwa").toString(), "Adamska");
    EXPECT_EQ(klienci->Value(0, "numer").toString(), "K/1");
    // Exactly one write, and numer keeps its stored value: only the changed name was written.
    EXPECT_EQ(klienci->Writes, 1);
    EXPECT_TRUE(events->contains("BeforeEditOk"));
    EXPECT_EQ(events->last(), "AfterEditOk");
}

TEST_F(XFormTest, DeleteAsksItsQuestion) {
    ClientWindow* w = OpenClients();
    QStringList* events = Trace(w->xfrm);
    ui->MsgBoxAnswers = {forms::vbNo, forms::vbYes};
    main->XNavi->Command("del");
    EXPECT_EQ(klienci->Rows.size(), 3);
    main->XNavi->Command("del");
    ASSERT_EQ(klienci->Rows.size(), 2);
    // Deleting the first row shifts K/2 to index 0, and the form moves to it.
    EXPECT_EQ(klienci->Value(0, "numer").toString(), "K/2");
    EXPECT_EQ(w->txtNumer->text(), "K/2") << "the next record shows";
    ASSERT_EQ(ui->Messages.size(), 2);
    EXPECT_EQ(ui->Messages[0].Text, "Czy na pewno chcesz usunąć bieżący rekord ?");
    EXPECT_EQ(ui->Messages[0].Style, forms::vbYesNo | forms::vbQuestion);
    // Only the delete answered yes raises AfterDel.
    EXPECT_EQ(events->count("AfterDel"), 1);
}

TEST_F(XFormTest, BeforeDelMayCancelOrSkipTheQuestion) {
    ClientWindow* w = OpenClients();
    bool cancel = true;
    // Setting Ask to false skips the question. Cancel decides alone whether the delete happens:
    // the first call is cancelled, the second goes through.
    QObject::connect(w->xfrm, &XForm::BeforeDel, w, [&](bool& Cancel, bool& Ask) {
        Cancel = cancel;
        Ask = false;
    });
    main->XNavi->Command("del");
    EXPECT_EQ(klienci->Rows.size(), 3);
    cancel = false;
    main->XNavi->Command("del");
    EXPECT_EQ(klienci->Rows.size(), 2);
    EXPECT_TRUE(ui->Messages.isEmpty());
}

// The handlers run first and the required fields are checked on what they leave.
TEST_F(XFormTest, RequiredFieldIsCheckedAfterBeforeUpdate) {
    ClientWindow* w = OpenClients();
    // Message 38 with %s replaced by the field's caption gives the text checked below.
    main->XNavi->SetMessageText(38, QStringLiteral("Pole %s nie może być puste"));
    int beforeUpdate = 0;
    QObject::connect(w->xfrm, &XForm::BeforeUpdate, w, [&](bool&) { ++beforeUpdate; });
    main->XNavi->Command("new");
    w->txtNumer->setText("K/7");
    // A name of only spaces counts as empty.
    w->txtNazwa->setText("   ");
    main->XNavi->Command("ok");
    ASSERT_EQ(ui->Messages.size(), 1);
    EXPECT_EQ(ui->Messages[0].Text, "Pole Nazwa nie może być puste");
    EXPECT_EQ(ui->Messages[0].Icon(), forms::vbExclamation);
    EXPECT_EQ(beforeUpdate, 1);
    EXPECT_EQ(klienci->Rows.size(), 3);
    EXPECT_EQ(klienci->Writes, 0);
    EXPECT_EQ(w->xfrm->Mode(), 1) << "the record stays open for correction";
    // After the refused check no edit is left pending on the recordset, although the form stays in
    // mode 1.
    EXPECT_EQ(w->xfrm->Recordset()->EditMode(), dao::dbEditNone);
}

TEST_F(XFormTest, BeforeUpdateThatFillsAnEmptyRequiredFieldLetsTheRecordSave) {
    ClientWindow* w = OpenClients();
    // One handler rewrites the control, as a dialog does with an empty number; the other sets
    // a field of the record itself.
    QObject::connect(w->xfrm, &XForm::BeforeUpdate, w, [w](bool&) {
        // Handlers run in the order they were connected; this one fills the control, and the
        // required check then sees the filled text.
        if (w->txtNazwa->text().trimmed().isEmpty())
            w->txtNazwa->setText("Bez nazwy");
    });
    QObject::connect(w->xfrm, &XForm::BeforeUpdate, w,
                     [w](bool&) { w->xfrm->Recordset()->Fields("stanowisko_id").SetValue(2); });
    main->XNavi->Command("new");
    w->txtNumer->setText("K/8");
    main->XNavi->Command("ok");
    EXPECT_TRUE(ui->Messages.isEmpty()) << ui->Texts().join('|').toStdString();
    ASSERT_EQ(klienci->Rows.size(), 4);
    EXPECT_EQ(klienci->Value(3, "nazwa").toString(), "Bez nazwy");
    EXPECT_EQ(klienci->Value(3, "numer").toString(), "K/8");
    EXPECT_EQ(klienci->Value(3, "stanowisko_id").toInt(), 2) << "a field set by a handler is kept";
    EXPECT_EQ(w->xfrm->Mode(), 0);
    EXPECT_EQ(w->txtNazwa->text(), "Bez nazwy");
}

TEST_F(XFormTest, BeforeUpdateCancelWritesNothingAndKeepsTheMode) {
    ClientWindow* w = OpenClients();
    // Any BeforeUpdate handler can veto the save; the form stays in the edit mode with nothing
    // written.
    QObject::connect(w->xfrm, &XForm::BeforeUpdate, w, [](bool& Cancel) { Cancel = true; });
    main->XNavi->Command("edit");
    w->txtNazwa->setText("Inna");
    main->XNavi->Command("ok");
    EXPECT_EQ(klienci->Writes, 0);
    EXPECT_EQ(w->xfrm->Mode(), 3);
    EXPECT_EQ(w->xfrm->Recordset()->EditMode(), dao::dbEditNone);
}

TEST_F(XFormTest, BeforeUpdateWritesIntoTheRecordBeingStored) {
    ClientWindow* w = OpenClients();
    QObject::connect(w->xfrm, &XForm::BeforeUpdate, w, [w](bool&) {
        // Only in mode 1 does the handler write a field of the record about to be stored.
        if (w->xfrm->Mode() == 1)
            w->xfrm->Recordset()->Fields("stanowisko_id").SetValue(2);
    });
    main->XNavi->Command("new");
    w->txtNazwa->setText("Nowy");
    main->XNavi->Command("ok");
    EXPECT_EQ(klienci->Value(3, "stanowisko_id").toInt(), 2);
}

// A failed write reaches the host with the engine's number; the host's response decides the message.
TEST_F(XFormTest, FailedWriteRaisesErrorWithTheEngineNumber) {
    ClientWindow* w = OpenClients();
    struct Case {
        int response;
        int messages;
    };
    // With response 0 the handler suppresses the form's message; with response 1 left as it is,
    // one message is shown.
    for (const Case c : {Case{0, 0}, Case{1, 1}}) {
        ui->Messages.clear();
        QList<int> numbers;
        const auto connection = QObject::connect(w->xfrm, &XForm::Error, w, [&](int number, int& Response) {
            numbers << number;
            if (c.response == 0)
                Response = 0;
        });
        main->XNavi->Command("new");
        w->txtNumer->setText("K/2"); // numer is unique
        w->txtNazwa->setText("Duplikat");
        main->XNavi->Command("ok");
        // The duplicate numer is reported with this number.
        EXPECT_EQ(numbers, QList<int>{3022});
        EXPECT_EQ(ui->Messages.size(), c.messages);
        EXPECT_EQ(klienci->Rows.size(), 3);
        EXPECT_EQ(w->xfrm->Mode(), 1);
        main->XNavi->Command("cancel");
        // Disconnecting keeps the next round's handler the only one reacting.
        QObject::disconnect(connection);
    }
}

TEST_F(XFormTest, FindPositionsOnTheFirstMatch) {
    ClientWindow* w = OpenClients();
    QStringList* events = Trace(w->xfrm);
    ASSERT_TRUE(main->XNavi->Command("find"));
    // Find mode clears the controls so they can hold search conditions.
    EXPECT_EQ(w->xfrm->Mode(), 2);
    EXPECT_TRUE(w->txtNumer->text().isEmpty());
    // Lower case and an apostrophe still find O'Brien.
    w->txtNazwa->setText("o'b");
    main->XNavi->Command("ok");
    EXPECT_EQ(w->xfrm->Mode(), 0);
    EXPECT_EQ(w->txtNumer->text(), "K/3");
    EXPECT_EQ(events->first(), "Mode2");
    EXPECT_TRUE(events->contains("AfterFind"));

    main->XNavi->Command("find");
    w->txtNazwa->setText("Nikt");
    main->XNavi->Command("ok");
    EXPECT_EQ(ui->Texts(), QStringList{"Nie znaleziono rekordu spełniającego podane warunki."});
    // A search that finds nothing shows a message and keeps the find mode, so the conditions can
    // be changed.
    EXPECT_EQ(w->xfrm->Mode(), 2);
    main->XNavi->Command("cancel");
    EXPECT_EQ(w->txtNumer->text(), "K/3") << "the current record shows again";
    EXPECT_EQ(events->last(), "AfterFindCancel");
}

TEST_F(XFormTest, FilterConditionsLimitTheRecordsSafely) {
    ClientWindow* w = OpenClients();
    main->XNavi->Command("filter");
    w->txtNazwa->setText("O'B");
    w->chkAktywny->setChecked(false);
    main->XNavi->Command("ok");
    ASSERT_EQ(w->xfrm->FilterItems().size(), 2);
    // The text becomes a prefix match with '*', its apostrophe doubled, and the cleared checkbox
    // becomes = 0; the two conditions are joined with AND.
    EXPECT_EQ(w->xfrm->FilterSQL(), "[nazwa] LIKE 'O''B*' AND [aktywny] = 0");
    EXPECT_EQ(db->Opened.last(), "SELECT * FROM [KLIENCI] WHERE [nazwa] LIKE 'O''B*' AND [aktywny] = 0");
    EXPECT_EQ(w->xfrm->Recordset()->RecordCount(), 1);
    EXPECT_EQ(w->txtNumer->text(), "K/3");
}

TEST_F(XFormTest, LockControlFollowsTheMode) {
    EXPECT_TRUE(main->XNavi->Logon());
    auto* w = new ClientWindow;
    // A list and a frame with a text box of its own.
    auto* jgLista = new QTableView(w->xfrm);
    jgLista->setObjectName("jgLista");
    auto* fraDane = new QGroupBox(w->xfrm);
    fraDane->setObjectName("fraDane");
    (new QLineEdit(fraDane))->setObjectName("txtUwagi");
    ASSERT_TRUE(main->XNavi->ShowForm(w));
    QHash<QString, bool> locked;
    QList<QWidget*> reported;
    QObject::connect(w->xfrm, &XForm::LockControl, w, [&](QWidget* control, bool lock) {
        locked[control->objectName()] = lock;
        reported << control;
    });
    main->XNavi->Command("edit");
    for (const char* name : {"txtId", "txtNumer", "txtNazwa", "dbcStanowisko", "jgLista", "fraDane", "txtUwagi"})
        EXPECT_TRUE(locked.contains(name)) << name;
    for (QWidget* control : reported) {
        // Parts inside the list or the lookup control are never reported on their own.
        EXPECT_FALSE(control != jgLista && jgLista->isAncestorOf(control))
            << "a part of the list: " << control->metaObject()->className();
        EXPECT_FALSE(control != w->dbcStanowisko && w->dbcStanowisko->isAncestorOf(control));
    }
    // No control is reported twice.
    EXPECT_EQ(reported.size(), locked.size()) << "each control once";
    EXPECT_FALSE(locked.value("txtNazwa", true));
    // A read-only field stays locked even while editing.
    EXPECT_TRUE(locked.value("txtId", false)) << "read-only field";
    EXPECT_TRUE(w->dbcStanowisko->isEnabled());
    main->XNavi->Command("cancel");
    EXPECT_TRUE(locked.value("txtNazwa", false));
    // The lookup is enabled only during the edit.
    EXPECT_FALSE(w->dbcStanowisko->isEnabled());
}

TEST_F(XFormTest, ShortSwitchRaisesItsEventsWithTheModeLeft) {
    ClientWindow* w = OpenClients();
    QStringList events;
    QObject::connect(w->xfrm, &XForm::BeforeShortSwitch, w, [&](int m) { events << QStringLiteral("B%1").arg(m); });
    QObject::connect(w->xfrm, &XForm::AfterShortSwitch, w, [&](int m) { events << QStringLiteral("A%1").arg(m); });
    main->XNavi->Command("short");
    EXPECT_EQ(main->XNavi->Mode(), 5);
    main->XNavi->Command("short");
    EXPECT_EQ(main->XNavi->Mode(), 0);
    // Each event carries the mode being left: 0 going into mode 5, then 5 coming back.
    EXPECT_EQ(events, QStringList({"B0", "A0", "B5", "A5"}));
}

TEST_F(XFormTest, RightsDisableCommands) {
    ClientWindow* w = OpenClients();
    // Deleting is refused at the form level; editing and adding are refused at the navigator
    // level.
    w->xfrm->SetAllowDelete(false);
    EXPECT_FALSE(main->XNavi->Command("del"));
    main->XNavi->SetAllowEdit(false);
    EXPECT_FALSE(main->XNavi->Command("edit"));
    EXPECT_FALSE(main->XNavi->Command("new"));
    QAction* edit = main->toolbar->findChild<QAction*>("edit");
    ASSERT_NE(edit, nullptr);
    // The toolbar action follows the navigator's edit right.
    EXPECT_FALSE(edit->isEnabled());
    main->XNavi->SetAllowEdit(true);
    EXPECT_TRUE(edit->isEnabled());
    // OK stays disabled while the form is browsing.
    EXPECT_FALSE(main->toolbar->findChild<QAction*>("ok")->isEnabled());
}

TEST_F(XFormTest, LockEditsHoldsTheRecordFromTheStartOfTheEdit) {
    ClientWindow* w = OpenClients();
    // LockEdits starts off; after it is set, the record lock is held from the edit command until
    // cancel.
    EXPECT_FALSE(main->XNavi->Option("LockEdits").toBool());
    main->XNavi->Option("LockEdits", true);
    main->XNavi->Command("edit");
    EXPECT_EQ(w->xfrm->Recordset()->EditMode(), dao::dbEditInProgress);
    main->XNavi->Command("cancel");
    EXPECT_EQ(w->xfrm->Recordset()->EditMode(), dao::dbEditNone);
}

} // namespace

namespace {

// A new record has no key yet: a list that follows the master's data control shows nothing,
// and shows the master's rows again when the new record is cancelled or stored.
TEST_F(XFormTest, NewRecordEmptiesADetailList) {
    ClientWindow* w = OpenClients();
    QStringList detail;
    int repositions = 0;
    // Stands in for a detail list following the client data control. Its items are those whose
    // merwast_id equals the client key plus 10, so K/2 (key 2) gives merwast_id 12, "Felgi".
    QObject::connect(w->datKlienci, &navigator::Data::Reposition, w, [&] {
        ++repositions;
        detail.clear();
        if (!w->datKlienci->HasCurrentRecord())
            return;
        const int master = w->datKlienci->Recordset()->Fields("klient_id").Value().toInt();
        for (int row = 0; row < pozycje->Rows.size(); ++row)
            if (pozycje->Value(row, "merwast_id").toInt() == master + 10)
                detail << pozycje->Value(row, "opis").toString();
    });
    main->XNavi->Command("next");
    EXPECT_EQ(detail, QStringList{"Felgi"});

    repositions = 0;
    main->XNavi->Command("new");
    // "new" repositions once and leaves no current record, so the detail list empties.
    EXPECT_EQ(repositions, 1);
    EXPECT_TRUE(detail.isEmpty());
    EXPECT_FALSE(w->xfrm->HasCurrentRecord());
    main->XNavi->Command("cancel");
    // Cancelling returns to K/2 and its detail rows.
    EXPECT_EQ(detail, QStringList{"Felgi"}) << "back on the record that was current";
    EXPECT_EQ(w->txtNumer->text(), "K/2");

    main->XNavi->Command("new");
    EXPECT_TRUE(detail.isEmpty());
    w->txtNumer->setText("K/4");
    w->txtNazwa->setText("Nowak");
    main->XNavi->Command("ok");
    EXPECT_EQ(w->txtNumer->text(), "K/4");
    EXPECT_EQ(w->xfrm->Recordset()->Fields("klient_id").Value().toInt(), 4);
    // The stored client has key 4, and no item has merwast_id 14.
    EXPECT_TRUE(detail.isEmpty()) << "the new client has no rows yet";
    EXPECT_TRUE(ui->Messages.isEmpty());
}

} // namespace
