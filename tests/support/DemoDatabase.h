#pragma once

#include "platform/dao/DBEngine.h"
#include "schema/DemoData.h"
#include "schema/SuppliedDatabase.h"

#include <QDate>
#include <QString>
#include <QTemporaryDir>

// The supplied database with demo data and its workgroup file (account QZVAdmin, password "test"),
// built once per test run; a test copies the file into a folder of its own.
struct DemoDatabase {
    QTemporaryDir Dir;
    QString Path = Dir.filePath(QStringLiteral("merwast.mdb"));
    QString Mdw = Dir.filePath(QStringLiteral("merwast.mdw"));

    static const DemoDatabase& Built() {
        static DemoDatabase t;
        static bool built = false;
        if (!built) {
            built = true;
            dao::DBEngine::CreateWorkgroupFile(t.Mdw, QStringLiteral("QZVAdmin"), QStringLiteral("test"));
            dao::DBEngine::SetSystemDB(t.Mdw);
            auto ws = dao::DBEngine::CreateWorkspace(QStringLiteral("build"), QStringLiteral("QZVAdmin"),
                                                     QStringLiteral("test"));
            auto db = ws->CreateDatabase(t.Path);
            SuppliedDatabase::Build(db, ws, 146);
            DemoData::Insert(QDate(2026, 12, 14));
            db->Close();
            ws->Close();
        }
        return t;
    }
};
