/*
 * Runs the version upgrade in modAktualizacje::CheckDBVersion on databases built at older versions
 * and checks what it leaves behind. ScopedScriptedUi records the messages the upgrade shows, so
 * the tests can read their text and style. One test compares a database upgraded from 1.0 with one
 * built fresh at 1.46, down to every schema entry and row. Another checks the rows the steps fill
 * in, and the last checks that a failing step stops the upgrade while earlier steps are kept.
 */
#include <gtest/gtest.h>


#include "SchemaFixture.h"
#include "schema/StoredQueries.h"
#include "support/ScriptedUiSeam.h"

TEST(Upgrade, DatabaseAtOneZeroEndsLikeAFreshlyCreatedOne) {
    ScopedScriptedUi ui;
    SchemaFixture old(100);
    // The version is stored as text with a comma: 100 reads back as 1,0.
    EXPECT_EQ(old.StoredVersion(), QStringLiteral("1,0"));
    // False here means an upgrade was done and the program has to restart, as the message says; it
    // does not mean failure.
    EXPECT_FALSE(modAktualizacje::CheckDBVersion(old.Database, old.Workspace));
    ASSERT_EQ(ui->Texts(), QStringList{QStringLiteral("Program wykonał aktualizację bazy do wersji: 1,46\r\n\r\n"
                                                      "Uruchom program ponownie")});
    EXPECT_EQ(ui->Messages[0].Style, 48);
    // Level 0 shows that no transaction is left open after the steps.
    EXPECT_EQ(old.Workspace->TransactionLevel(), 0);
    EXPECT_EQ(old.StoredVersion(), QStringLiteral("1,46"));

    // Built in the same folder and workspace, so the two files differ only in how they reached
    // 1.46.
    const dao::DatabasePtr fresh = old.Create(QStringLiteral("nowa.mdb"), 146);
    const QStringList upgraded = SchemaFixture::Dump(old.Database->Handle());
    // Equal dumps mean the steps, in order, give the same tables, indexes, queries and rows, the
    // layer's catalog included, as building 1.46 directly.
    EXPECT_EQ(upgraded, SchemaFixture::Dump(fresh->Handle()));
    // Query texts are stored verbatim.
    const QString all = upgraded.join(QLatin1Char('\n'));
    for (const auto& [name, text] : StoredQueries::All())
        EXPECT_TRUE(all.contains(text)) << name.toStdString();

    // The next start finds equal versions.
    EXPECT_TRUE(modAktualizacje::CheckDBVersion(old.Database, old.Workspace));
    // No further message: equal versions return true silently.
    EXPECT_EQ(ui->Messages.size(), 1);
}

TEST(Upgrade, StepsFillRowsAsTheyShould) {
    ScopedScriptedUi ui;
    SchemaFixture f(121);
    auto& db = *f.Database;
    db.Execute(QStringLiteral("INSERT INTO PRACOWNICY (pracownk_id, dane, haslo) VALUES (7, 'Nowak', 'stare')"), 128);
    db.Execute(QStringLiteral("INSERT INTO KLIENCI (klient_id, nazwa) VALUES (5, 'A')"), 128);
    db.Execute(QStringLiteral("INSERT INTO KLIENCI (klient_id, nazwa) VALUES (9, 'B')"), 128);
    db.Execute(QStringLiteral("INSERT INTO SAMOCHODY_MODELE (samochod_model_id, nazwa) VALUES (1, 'M')"), 128);
    // Client 9: the earliest deposit names nobody, the second one names Nowak.
    db.Execute(QStringLiteral("INSERT INTO MERWASTY (merwast_id, klient_id, samochod_model_id, przyjecie_pracownik) "
                              "VALUES (1, 9, 1, 'Ktoś')"),
               128);
    db.Execute(QStringLiteral("INSERT INTO MERWASTY (merwast_id, klient_id, samochod_model_id, przyjecie_pracownik) "
                              "VALUES (2, 9, 1, 'Nowak')"),
               128);
    // The inserted rows go through every step from 1.21 to 1.46.
    EXPECT_FALSE(modAktualizacje::CheckDBVersion(f.Database, f.Workspace));
    EXPECT_EQ(f.StoredVersion(), QStringLiteral("1,46"));

    // Client numbers are handed out in klient_id order as five digits with leading zeros: 5 gets
    // 00001 and 9 gets 00002.
    EXPECT_EQ(f.Scalar(QStringLiteral("SELECT numer FROM KLIENCI WHERE klient_id = 5")), QStringLiteral("00001"));
    EXPECT_EQ(f.Scalar(QStringLiteral("SELECT numer FROM KLIENCI WHERE klient_id = 9")), QStringLiteral("00002"));
    EXPECT_TRUE(f.Scalar(QStringLiteral("SELECT pracownik_id FROM KLIENCI WHERE klient_id = 5")).isNull());
    // Client 9 gets employee 7 through the deposit naming Nowak; client 5 has no deposit and keeps
    // Null.
    EXPECT_EQ(f.Scalar(QStringLiteral("SELECT pracownik_id FROM KLIENCI WHERE klient_id = 9")).toInt(), 7);
    EXPECT_EQ(f.Scalar(QStringLiteral("SELECT dane FROM PRACOWNICY WHERE pracownik_id = 7")), QStringLiteral("Nowak"));
    // The old password is cleared to '' and the employee is given four rights, each set to 1.
    EXPECT_EQ(f.Scalar(QStringLiteral("SELECT haslo FROM PRACOWNICY WHERE pracownik_id = 7")), QStringLiteral(""));
    EXPECT_EQ(f.Scalar(QStringLiteral("SELECT Count(*) FROM PRAWA WHERE pracownik_id = 7 AND wartosc = 1")).toInt(), 4);
    EXPECT_EQ(f.Scalar(QStringLiteral("SELECT nazwa FROM RAP_WYDRUKI_RAPORTOW WHERE raport_id = 1 AND wydruk_nr = 2")),
              QStringLiteral("etykieta - mała"));
    EXPECT_EQ(f.Scalar(QStringLiteral("SELECT nazwa FROM RAP_WYDRUKI_RAPORTOW WHERE raport_id = 1 AND wydruk_nr = 6")),
              QStringLiteral("etykieta - 4 na A4"));
    EXPECT_EQ(f.Scalar(QStringLiteral("SELECT stanowisko_nazwa FROM STANOWISKA WHERE stanowisko_id = 1")),
              QStringLiteral("Stanowisko 1"));
    EXPECT_EQ(f.Scalar(QStringLiteral("SELECT uwagi FROM TERMINY WHERE data = #2014-05-01#")),
              QStringLiteral("Przykładowy termin"));
    EXPECT_EQ(f.Scalar(QStringLiteral("SELECT wizyta_dlugosc FROM FIRMA")).toInt(), 15);
    EXPECT_EQ(f.Scalar(QStringLiteral("SELECT def_kopia_umowy FROM FIRMA")).toInt(), 0);
    EXPECT_TRUE(f.Scalar(QStringLiteral("SELECT def_etykieta FROM FIRMA")).isNull());
    EXPECT_EQ(f.Scalar(QStringLiteral("SELECT szablon_numerowania_k FROM FIRMA")), QStringLiteral("NNNNN"));
}

TEST(Upgrade, FailingStepLeavesTheVersionAndNothingOfTheStep) {
    ScopedScriptedUi ui;
    SchemaFixture f(121);
    // An employee without a name breaks the rebuilt employee table of step 1.40.
    f.Database->Execute(QStringLiteral("INSERT INTO PRACOWNICY (pracownk_id, dane) VALUES (2, '')"), 128);
    EXPECT_FALSE(modAktualizacje::CheckDBVersion(f.Database, f.Workspace));
    // First the error from CheckDBVersion, then the notice that the program will close.
    ASSERT_EQ(ui->Messages.size(), 2);
    EXPECT_TRUE(ui->Messages[0].Text.startsWith(QStringLiteral("Wystąpił nieoczekiwany błąd w module : CheckDBVersion")));
    EXPECT_EQ(ui->Messages[1].Text, QStringLiteral("Błąd aktualizacji bazy. Program kończy działanie!"));
    EXPECT_EQ(ui->Messages[1].Style, 0);
    // The failed step is rolled back, with no transaction level left open.
    EXPECT_EQ(f.Workspace->TransactionLevel(), 0);
    // Steps 1.25 to 1.30 stay; nothing of step 1.40 does.
    EXPECT_EQ(f.StoredVersion(), QStringLiteral("1,3"));
    // The two standard remarks from an earlier step are in place, and employee 2 is still in the
    // old table.
    EXPECT_EQ(f.Scalar(QStringLiteral("SELECT Count(*) FROM TYPOWE_UWAGI")).toInt(), 2);
    EXPECT_EQ(f.Scalar(QStringLiteral("SELECT Count(*) FROM PRACOWNICY WHERE pracownk_id = 2")).toInt(), 1);
    // Opening any table of step 1.40 must throw, so none of them was left half-built.
    for (const char* table : {"TYPY_PRAW", "PRAWA", "STANOWISKA", "TERMINY", "PRACOWNICY2"})
        EXPECT_ANY_THROW(f.Database->OpenRecordset(QLatin1String(table), dao::dbOpenTable)) << table;
    EXPECT_ANY_THROW(f.Scalar(QStringLiteral("SELECT godz_od FROM FIRMA")));
}

