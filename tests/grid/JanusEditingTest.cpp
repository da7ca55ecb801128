// In-grid editing: the list commands with their transactions, the delete question, data errors,
// the own statements of lists that write their rows themselves, and another workstation's lock.

#include "ForwardingDatabase.h"
#include "JanusFixture.h"

#include "platform/dao/SqliteConnection.h"
#include "platform/forms/Ui.h"
#include "platform/gridex/GridEXModel.h"
#include "platform/gridex/GridEXTableView.h"
#include "platform/navigator/Data.h"
#include "platform/navigator/XForm.h"
#include "platform/vb/VbError.h"

#include <QApplication>
#include <QTest>
#include <QToolBar>

namespace {

// The program's database that records the statements run on it.
class RecordingDatabase : public ForwardingDatabase {
public:
    using ForwardingDatabase::ForwardingDatabase;
    // Each SQL text passed to the two-argument Execute, in call order; the overload with
    // parameters is not recorded.
    QStringList Statements;

    void Execute(const QString& sql, int options) override {
        Statements << sql;
        // After recording, the statement still runs on the real connection, so the table changes
        // as usual.
        ForwardingDatabase::Execute(sql, options);
    }
};

// Row source of the editable lists, ordered by key so that rows 1 to 3 are Alfa, Beta and Gamma
// with test_id 1 to 3.
const QString Items =
    QStringLiteral("SELECT test_id, nazwa, kod, ilosc, data, uwagi FROM TESTY ORDER BY test_id");

// The data-error question is built as head, then the engine or check message, then tail.
const QString DataErrorHead =
    QStringLiteral("Wystąpił następujący błąd podczas wprowadzania danych do listy:\r\n\r\n'");
const QString DataErrorTail = QStringLiteral(
    "'\r\n\r\nCzy anulować wprowadzanie danych ?\r\nOdpowiedz NIE, jeśli chcesz kontynuować edycję");

class JanusEditTest : public JanusTest {
protected:
    void SetUp() override {
        JanusTest::SetUp();
        // nazwa and kod are required and nazwa is unique; three rows are inserted, so keys 1 to 3
        // match the row numbers.
        Execute(QStringLiteral(
            "CREATE TABLE TESTY (test_id COUNTER CONSTRAINT pk PRIMARY KEY, nazwa Text(50) NOT NULL, "
            "kod Text(10) NOT NULL, ilosc Double, data DateTime, uwagi Memo)"));
        Execute(QStringLiteral("CREATE UNIQUE INDEX nazwa ON TESTY (nazwa)"));
        Execute(QStringLiteral("INSERT INTO TESTY (nazwa, kod, ilosc) VALUES ('Alfa', 'A', 1.5)"));
        Execute(QStringLiteral("INSERT INTO TESTY (nazwa, kod, ilosc) VALUES ('Beta', 'B', 2)"));
        Execute(QStringLiteral("INSERT INTO TESTY (nazwa, kod, ilosc) VALUES ('Gamma', 'B', 3)"));
    }

    // A window whose grid may be edited, added to and deleted from, with its toolbar.
    List& Editable(const QString& sql = Items, bool executeSql = false,
                   const QString& name = QStringLiteral("jgTest")) {
        // Lists are named, so several can be open in one test without clashing.
        List& list = NewList(name);
        // The grid's own add and delete permissions are turned on here; the delete test shows that
        // the manager switches delete off again afterwards.
        list.Grid->SetAllowDelete(true);
        list.Grid->SetAllowAddNew(true);
        auto* toolbar = new QToolBar(list.Window.get());
        for (const char* key : {"ok", "cancel", "new", "edit", "del", "filter", "open", "refresh", "print",
                                "export", "table", "customize"})
            toolbar->addAction(QString::fromLatin1(key))->setObjectName(QString::fromLatin1(key));
        // Init gets the toolbar, whose actions the manager finds by the object names set above.
        list.Janus->Init(list.Grid, nullptr, QString(), true, false, toolbar, nullptr, -1, true, QString(),
                         true);
        // With ExecuteSQL set, the list writes rows with its own INSERT or UPDATE instead of
        // through the recordset.
        list.Janus->ExecuteSQL = executeSql;
        list.Janus->SetRecordSource(sql);
        list.Janus->Refresh();
        return list;
    }

    // The common connection of the lists, recording the statements run on it.
    std::pair<dao::WorkspacePtr, std::shared_ptr<RecordingDatabase>> RecordingConnection() {
        // Same workspace and user names as the common connection that the lists would otherwise
        // open.
        auto ws = std::make_shared<dao::SqliteWorkspace>(QStringLiteral("JanusWorkspace"), QStringLiteral("QZVAdmin"));
        // The recorder wraps a new connection to the test file, and placing it in the modJanus
        // globals makes every list opened afterwards use it as the common connection.
        auto recording = std::make_shared<RecordingDatabase>(ws->OpenDatabase(Path));
        modJanus::wsJanus = ws;
        modJanus::dbJanus = recording;
        return {ws, recording};
    }

    // The list in edit mode on that row, its name typed.
    List& EditingRow(int row, const QString& nazwa) {
        List& list = Editable();
        // The row is chosen before edit, so the edit starts on that row.
        list.Grid->SetRow(row);
        list.Janus->Command(QStringLiteral("edit"));
        list.Grid->SetValue(QStringLiteral("nazwa"), nazwa);
        return list;
    }

    // OK on row 2 with both required columns emptied (from the column at `column`, if given), its
    // question answered No: the error names "kod" and makes it current.
    void OkWithBothRequiredEmpty(List& list, int column = 0) {
        list.Grid->SetRow(2);
        list.Janus->Command(QStringLiteral("edit"));
        list.Grid->SetValue(QStringLiteral("nazwa"), QVariant());
        list.Grid->SetValue(QStringLiteral("kod"), QVariant());
        if (column > 0)
            list.Grid->SetCol(column);
        // No keeps the edit going, so the caller can still look at the current column and
        // DataChanged.
        ui->MsgBoxAnswers.push_back(forms::vbNo);

        list.Janus->Command(QStringLiteral("ok"));

        ASSERT_EQ(ui->Messages.size(), 1);
        // Of the two empty required columns, the message names kod, the later one in column order,
        // and makes it the current column.
        EXPECT_EQ(ui->Messages[0].Text,
                  DataErrorHead + QStringLiteral("Pole 'kod' nie moze byc puste !") + DataErrorTail);
        EXPECT_EQ(list.Grid->Col(), list.Grid->Columns().Item(QStringLiteral("kod")).Index());
    }

    // Typing into a cell of the current row (the new-row line included).
    static void Type(List& list, const char* key, const QVariant& value) {
        // Columns are found by key, so the display order does not matter.
        const int index = list.Grid->Columns().Item(QString::fromLatin1(key)).Index();
        // CellEdited returns false when the grid refuses the value; the failing key is then
        // printed.
        ASSERT_TRUE(list.Grid->CellEdited(list.Grid->Row(), index, value)) << key;
    }

    QString Name(int id) const {
        // Scalar runs on the test's own connection, not the list's, so these helpers show only
        // what was committed.
        return Scalar(QStringLiteral("SELECT nazwa FROM TESTY WHERE test_id = %1").arg(id)).toString();
    }
    int Count() const { return Scalar(QStringLiteral("SELECT count(*) FROM TESTY")).toInt(); }
};

} // namespace

TEST_F(JanusEditTest, EditThenOkStoresTheRowAndEndsTheTransaction) {
    List& list = Editable();
    int updated = 0;
    QObject::connect(list.Janus.get(), &CJanus::AfterUpdate, [&] { ++updated; });
    list.Grid->SetRow(2);
    list.Janus->Command(QStringLiteral("edit"));
    // Mode 1 is edit mode, and starting it opens one transaction on the list's workspace.
    ASSERT_EQ(list.Janus->Mode(), 1);
    EXPECT_EQ(list.Janus->Workspace()->TransactionLevel(), 1);
    EXPECT_TRUE(list.Janus->ToolbarButton(QStringLiteral("ok"))->isEnabled());
    list.Grid->SetValue(QStringLiteral("nazwa"), QStringLiteral("Beta 2"));

    list.Janus->Command(QStringLiteral("ok"));

    EXPECT_EQ(list.Janus->Mode(), 0);
    EXPECT_EQ(list.Janus->Workspace()->TransactionLevel(), 0);
    EXPECT_EQ(Name(2), QStringLiteral("Beta 2")); // seen by another connection: committed
    EXPECT_EQ(list.Janus->Value(QStringLiteral("test_id")).toInt(), 2);
    EXPECT_EQ(updated, 1);
    EXPECT_TRUE(ui->Messages.isEmpty());
}

TEST_F(JanusEditTest, EditThenCancelStoresNothing) {
    List& list = EditingRow(2, QStringLiteral("Beta 2"));
    list.Grid->SetRow(3); // leaving the row stores it inside the transaction
    // The row was stored when the list left it, so nothing is pending and only a rollback can undo
    // it.
    ASSERT_FALSE(list.Grid->DataChanged());

    list.Janus->Command(QStringLiteral("cancel"));

    EXPECT_EQ(list.Janus->Mode(), 0);
    EXPECT_EQ(list.Janus->Workspace()->TransactionLevel(), 0);
    EXPECT_EQ(Name(2), QStringLiteral("Beta"));
    list.Grid->SetRow(2);
    EXPECT_EQ(list.Janus->Value(QStringLiteral("nazwa")).toString(), QStringLiteral("Beta"));
}

TEST_F(JanusEditTest, NewThenOkMakesTheNewKeyCurrent) {
    List& list = Editable();
    list.Janus->Command(QStringLiteral("new"));
    // Mode 2 is add mode; the values go into the grid's new-row line.
    ASSERT_EQ(list.Janus->Mode(), 2);
    list.Grid->SetRow(gridex::NewRowLine);
    Type(list, "nazwa", QStringLiteral("Delta"));
    Type(list, "kod", QStringLiteral("D"));

    list.Janus->Command(QStringLiteral("ok"));

    EXPECT_EQ(list.Janus->Mode(), 0);
    EXPECT_EQ(Count(), 4);
    // The new row got key 4, after 1 to 3, and it is the current row after ok.
    EXPECT_EQ(list.Janus->Value(QStringLiteral("test_id")).toInt(), 4);
    EXPECT_EQ(list.Janus->Value(QStringLiteral("nazwa")).toString(), QStringLiteral("Delta"));
}

TEST_F(JanusEditTest, AVetoedEditBeginsNothing) {
    List& list = Editable();
    // Setting cancel in BeforeEdit leaves the list in browse mode with no transaction opened.
    QObject::connect(list.Janus.get(), &CJanus::BeforeEdit, [](bool& cancel) { cancel = true; });
    list.Janus->Command(QStringLiteral("edit"));
    EXPECT_EQ(list.Janus->Mode(), 0);
    EXPECT_EQ(list.Janus->Workspace()->TransactionLevel(), 0);
}

TEST_F(JanusEditTest, DeleteAsksAndTheAnswerDecides) {
    struct Case {
        bool grouped;
        int answer;
        const char* question;
        int left;
    };
    // Expected rows left: one row deleted leaves 2; No leaves 3; Yes on group "B" removes its two
    // rows and leaves 1.
    const Case cases[] = {
        {false, forms::vbYes, "Czy jesteś pewien że chcesz usunąć bieżący element z listy ?", 2},
        {false, forms::vbNo, "Czy jesteś pewien że chcesz usunąć bieżący element z listy ?", 3},
        // Grouped by kod: the first row is the header of group "A", the next group "B" holds two rows.
        {true, forms::vbNo, "Czy jesteś pewien że chcesz usunąć WSZYSTKIE elementy z wybranej grupy ?", 3},
        {true, forms::vbYes, "Czy jesteś pewien że chcesz usunąć WSZYSTKIE elementy z wybranej grupy ?", 1},
    };
    for (const Case& c : cases) {
        // The trace names the question and the answer of the failing case.
        SCOPED_TRACE(c.question + QString::number(c.answer).toStdString());
        // Each case rebuilds the same three rows, since earlier cases delete some of them.
        Execute(QStringLiteral("DELETE FROM TESTY"));
        Execute(QStringLiteral("INSERT INTO TESTY (nazwa, kod) VALUES ('Alfa', 'A')"));
        Execute(QStringLiteral("INSERT INTO TESTY (nazwa, kod) VALUES ('Beta', 'B')"));
        Execute(QStringLiteral("INSERT INTO TESTY (nazwa, kod) VALUES ('Gamma', 'B')"));
        List& list = Editable();
        int deleted = 0;
        QObject::connect(list.Janus.get(), &CJanus::AfterDelete, [&] { ++deleted; });
        if (c.grouped) {
            // Grouping by kod puts group header lines among the data rows; expanding the groups
            // keeps their rows visible.
            list.Grid->Groups().Add(QStringLiteral("kod"));
            list.Grid->ApplyGrouping();
            list.Grid->ExpandAll();
            int header = 0; // the header of group "B", the last group
            for (int row = 1; row <= list.Grid->RowCount(); ++row)
                if (list.Grid->IsGroupItem(row)) header = row;
            ASSERT_GT(header, 1);
            list.Grid->SetRow(header);
        } else {
            list.Grid->SetRow(2);
        }
        ui->Messages.clear();
        // Queues the answer for the question that del asks.
        ui->MsgBoxAnswers.push_back(c.answer);

        list.Janus->Command(QStringLiteral("del"));

        // Exactly one question is asked, and its style asks for Yes or No.
        ASSERT_EQ(ui->Messages.size(), 1);
        EXPECT_EQ(ui->Messages[0].Text, QString::fromUtf8(c.question));
        EXPECT_EQ(ui->Messages[0].Style, forms::vbQuestion | forms::vbYesNo);
        EXPECT_EQ(Count(), c.left);
        EXPECT_EQ(deleted, 1);                  // raised in browse mode whatever the answer
        EXPECT_FALSE(list.Grid->AllowDelete()); // the grid's own permission is back off
        // Dropping the lists closes this case's window before the next case builds its own.
        lists_.clear();
    }
}

TEST_F(JanusEditTest, AnOwnerThatAnswersTheDeleteItselfGetsNoQuestion) {
    List& list = Editable();
    bool ownerCancels = true;
    // response = true tells the manager that the owner has answered, so no question is asked and
    // cancel alone decides whether the row goes.
    QObject::connect(list.Janus.get(), &CJanus::BeforeDelete, [&](bool& cancel, bool& response) {
        cancel = ownerCancels;
        response = true;
    });
    list.Grid->SetRow(1);
    list.Janus->Command(QStringLiteral("del"));
    EXPECT_EQ(Count(), 3);
    ownerCancels = false;
    list.Janus->Command(QStringLiteral("del"));
    EXPECT_EQ(Count(), 2);
    EXPECT_TRUE(ui->Messages.isEmpty());
}

TEST_F(JanusEditTest, ADuplicateValueListsTheEngineErrorsAndTheEditStays) {
    // Row 1 already holds Alfa, so storing row 2 breaks the unique index on nazwa.
    List& list = EditingRow(2, QStringLiteral("Alfa"));
    ui->MsgBoxAnswers.push_back(forms::vbNo);

    list.Janus->Command(QStringLiteral("ok"));

    ASSERT_EQ(ui->Messages.size(), 1);
    const QString text = ui->Messages[0].Text;
    // The engine's error number 3022 follows "błąd", and the engine text ends with ";" before the
    // tail.
    EXPECT_TRUE(text.startsWith(DataErrorHead + QStringLiteral("błąd 3022-"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral(";") + DataErrorTail)) << text.toStdString();
    // The question is shown as critical, with No as the default button.
    EXPECT_EQ(ui->Messages[0].Style, forms::vbCritical | forms::vbYesNo | forms::vbDefaultButton2);
    // Answering No keeps edit mode, the open transaction and the typed value.
    EXPECT_EQ(list.Janus->Mode(), 1);
    EXPECT_EQ(list.Janus->Workspace()->TransactionLevel(), 1);
    EXPECT_TRUE(list.Grid->DataChanged());
    EXPECT_EQ(list.Janus->Value(QStringLiteral("nazwa")).toString(), QStringLiteral("Alfa"));

    // Cancel then rolls back, and row 2 still reads Beta.
    list.Janus->Command(QStringLiteral("cancel"));
    EXPECT_EQ(list.Janus->Workspace()->TransactionLevel(), 0);
    EXPECT_EQ(Name(2), QStringLiteral("Beta"));
}

// Another workstation stores a change to the row after the list showed it: OK is refused with the
// changed-data error, writes nothing and keeps the typed value; cancelled, the list shows the stored
// row. The same for a list that writes its rows with its own statement.
TEST_F(JanusEditTest, ARowChangedElsewhereSinceItWasShownIsNotOverwritten) {
    // false: the list writes through its recordset; true: with ExecuteSQL set, through its own
    // statement.
    for (const bool ownStatement : {false, true}) {
        SCOPED_TRACE(ownStatement);
        ui->Messages.clear();
        // Puts row 2 back to its first state, since the previous pass leaves it as Beta X.
        Execute(QStringLiteral("UPDATE TESTY SET nazwa = 'Beta', ilosc = 2 WHERE test_id = 2"));
        // A separate name per pass keeps the two lists apart.
        List& list = Editable(Items, ownStatement, ownStatement ? QStringLiteral("jgOwn") : QStringLiteral("jgTest"));
        list.Grid->SetRow(2);
        list.Janus->Command(QStringLiteral("edit"));
        Type(list, "nazwa", QStringLiteral("Beta 2"));
        // The test's connection stores a change after the list has read the row, so the list's
        // copy is out of date.
        Execute(QStringLiteral("UPDATE TESTY SET nazwa = 'Beta X', ilosc = 7 WHERE test_id = 2"));
        ui->MsgBoxAnswers.push_back(forms::vbNo);

        list.Janus->Command(QStringLiteral("ok"));

        ASSERT_EQ(ui->Messages.size(), 1);
        EXPECT_EQ(ui->Messages[0].Text,
                  DataErrorHead +
                      QStringLiteral("błąd 3197-Dane zostały zmienione przez innego użytkownika od rozpoczęcia edycji. "
                                     "Odśwież dane i wprowadź zmiany ponownie.;") +
                      DataErrorTail);
        // The refused ok keeps the list in edit mode with its change pending.
        EXPECT_EQ(list.Janus->Mode(), 1);
        EXPECT_TRUE(list.Grid->DataChanged());
        EXPECT_EQ(list.Janus->Value(QStringLiteral("nazwa")).toString(), QStringLiteral("Beta 2"));
        // The other change is still in the table; nothing of the list's was written.
        EXPECT_EQ(Name(2), QStringLiteral("Beta X"));

        list.Janus->Command(QStringLiteral("cancel"));
        EXPECT_EQ(list.Janus->Mode(), 0);
        EXPECT_EQ(list.Janus->Workspace()->TransactionLevel(), 0);
        EXPECT_EQ(Name(2), QStringLiteral("Beta X"));
        list.Grid->SetRow(2);
        EXPECT_EQ(list.Janus->Value(QStringLiteral("nazwa")).toString(), QStringLiteral("Beta X"));
        EXPECT_EQ(list.Janus->Value(QStringLiteral("ilosc")).toDouble(), 7.0);
    }
}

TEST_F(JanusEditTest, TwoEmptyRequiredColumnsNameTheSecondAndMakeItCurrent) {
    List& list = Editable();
    // Column 1 is made current before ok, yet the error still moves the current column to kod.
    OkWithBothRequiredEmpty(list, 1);
    // After No the typed blanks are still pending, and the list stays in edit mode.
    EXPECT_TRUE(list.Grid->DataChanged());
    EXPECT_EQ(list.Janus->Mode(), 1);

    // Yes cancels the input (Esc to the grid); "ok" then ends the edit with nothing stored.
    ui->MsgBoxAnswers.push_back(forms::vbYes);
    list.Janus->Command(QStringLiteral("ok"));
    EXPECT_EQ(ui->Messages.size(), 2);
    EXPECT_FALSE(list.Grid->DataChanged());
    EXPECT_EQ(list.Janus->Mode(), 0);
    EXPECT_EQ(Name(2), QStringLiteral("Beta"));
    EXPECT_EQ(list.Janus->Workspace()->TransactionLevel(), 0);
}

// The columns are walked in their own order: moving "kod" to the front of the display changes
// neither the column named nor the one made current.
TEST_F(JanusEditTest, TheRequiredColumnsAreWalkedInColumnOrderNotDisplayOrder) {
    List& list = Editable();
    list.Grid->Columns().Item(QStringLiteral("kod")).SetColPosition(1);
    ASSERT_LT(list.Grid->Columns().Item(QStringLiteral("kod")).ColPosition(),
              list.Grid->Columns().Item(QStringLiteral("nazwa")).ColPosition());
    OkWithBothRequiredEmpty(list);
    // Yes cancels the input, so this ok ends the edit with nothing stored.
    ui->MsgBoxAnswers.push_back(forms::vbYes);
    list.Janus->Command(QStringLiteral("ok"));
    EXPECT_EQ(list.Janus->Mode(), 0);
}

TEST_F(JanusEditTest, ADataErrorWithoutPendingChangeShowsNothingAndLeavesTheResponse) {
    List& list = Editable();
    int response = 1;
    // With nothing changed, the error handler shows no message and leaves response as it was.
    Q_EMIT list.Grid->Error(3022, response);
    EXPECT_EQ(response, 1);
    EXPECT_TRUE(ui->Messages.isEmpty());

    // ErrorHandled set before an error makes that error pass silently once: no message, response
    // unchanged, and the flag is cleared, even with a change pending.
    list.Janus->ErrorHandled = true;
    list.Grid->SetRow(1);
    list.Grid->SetValue(QStringLiteral("nazwa"), QStringLiteral("x"));
    Q_EMIT list.Grid->Error(3022, response);
    EXPECT_EQ(response, 1);
    EXPECT_FALSE(list.Janus->ErrorHandled);
    EXPECT_TRUE(ui->Messages.isEmpty());
}

TEST_F(JanusEditTest, AListThatWritesItsRowsRunsItsOwnStatements) {
    // All cases share one recording connection, and each builds a new list on it.
    const auto [ws, recording] = RecordingConnection();
    struct Case {
        const char* what;
        int row; // 0: the new-row line
        const char* key;
        const char* nazwa;
        const char* ilosc;
        const char* data;
        const char* statement; // empty: refused, nothing run
    };
    // Expected statements: apostrophes are doubled; comma decimals such as 12,5 become 12.5; the
    // date becomes #2026-12-14 10:30:00#; a key that is empty or "0" is left out of the INSERT;
    // the memo uwagi is left out of each statement. A number cell holding text is refused before
    // any statement is built.
    const Case cases[] = {
        {"new, empty key", 0, nullptr, "O'Brien", "12,5", "14.12.2026 10:30",
         "INSERT INTO TESTY(nazwa,kod,ilosc,data) VALUES ( 'O''Brien','K',12.5,#2026-12-14 10:30:00#)"},
        {"new, key 0", 0, "0", "Delta", "7", nullptr,
         "INSERT INTO TESTY(nazwa,kod,ilosc) VALUES ( 'Delta','K',7)"},
        {"existing row", 2, nullptr, "Beta's", "2,25", nullptr,
         "UPDATE TESTY SET nazwa='Beta''s',kod='K',ilosc=2.25 WHERE test_id = 2"},
        {"text in a number", 2, nullptr, "Beta", "abc", nullptr, ""},
        {"typed SQL in a number", 2, nullptr, "Beta", "1; DELETE FROM TESTY", nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // true turns on ExecuteSQL for this list.
        List& list = Editable(Items, true);
        list.Janus->Command(QString::fromLatin1(c.row == 0 ? "new" : "edit"));
        // A row of 0 stands for the new-row line, reached after new; other rows are edited in
        // place.
        list.Grid->SetRow(c.row == 0 ? gridex::NewRowLine : c.row);
        if (c.key) Type(list, "test_id", QString::fromLatin1(c.key));
        Type(list, "nazwa", QString::fromUtf8(c.nazwa));
        Type(list, "kod", QStringLiteral("K"));
        Type(list, "ilosc", QString::fromLatin1(c.ilosc));
        if (c.data) Type(list, "data", QString::fromLatin1(c.data));
        Type(list, "uwagi", QStringLiteral("memo stays out"));
        // Statements and messages from building the list are dropped, so only those caused by ok
        // are compared.
        recording->Statements.clear();
        ui->Messages.clear();
        const int before = Count();
        const QString statement = QString::fromUtf8(c.statement);
        // Refused cases ask the data-error question, and No keeps the edit so that it can be
        // cancelled below.
        if (statement.isEmpty()) ui->MsgBoxAnswers.push_back(forms::vbNo);

        list.Janus->Command(QStringLiteral("ok"));

        if (statement.isEmpty()) {
            EXPECT_TRUE(recording->Statements.isEmpty());
            ASSERT_EQ(ui->Messages.size(), 1);
            EXPECT_EQ(ui->Messages[0].Text,
                      DataErrorHead + QStringLiteral("Niepoprawna wartość w komórce.") + DataErrorTail);
            EXPECT_EQ(list.Janus->Mode(), 1);
            EXPECT_TRUE(list.Grid->DataChanged());
            list.Janus->Command(QStringLiteral("cancel"));
            EXPECT_EQ(Count(), before);
        } else {
            // Exactly one statement, the expected one, reaches the connection, and no message is
            // shown.
            EXPECT_EQ(recording->Statements, QStringList{statement});
            EXPECT_TRUE(ui->Messages.isEmpty());
            EXPECT_EQ(list.Janus->Mode(), 0);
        }
        // Whether stored or cancelled, no transaction is left open.
        EXPECT_EQ(ws->TransactionLevel(), 0);
        lists_.clear();
    }
    // After all cases the committed values are read back: 12.5, the date, and "Beta's" on row 2.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ilosc FROM TESTY WHERE nazwa = 'O''Brien'")).toDouble(), 12.5);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT data FROM TESTY WHERE nazwa = 'O''Brien'")).toDateTime(),
              QDateTime(QDate(2026, 12, 14), QTime(10, 30)));
    EXPECT_EQ(Name(2), QStringLiteral("Beta's"));
}

TEST_F(JanusEditTest, AnotherWorkstationsLockEndsOkWithTheQuestionAndALaterOkStores) {
    // A short lock wait makes the blocked ok fail quickly; the old value is put back at the end.
    const int timeout = dao::SqliteConnection::LockTimeout();
    dao::SqliteConnection::SetLockTimeout(100);
    List& list = Editable();
    list.Grid->SetRow(2);
    list.Janus->Command(QStringLiteral("edit"));
    ASSERT_EQ(list.Janus->Mode(), 1);
    list.Grid->SetValue(QStringLiteral("nazwa"), QStringLiteral("Beta 2"));
    // The test's connection holds a write lock inside its own transaction, so the list cannot
    // write until the rollback.
    Workspace->BeginTrans();
    Execute(QStringLiteral("UPDATE TESTY SET ilosc = 9 WHERE test_id = 3"));
    ui->MsgBoxAnswers.push_back(forms::vbNo);

    list.Janus->Command(QStringLiteral("ok"));

    ASSERT_EQ(ui->Messages.size(), 1);
    // Only the start is checked; the engine's error follows "błąd ".
    EXPECT_TRUE(ui->Messages[0].Text.startsWith(DataErrorHead + QStringLiteral("błąd ")))
        << ui->Messages[0].Text.toStdString();
    EXPECT_EQ(list.Janus->Mode(), 1);
    EXPECT_EQ(list.Janus->Value(QStringLiteral("nazwa")).toString(), QStringLiteral("Beta 2"));

    Workspace->Rollback();
    // With the lock gone the same ok stores the row, and no new message appears.
    list.Janus->Command(QStringLiteral("ok"));
    EXPECT_EQ(list.Janus->Mode(), 0);
    EXPECT_EQ(Name(2), QStringLiteral("Beta 2"));
    EXPECT_EQ(ui->Messages.size(), 1);
    // Restores the lock wait for later tests.
    dao::SqliteConnection::SetLockTimeout(timeout);
}

TEST_F(JanusEditTest, OneListsOkOrCancelNeverEndsAnothersWork) {
    List& first = Editable(Items, false, QStringLiteral("jgFirst"));
    List& second = Editable(Items, false, QStringLiteral("jgSecond"));
    // Both lists share the common workspace, and with it one transaction.
    ASSERT_EQ(first.Janus->Workspace(), second.Janus->Workspace());
    first.Grid->SetRow(1);
    first.Janus->Command(QStringLiteral("edit"));
    first.Grid->SetValue(QStringLiteral("nazwa"), QStringLiteral("Alfa 2"));
    // Update stores the row inside the first list's open transaction.
    first.Grid->Update();
    ui->MsgBoxAnswers.push_back(forms::vbOK);

    // A second list may not start editing while the shared transaction belongs to the first; it is
    // told so and stays in browse mode.
    second.Janus->Command(QStringLiteral("edit"));

    ASSERT_EQ(ui->Messages.size(), 1);
    EXPECT_EQ(
        ui->Messages[0].Text,
        QStringLiteral("Na innej liście trwa edycja. Zapisz lub anuluj tamte zmiany i spróbuj ponownie."));
    EXPECT_EQ(second.Janus->Mode(), 0);
    second.Janus->Command(QStringLiteral("cancel")); // ends nothing of the first list
    EXPECT_EQ(first.Janus->Workspace()->TransactionLevel(), 1);
    // The first list's ok commits its own work.
    first.Janus->Command(QStringLiteral("ok"));
    EXPECT_EQ(Name(1), QStringLiteral("Alfa 2"));
    // Once the first list has committed, the second list can edit.
    second.Janus->Command(QStringLiteral("edit"));
    EXPECT_EQ(second.Janus->Mode(), 1);
    second.Janus->Command(QStringLiteral("cancel"));
    EXPECT_EQ(second.Janus->Workspace()->TransactionLevel(), 0);
}

TEST_F(JanusEditTest, AListClosedDuringAnEditRollsItsTransactionBack) {
    List& list = Editable();
    const dao::WorkspacePtr ws = list.Janus->Workspace();
    list.Grid->SetRow(1);
    list.Janus->Command(QStringLiteral("edit"));
    list.Grid->SetValue(QStringLiteral("nazwa"), QStringLiteral("Alfa 2"));
    list.Grid->Update();
    // Destroying the lists during an edit rolls back, so row 1 still reads Alfa.
    lists_.clear();
    EXPECT_EQ(ws->TransactionLevel(), 0);
    EXPECT_EQ(Name(1), QStringLiteral("Alfa"));
}

TEST_F(JanusEditTest, AFailedSwitchOfTheModeLeavesNoTransactionOpen) {
    List& list = Editable();
    // An exception thrown while switching to edit is reported with the routine's name as given,
    // the mode stays 0, and no transaction stays open.
    QObject::connect(list.Janus.get(), &CJanus::BeforeModeCahnged, [](qint32& mode) {
        if (mode == 1)
            throw vb::VbError(5, QStringLiteral("test"));
    });
    ui->MsgBoxAnswers.push_back(forms::vbOK);
    list.Janus->Command(QStringLiteral("edit"));
    EXPECT_EQ(list.Janus->Workspace()->TransactionLevel(), 0);
    EXPECT_EQ(list.Janus->Mode(), 0);
    ASSERT_EQ(ui->Messages.size(), 1);
    EXPECT_TRUE(ui->Messages[0].Text.contains(QStringLiteral("frmTest.jgTestJanus.Comamnd")))
        << ui->Messages[0].Text.toStdString();
}

TEST_F(JanusEditTest, WithTheRowLockAMoveDuringAnEditReturnsOnceToTheEditedRow) {
    List& list = Editable();
    // With row changes locked, moving off the edited row during an edit is undone.
    list.Janus->AllowEditRowColChange = false;
    list.Grid->SetRow(2);
    list.Janus->Command(QStringLiteral("edit"));
    int changes = 0;
    QObject::connect(list.Grid, &gridex::GridEX::RowColChange, [&] { ++changes; });
    list.Grid->SetRow(3);
    EXPECT_EQ(list.Grid->Row(), 2);
    EXPECT_EQ(changes, 2); // the move and the move back
    // The move back happens once, and the flag that guards it is cleared afterwards.
    EXPECT_FALSE(list.Janus->States().m_RestoringRow);
    list.Janus->Command(QStringLiteral("cancel"));
    // After cancel the lock no longer applies.
    list.Grid->SetRow(3);
    EXPECT_EQ(list.Grid->Row(), 3);
}

TEST_F(JanusEditTest, InMemoryRowsAreAddedDeletedAndCheckedForBlankRequiredCells) {
    List& list = NewList();
    for (const char* key : {"nazwa", "kod"})
        list.Grid->Columns().Add(QString::fromLatin1(key), gridex::jgexText, gridex::jgexEditTextBox,
                                 QString::fromLatin1(key));
    // For these columns a tag of "Required" marks the required one.
    list.Grid->Columns().Item(QStringLiteral("kod")).SetTag(QStringLiteral("Required"));
    // The fifth argument true makes the manager hold the rows itself in Rows, filled from the
    // record source by Refresh.
    list.Janus->Init(list.Grid, nullptr, QString(), false, true);
    list.Janus->SetRecordSource(QStringLiteral("SELECT nazwa, kod FROM TESTY ORDER BY test_id"));
    list.Janus->Refresh();
    ASSERT_EQ(list.Janus->Rows.Count(), 3);

    // The new row's values are given by 1-based column position.
    gridex::GridEXRowValues added(2);
    added.SetValue(1, QStringLiteral("Delta"));
    added.SetValue(2, QString());
    // An unbound add appends a row; the empty string given for kod is stored as an empty variant.
    Q_EMIT list.Grid->UnboundAddNew(QByteArray(), added);
    ASSERT_EQ(list.Janus->Rows.Count(), 4);
    EXPECT_EQ(list.Janus->Rows.Item(4)->Fields[QStringLiteral("nazwa")]->Value,
              QVariant(QStringLiteral("Delta")));
    EXPECT_FALSE(list.Janus->Rows.Item(4)->Fields[QStringLiteral("kod")]->Value.isValid());
    // Deleting position 1 removes Alfa, so Beta becomes the first row.
    Q_EMIT list.Grid->UnboundDelete(1, QByteArray());
    ASSERT_EQ(list.Janus->Rows.Count(), 3);
    EXPECT_EQ(list.Janus->Rows.Item(1)->Fields[QStringLiteral("nazwa")]->Value,
              QVariant(QStringLiteral("Beta")));

    list.Grid->SetRow(1);
    struct Case {
        QVariant kod;
        bool refused;
    };
    // Only whitespace counts as blank: two spaces are refused, while an empty variant and "X"
    // pass.
    for (const Case& c :
         {Case{QStringLiteral("  "), true}, Case{QVariant(), false}, Case{QStringLiteral("X"), false}}) {
        ui->Messages.clear();
        list.Grid->SetValue(QStringLiteral("kod"), c.kod);
        // The refusal shows a message, so an OK answer is queued for it.
        if (c.refused) ui->MsgBoxAnswers.push_back(forms::vbOK);
        bool cancel = false;
        Q_EMIT list.Grid->BeforeUpdate(cancel);
        EXPECT_EQ(cancel, c.refused);
        if (c.refused) {
            ASSERT_EQ(ui->Messages.size(), 1);
            EXPECT_EQ(ui->Messages[0].Text, QStringLiteral("Wartość w polu 'kod' jest wymagana !"));
            EXPECT_EQ(ui->Messages[0].Style, forms::vbExclamation);
        } else {
            EXPECT_TRUE(ui->Messages.isEmpty());
        }
    }
}

TEST_F(JanusEditTest, AShiftResizeChangesOneRowWhoseHeightSurvivesScrollingButNotARefresh) {
    List& list = Editable();
    list.Window->show();
    // The grid's normal row height, taken before any change.
    const int standard = list.Grid->RowHeight();
    const QRect second = list.Grid->Table().visualRect(list.Grid->Model().index(1, 0));
    const QPoint at = list.Grid->Table().viewport()->mapTo(list.Grid, second.center());
    // Mouse down on the second row (model index 1) sets the row the resize applies to, and holding
    // Shift makes it a resize of that row alone.
    Q_EMIT list.Grid->MouseDown(1, 0, at.x(), at.y());
    QTest::keyPress(&list.Grid->Table(), Qt::Key_Shift, Qt::ShiftModifier);
    ASSERT_TRUE(QApplication::keyboardModifiers() & Qt::ShiftModifier);
    bool cancel = false;
    Q_EMIT list.Grid->RowHeightChange(standard + 20, cancel);
    QTest::keyRelease(&list.Grid->Table(), Qt::Key_Shift);

    // The grid's own resize of all rows is cancelled; only row 2 grows by 20, and the manager
    // stores that height under the key "2:".
    EXPECT_TRUE(cancel);
    EXPECT_EQ(list.Grid->GetRowData(2).RowHeight(), standard + 20);
    EXPECT_EQ(list.Grid->GetRowData(1).RowHeight(), standard);
    ASSERT_EQ(list.Janus->RowHeights().Count(), 1);
    EXPECT_EQ(list.Janus->RowHeights().Item(QStringLiteral("2:"))->Value, QString::number(standard + 20));
    // A row offered again for showing gets its remembered height.
    list.Grid->GetRowData(2).SetRowHeight(standard);
    gridex::GridEXRowData row = list.Grid->GetRowData(2);
    // RowFormat applies the stored height again to a row being shown.
    Q_EMIT list.Grid->RowFormat(row);
    EXPECT_EQ(list.Grid->GetRowData(2).RowHeight(), standard + 20);

    // Refresh forgets the stored heights.
    list.Janus->Refresh();
    EXPECT_EQ(list.Janus->RowHeights().Count(), 0);
}

TEST_F(JanusEditTest, FilterSwitchesTheRowAndTheButtonOnAndOff) {
    List& list = Editable();
    QAction* button = list.Janus->ToolbarButton(QStringLiteral("filter"));
    list.Janus->Command(QStringLiteral("filter"));
    EXPECT_EQ(list.Janus->FilterMode(), 1);
    EXPECT_TRUE(button->isChecked());
    list.Janus->Command(QStringLiteral("filter"));
    EXPECT_EQ(list.Janus->FilterMode(), 0);
    EXPECT_FALSE(button->isChecked());
    // From the button's own click its state has already changed.
    list.Janus->Command(QStringLiteral("filter"), true);
    EXPECT_EQ(list.Janus->FilterMode(), 1);
    EXPECT_FALSE(button->isChecked());
}

TEST_F(JanusEditTest, AnOwnersUpdateCancelPreventsEveryCheckAndStatement) {
    const auto [ws, recording] = RecordingConnection();
    List& list = Editable(Items, true);
    // Cancel from BeforeUpdate stops ok before the bad number is checked or any statement is
    // built, so no message is shown and edit mode stays.
    QObject::connect(list.Janus.get(), &CJanus::BeforeUpdate, [](bool& cancel) { cancel = true; });
    list.Janus->Command(QStringLiteral("edit"));
    list.Grid->SetRow(1);
    Type(list, "ilosc", QStringLiteral("abc"));
    list.Janus->Command(QStringLiteral("ok"));
    EXPECT_TRUE(recording->Statements.isEmpty());
    EXPECT_TRUE(ui->Messages.isEmpty());
    EXPECT_EQ(list.Janus->Mode(), 1);
    list.Janus->Command(QStringLiteral("cancel"));
}

TEST_F(JanusEditTest, ADetailRowCarriesTheMasterKeyWhenStored) {
    QWidget master;
    // MasterForm gives a navigator form on the master window; its Data holds the master row.
    navigator::XForm* form = MasterForm(master);
    navigator::Data* data = form->Data();
    List& list = NewList();
    // klient_id is the column that links detail rows to the master row.
    list.Janus->Init(list.Grid, form, QStringLiteral("klient_id"));
    list.Janus->SetRecordSource(QStringLiteral("SELECT merwast_id, numer, klient_id FROM MERWASTY"));
    // The master row's key is 5.
    data->SetRecordSource(QStringLiteral("SELECT 5 AS klient_id FROM STALE"));
    data->Refresh();
    ASSERT_GE(list.Grid->RowCount(), 1);
    list.Grid->SetRow(1);
    // A different value is typed into the link column.
    list.Grid->SetValue(QStringLiteral("klient_id"), 1);

    bool cancel = false;
    // Before storing, the manager writes the master's key into the link column, so 1 becomes 5 and
    // the update goes ahead.
    Q_EMIT list.Grid->BeforeUpdate(cancel);

    EXPECT_FALSE(cancel);
    EXPECT_EQ(list.Janus->Value(QStringLiteral("klient_id")).toInt(), 5);
}
