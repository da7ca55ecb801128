/*
 * Gives each navigator test a main window whose logons reach an in-memory database of clients,
 * work stations and positions. SetUp fills the three tables, then replaces the workspace opener
 * with one that records every logon's settings. That opener either throws failLogon as a DaoError
 * or opens a fresh MemoryWorkspace over the one shared db. TearDown destroys the window before
 * putting the old opener back.
 */
#pragma once

#include "MemoryRecordset.h"
#include "TestWindows.h"
#include "platform/dao/DaoError.h"
#include "platform/navigator/WorkspaceFactory.h"
#include "support/ScriptedUiSeam.h"

#include <QDateTime>
#include <gtest/gtest.h>

// A main window over a memory database with clients, work stations and positions.
class NavigatorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        db = std::make_shared<MemoryDatabase>();
        klienci = std::make_shared<MemoryTable>();
        klienci->Name = QStringLiteral("KLIENCI");
        klienci->Columns = {{QStringLiteral("klient_id"), 4, false, true, true},
                            {QStringLiteral("numer"), 10, false, true, false},
                            {QStringLiteral("nazwa"), 12, false, false, false},
                            {QStringLiteral("data"), 8, false, false, false},
                            {QStringLiteral("aktywny"), 1, false, false, false},
                            {QStringLiteral("stanowisko_id"), 4, false, false, false}};
        // Append's auto-increment fills each null id, so the clients get ids 1, 2 and 3, and the
        // positions below get 1 and 2.
        klienci->Append({QVariant(), QStringLiteral("K/1"), QStringLiteral("Adamski"),
                         QDateTime(QDate(2026, 1, 5), QTime(0, 0)), true, 2});
        klienci->Append({QVariant(), QStringLiteral("K/2"), QStringLiteral("Bąk"), QVariant(), false, 1});
        klienci->Append({QVariant(), QStringLiteral("K/3"), QStringLiteral("O'Brien"), QVariant(), false, QVariant()});
        stanowiska = std::make_shared<MemoryTable>();
        stanowiska->Name = QStringLiteral("STANOWISKA");
        stanowiska->Columns = {{QStringLiteral("stanowisko_id"), 4, false, true, true},
                               {QStringLiteral("stanowisko_nazwa"), 10, false, false, false}};
        stanowiska->Append({QVariant(), QStringLiteral("Stanowisko 1")});
        stanowiska->Append({QVariant(), QStringLiteral("Stanowisko 2")});
        pozycje = std::make_shared<MemoryTable>();
        pozycje->Name = QStringLiteral("POZYCJE");
        pozycje->Columns = {{QStringLiteral("pozycja_id"), 4, false, true, true},
                            {QStringLiteral("merwast_id"), 4, true, false, false},
                            {QStringLiteral("opis"), 10, false, false, false}};
        pozycje->Append({QVariant(), 11, QStringLiteral("Opony zimowe")});
        pozycje->Append({QVariant(), 12, QStringLiteral("Felgi")});
        klienci->Writes = stanowiska->Writes = pozycje->Writes = 0;
        db->Tables = {klienci, stanowiska, pozycje};
        // Set returns the opener it replaces; TearDown restores it so that no other test sees this
        // lambda.
        previous = navigator::WorkspaceFactory::Set([this](const navigator::ConnectionSettings& s) {
            logons.append(s);
            if (!failLogon.isEmpty())
                throw dao::DaoError(dao::errBadAccount, QStringLiteral("DAO.Workspace"), failLogon);
            // Every logon gets its own workspace but the same db, so the dialog navigator writes
            // to the very tables the test checks.
            return dao::WorkspacePtr(std::make_shared<MemoryWorkspace>(db));
        });
        main = std::make_unique<TestMainWindow>();
    }

    void TearDown() override {
        // The window and its child navigator are destroyed first, while this fixture's opener is
        // still installed.
        main.reset();
        navigator::WorkspaceFactory::Set(std::move(previous));
    }

    // Logs on and shows the client window.
    ClientWindow* OpenClients() {
        // Uses EXPECT rather than ASSERT, because gtest's ASSERT macros only compile in functions
        // that return void.
        EXPECT_TRUE(main->XNavi->Logon());
        auto* window = new ClientWindow;
        EXPECT_TRUE(main->XNavi->ShowForm(window));
        return window;
    }

    ScopedScriptedUi ui;
    std::shared_ptr<MemoryDatabase> db;
    MemoryTablePtr klienci;
    MemoryTablePtr stanowiska;
    MemoryTablePtr pozycje;
    QList<navigator::ConnectionSettings> logons;
    // While this is empty, logons succeed; any text makes the next logon throw with this message.
    QString failLogon;
    navigator::WorkspaceFactory::Opener previous;
    std::unique_ptr<TestMainWindow> main;
};
