// A criterion of a list's filter row: its column's type from the list, its value list from the
// grid, the events around it and its failures.

#include "grid/JanusFixture.h"

#include "filters/CJanusFilterControl.h"
#include "filters/dlgJanusSelect.h"
#include "filters/dlgJanusSelectDate.h"
#include "frame/ProgramClock.h"

#include <QLineEdit>

namespace {

// TEST_KRYT: nazwa text, ilosc number, aktywny yes/no, data date, kod with the value list
// 1 Zimowe, 2 Letnie; matching type 1; today Sunday 13 December 2026.
class FilterControlTest : public JanusTest {
protected:
    // The fixed clock puts "today" on Sunday the 13th, so the date words resolve to fixed days.
    // The six rows each target a case: an apostrophe (2), brackets and a hash (3), a percent sign
    // and a date that holds only the time 12:30 (4), an underscore and a null amount (5), and
    // "tak" stored as text with a null date (6).
    void SetUp() override {
        JanusTest::SetUp();
        MainModule::DefMatchingType = 1;
        ProgramClock::Set(QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
        Execute(QStringLiteral("CREATE TABLE TEST_KRYT (id LONG PRIMARY KEY, nazwa TEXT(40), ilosc DOUBLE, "
                               "aktywny BIT, data DATETIME, kod LONG)"));
        // A yes/no value of -1 is true and 0 is false. Row 3's null aktywny must still count as
        // "nie".
        const char* rows[] = {
            "1, 'abc', 12.5, -1, #2026-12-13#, 1",      "2, 'O''Brien', 3, 0, #2026-12-07#, 2",
            "3, 'a[1]#', 20, Null, #2026-11-30#, 1",    "4, '50%', 7, -1, #1899-12-30 12:30:00#, 2",
            "5, 'a_b', Null, 0, #2026-12-01 08:00:00#, 1", "6, 'tak', 12.4, -1, Null, 2",
        };
        for (const char* r : rows)
            Execute(QStringLiteral("INSERT INTO TEST_KRYT (id, nazwa, ilosc, aktywny, data, kod) VALUES (") +
                    QString::fromUtf8(r) + u')');
    }
    void TearDown() override {
        // The clock is reset so that later tests see real time again.
        ProgramClock::Reset();
        JanusTest::TearDown();
    }

    // Every grid column is added with the text kind, so a criterion cannot take its type from the
    // grid column. Only the recordset's fields can tell the number, yes/no and date columns apart.
    // The record source is set before Refresh, which runs it.
    List& KrytList(const QString& source = QStringLiteral("SELECT * FROM TEST_KRYT ORDER BY id")) {
        List& list = NewList();
        for (const char* key : {"nazwa", "ilosc", "aktywny", "data", "kod"}) {
            const QString k = QString::fromLatin1(key);
            list.Grid->Columns().Add(k, gridex::jgexText, gridex::jgexEditTextBox, k).SetDataField(k);
        }
        gridex::GridEXColumn& kod = list.Grid->Columns().Item(QStringLiteral("kod"));
        // Only kod gets a value list. Its labels map typed text to the stored values 1 and 2.
        kod.SetHasValueList(true);
        kod.ValueList().Add(1, QStringLiteral("Zimowe"));
        kod.ValueList().Add(2, QStringLiteral("Letnie"));
        list.Janus->Init(list.Grid, nullptr, QString(), true);
        list.Janus->SetRecordSource(source);
        list.Janus->Refresh();
        return list;
    }

    // A criterion is looked up by the key given to Columns().Add. The pointer from Item is
    // dereferenced without a check.
    static CJanusFilterControl& Criterion(List& list, const char* column) {
        return *list.Janus->colFilterControls.Item(QString::fromLatin1(column));
    }

    // The id list is ascending and comma-joined. It is an empty string when no row matches, and
    // several cases expect exactly that.
    QString Ids(const QString& condition) const {
        auto rs = Database->OpenRecordset(QStringLiteral("SELECT id FROM TEST_KRYT WHERE ") + condition +
                                              QStringLiteral(" ORDER BY id"),
                                          dao::dbOpenSnapshot);
        QStringList ids;
        for (; !rs->EOF_(); rs->MoveNext())
            ids << rs->Fields(0).Value().toString();
        return ids.join(u',');
    }
};

} // namespace

// Each case types into one criterion, reads that criterion's own condition, and, when ids are
// given, runs the condition against TEST_KRYT directly rather than through the grid. Examples:
// "<>abc" keeps its stars, so no name equals that text and all six rows pass. ">=12,5" turns the
// decimal comma into a point and finds rows 1 (12.5) and 3 (20), leaving out row 6 (12.4) and row
// 5 (null). "zimowe" misses the case-sensitive label "Zimowe" and gives no condition.
TEST_F(FilterControlTest, EachColumnKindGivesItsConditionAndFindsItsRows) {
    struct Case {
        const char* column;
        const char* typed;
        const char* condition;
        const char* ids; // nullptr: the condition is not run
    };
    const Case cases[] = {
        {"nazwa", "abc", "nazwa like '*abc*'", "1"},
        {"nazwa", "abc*", "nazwa like 'abc*'", "1"},
        {"nazwa", "=abc", "nazwa like '*abc*'", "1"},
        {"nazwa", "<>abc", "nazwa <> '*abc*'", "1,2,3,4,5,6"},
        {"nazwa", "O'Brien", "nazwa like '*O''Brien*'", "2"},
        {"nazwa", "a[1]#", "nazwa like '*a[[]1][#]*'", "3"},
        {"nazwa", "tak", "nazwa like '*tak*'", "6"},
        {"nazwa", "50%", "nazwa like '*50%*'", "4"},
        {"nazwa", "a_b", "nazwa like '*a_b*'", "5"},
        {"nazwa", "'; DROP TABLE KLIENCI; --", "nazwa like '*''; DROP TABLE KLIENCI; --*'", ""},
        {"ilosc", ">=12,5", "ilosc >= 12.5", "1,3"},
        {"ilosc", "<x", "ilosc < 'x'", nullptr},
        {"ilosc", "'; DROP TABLE KLIENCI; --", "ilosc = '''; DROP TABLE KLIENCI; --'", nullptr},
        {"ilosc", "1e9", "ilosc = '1e9'", nullptr},
        {"ilosc", "12 345", "ilosc = '12 345'", nullptr},
        {"ilosc", "(5)", "ilosc = '(5)'", nullptr},
        {"aktywny", "TAK", "aktywny <> 0", "1,4,6"},
        {"aktywny", "nie", " ( aktywny = 0 or aktywny IS NULL ) ", "2,3,5"},
        {"kod", "Zimowe", "kod = 1", "1,3,5"},
        {"kod", "zimowe", "", nullptr},
        {"data", "dziś", "data = #2026-12-13#", "1"},
        {"data", "Tydzień", "data >= #2026-12-07# AND data <= #2026-12-13#", "1,2"},
        {"data", ">2026-12-01", "data > #2026-12-01#", "1,2,5"},
        {"data", "12:30", "data = #12:30#", "4"},
        {"data", "8", "data = #08:00#", nullptr},
        {"data", "24", "data = '24'", nullptr},
        {"data", "od 2026-12-01 do 2026-12-13", "data >= #2026-12-01# AND data <= #2026-12-13#", "1,2,5"},
        {"data", "od 8 do 16", "data >= #08:00# AND data <= #16:00#", nullptr},
        {"data", "do 2026-11-30", "data <= #2026-11-30#", "3,4"},
        {"nazwa", "", "", nullptr},
        {"nazwa", "   ", "", nullptr},
    };
    // The client count is taken before any typed text is used, so the check at the end shows that
    // the text holding a statement never ran as one.
    const int clients = Scalar(QStringLiteral("SELECT COUNT(*) FROM KLIENCI")).toInt();
    List& list = KrytList();
    for (const Case& c : cases) {
        // The trace names the column and the typed text, because several cases share a column and
        // a failure would otherwise not say which one.
        SCOPED_TRACE(std::string(c.column) + " " + c.typed);
        CJanusFilterControl& criterion = Criterion(list, c.column);
        criterion.SetValue(QString::fromUtf8(c.typed));
        const QString condition = criterion.MakeWhere();
        // Both sides are compared as std::string so that a failing case prints both conditions
        // readably.
        EXPECT_EQ(condition.toStdString(), std::string(c.condition));
        if (c.ids) {
            EXPECT_EQ(Ids(condition).toStdString(), std::string(c.ids));
        }
        // The box is cleared after each case, so text left from one case on a column does not join
        // the next case on the same column.
        criterion.SetValue(QString());
    }
    // No case, including the ones whose condition is not run, may raise a message box.
    EXPECT_TRUE(ui->Messages.isEmpty());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM KLIENCI")).toInt(), clients);
}

// The clock is moved to mid-January before the list is built, so "miesiąc poprzedni" has to step
// back across the year into December of the year before.
TEST_F(FilterControlTest, LastMonthInJanuaryIsDecember) {
    ProgramClock::Set(QDateTime(QDate(2027, 1, 15), QTime(9, 0)));
    List& list = KrytList();
    Criterion(list, "data").SetValue(QStringLiteral("miesiąc poprzedni"));
    // This goes through the list's MakeWhere, not only the criterion's, to show that the whole
    // condition is the single date range.
    EXPECT_EQ(list.Janus->MakeWhere().toStdString(), "data >= #2026-12-01# AND data <= #2026-12-31#");
}

TEST_F(FilterControlTest, AValueListItemNotFoundEmptiesTheBox) {
    List& list = KrytList();
    Criterion(list, "kod").SetValue(QStringLiteral("zimowe"));
    // A value-list label that matches nothing adds no condition. It also clears the box so the
    // user sees the text was refused.
    EXPECT_EQ(list.Janus->MakeWhere(), QString());
    EXPECT_EQ(Criterion(list, "kod").txtFilter()->text(), QString());
}

TEST_F(FilterControlTest, AListWithoutRecordsetLearnsTheTypesFromAProbe) {
    // In-memory rows bind no recordset: the column types come from the record source cut before
    // its condition or order, with a condition that selects nothing.
    for (const QString& source :
         {QStringLiteral("SELECT * FROM V_MERWASTY_LISTA"), QStringLiteral("SELECT * FROM V_MERWASTY_LISTA ORDER BY numer"),
          QStringLiteral("SELECT * FROM V_MERWASTY_LISTA WHERE isnull(odbior_data)")}) {
        SCOPED_TRACE(source.toStdString());
        List& list = NewList();
        for (const char* key : {"merwast_id", "nip_nazwa", "przyjecie_data"}) {
            const QString k = QString::fromLatin1(key);
            list.Grid->Columns().Add(k, gridex::jgexText, gridex::jgexEditTextBox, k).SetDataField(k);
        }
        list.Janus->Init(list.Grid, nullptr, QString(), true, true);
        list.Janus->SetRecordSource(source);
        // This asserts that there is no recordset, so the types used below can only come from the
        // probe. The text condition uses like and the date condition uses a # literal in all three
        // sources.
        ASSERT_EQ(list.Janus->Recordset(), nullptr);
        Criterion(list, "nip_nazwa").SetValue(QStringLiteral("Kowal"));
        Criterion(list, "przyjecie_data").SetValue(QStringLiteral("dziś"));
        EXPECT_EQ(list.Janus->MakeWhere().toStdString(),
                  "nip_nazwa like '*Kowal*' AND przyjecie_data = #2026-12-13#");
    }
}

// nip_nazwa is a computed text column of the deposit view. Filtering it by a client's NIP must
// yield a like condition that the view runs without an error box. The row count must then equal
// that client's deposit count in MERWASTY.
TEST_F(FilterControlTest, AComputedTextColumnOfTheDepositListFiltersWithLike) {
    List& list = NewList();
    list.Grid->Columns().Add(QStringLiteral("nip_nazwa"), gridex::jgexText, gridex::jgexEditTextBox,
                             QStringLiteral("nip_nazwa")).SetDataField(QStringLiteral("nip_nazwa"));
    list.Janus->Init(list.Grid, nullptr, QString(), true);
    list.Janus->SetRecordSource(QStringLiteral("SELECT * FROM V_MERWASTY_LISTA"));
    list.Janus->Refresh();
    const QString nip = Scalar(QStringLiteral("SELECT NIP FROM KLIENCI WHERE klient_id = 1")).toString();
    Criterion(list, "nip_nazwa").SetValue(nip);
    EXPECT_EQ(list.Janus->MakeWhere(), QStringLiteral("nip_nazwa like '*") + nip + QStringLiteral("*'"));
    // The refresh after MakeWhere is what applies the condition to the grid.
    list.Janus->Refresh();
    EXPECT_TRUE(ui->Messages.isEmpty());
    EXPECT_EQ(list.Grid->RowCount(),
              Scalar(QStringLiteral("SELECT COUNT(*) FROM MERWASTY WHERE klient_id = 1")).toInt());
}

// "od 25" names an hour past 23 and "8,5" is not an hour. Each raises one error box, and only the
// date criterion drops out, so the nazwa condition still stands alone.
TEST_F(FilterControlTest, ABadHourShowsTheErrorBoxAndAddsNoCondition) {
    List& list = KrytList();
    for (const char* typed : {"od 25", "8,5"}) {
        SCOPED_TRACE(typed);
        // The messages are cleared on each pass, so the size check counts only this pass's box.
        ui->Messages.clear();
        Criterion(list, "data").SetValue(QString::fromUtf8(typed));
        Criterion(list, "nazwa").SetValue(QStringLiteral("abc"));
        EXPECT_EQ(list.Janus->MakeWhere().toStdString(), "nazwa like '*abc*'");
        ASSERT_EQ(ui->Messages.size(), 1);
        EXPECT_TRUE(ui->Messages[0].Text.startsWith(QStringLiteral("Wystąpił nieoczekiwany błąd w module : jgTest.MakeWhere")));
        // The test expects the error number 13 in the box's description.
        EXPECT_TRUE(ui->Messages[0].Text.contains(QStringLiteral("Opis błędu : 13,")));
    }
}

TEST_F(FilterControlTest, TheEventsMayChangeTheCriterionAndTheCondition) {
    List& list = KrytList();
    QStringList after;
    // Both handlers use DirectConnection so they run inside MakeWhere. Their changes to the
    // referenced column, value and where strings are then seen before MakeWhere goes on.
    QObject::connect(list.Janus.get(), &CJanus::BeforeMakeWhere, list.Janus.get(), [](QString& column, QString& value) {
        if (column == QLatin1String("ilosc"))
            value = QStringLiteral(">=12,5");
    }, Qt::DirectConnection);
    QObject::connect(list.Janus.get(), &CJanus::AfterMakeWhere, list.Janus.get(), [&](QString& column, QString& where) {
        after << column;
        if (column == QLatin1String("kod"))
            where = QStringLiteral("kod IN (1, 2)");
    }, Qt::DirectConnection);
    Criterion(list, "ilosc").SetValue(QStringLiteral("1"));
    // The value 1 typed into ilosc is replaced by ">=12,5" before the condition is built. The
    // handler swaps kod's empty condition for its own, and both parts are joined with AND.
    EXPECT_EQ(list.Janus->MakeWhere().toStdString(), "ilosc >= 12.5 AND kod IN (1, 2)");
    EXPECT_EQ(Criterion(list, "ilosc").txtFilter()->text(), QStringLiteral(">=12,5")); // written back
    // AfterMakeWhere fires once for every column in grid order, including columns whose criterion
    // is empty.
    EXPECT_EQ(after, (QStringList{"nazwa", "ilosc", "aktywny", "data", "kod"})); // empty criteria too
}

// A handler that empties a date criterion gets the plain comparison, which no stored date meets;
// a box of blanks gives no condition and raises no BeforeMakeWhere.
TEST_F(FilterControlTest, ADateCriterionEmptiedByAHandlerIsComparedAsText) {
    List& list = KrytList();
    QStringList before;
    QObject::connect(list.Janus.get(), &CJanus::BeforeMakeWhere, list.Janus.get(), [&](QString& column, QString& value) {
        before << column;
        if (column == QLatin1String("data"))
            value.clear();
    }, Qt::DirectConnection);
    Criterion(list, "data").SetValue(QStringLiteral("dziś"));
    // A box holding only blanks counts as empty, so it raises no BeforeMakeWhere, as the before
    // list checks.
    Criterion(list, "nazwa").SetValue(QStringLiteral("   "));
    const QString where = list.Janus->MakeWhere();
    EXPECT_EQ(where.toStdString(), "data = ''");
    EXPECT_EQ(before, QStringList{QStringLiteral("data")});
    EXPECT_TRUE(Criterion(list, "data").txtFilter()->text().isEmpty()); // written back
    // "data = ''" matches no stored date, so the condition selects no rows.
    EXPECT_EQ(Ids(where), QString());
}

TEST_F(FilterControlTest, TheButtonOpensThePickerOfTheColumnAndAppliesItsChoice) {
    List& list = KrytList();
    list.Grid->Columns().Item(QStringLiteral("data")).SetCaption(QStringLiteral("data wyst."));
    QStringList opened;
    QList<QWidget*> owners;
    QStringList captions; // the date picker names its boxes by the column's caption
    // Each call builds a handler for one dialog, and ui->DialogHandlers uses them in the order
    // they were pushed: date, text, then date again. The handler records the dialog's name, its
    // owner and the date picker's caption. It writes the choice into whichever picker kind it got
    // and accepts.
    auto choose = [&](const char* choice) {
        return [&opened, &owners, &captions, choice](QDialog& dialog) {
            opened << dialog.objectName();
            owners << (dialog.isWindow() ? dialog.parentWidget() : nullptr);
            if (auto* date = qobject_cast<dlgJanusSelectDate*>(&dialog)) {
                captions << date->strCaption;
                date->Value = QString::fromUtf8(choice);
            }
            else if (auto* text = qobject_cast<dlgJanusSelect*>(&dialog))
                text->Value = QString::fromUtf8(choice);
            return int(QDialog::Accepted);
        };
    };
    ui->DialogHandlers.push_back(choose("dziś"));
    ui->DialogHandlers.push_back(choose("*O'B*"));
    ui->DialogHandlers.push_back(choose("ALL"));
    Criterion(list, "data").cmdFilter_Click();
    EXPECT_EQ(Criterion(list, "data").Value().toString(), QStringLiteral("dziś"));
    Criterion(list, "nazwa").cmdFilter_Click();
    EXPECT_EQ(Criterion(list, "nazwa").Value().toString(), QStringLiteral("*O'B*"));
    // After two choices both criteria hold. The row dated today (id 1) does not contain "O'B", so
    // no row remains.
    EXPECT_EQ(list.Grid->RowCount(), 0); // today's row is not O'Brien's
    // The "ALL" choice empties the date criterion. Only the name criterion is left, and it finds
    // row 2.
    Criterion(list, "data").cmdFilter_Click();
    EXPECT_TRUE(Criterion(list, "data").Value().toString().isEmpty());
    EXPECT_EQ(list.Grid->RowCount(), 1);
    EXPECT_EQ(opened, (QStringList{QStringLiteral("dlgJanusSelectDate"), QStringLiteral("dlgJanusSelect"),
                                   QStringLiteral("dlgJanusSelectDate")}));
    // Only the two date pickers add a caption, so the list has two entries even though three
    // pickers opened.
    EXPECT_EQ(captions, QStringList(2, QStringLiteral("data wyst.")));
    // Each picker is a window of its own owned by the list's window, so it has no task-bar entry.
    EXPECT_EQ(owners, QList<QWidget*>(3, list.Window.get()));
}

// Every picker here is cancelled. Cancelling leaves the box's text as it was.
TEST_F(FilterControlTest, CancelWritesTheTextBackAndATimeColumnTakesTheTextPicker) {
    List& list = KrytList();
    int refreshed = 0;
    // The counter is connected before anything is typed, so it counts every refresh from the
    // SetValue on.
    QObject::connect(list.Janus.get(), &CJanus::AfterRefresh, [&] { ++refreshed; });
    QStringList opened;
    auto cancel = [&opened](QDialog& dialog) {
        opened << dialog.objectName();
        return int(QDialog::Rejected);
    };
    ui->DialogHandlers.push_back(cancel);
    ui->DialogHandlers.push_back(cancel);
    ui->DialogHandlers.push_back(cancel);
    Criterion(list, "nazwa").SetValue(QStringLiteral("*abc*"));
    Criterion(list, "nazwa").cmdFilter_Click();
    EXPECT_EQ(Criterion(list, "nazwa").Value().toString(), QStringLiteral("*abc*"));
    // One refresh in all comes from setting "*abc*" and the cancelled picker together. The grid
    // keeps the single row the text matches.
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(list.Grid->RowCount(), 1);
    // The number column still opens the text picker, as the opened list shows, but cancelling over
    // an empty box triggers no refresh.
    Criterion(list, "ilosc").cmdFilter_Click(); // over an empty box nothing happens
    EXPECT_EQ(refreshed, 1);
    // A date column shown as a time of day is filtered by text.
    list.Grid->Columns().Item(QStringLiteral("data")).SetFormat(QStringLiteral("Long Time"));
    Criterion(list, "data").cmdFilter_Click();
    EXPECT_EQ(opened, (QStringList{QStringLiteral("dlgJanusSelect"), QStringLiteral("dlgJanusSelect"),
                                   QStringLiteral("dlgJanusSelect")}));
}
