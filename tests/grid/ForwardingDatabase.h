/*
 * Wraps another dao::Database and passes every overridden call straight on to it. A test derives
 * from it and overrides only the call it wants to watch or break, while every other call keeps
 * reaching the real connection.
 */
#pragma once

#include "platform/dao/Database.h"

// The program's database passed through, for tests that watch or break one call.
class ForwardingDatabase : public dao::Database {
public:
    // Takes over the shared pointer to the wrapped database. The inner object therefore lives at
    // least as long as this wrapper does.
    explicit ForwardingDatabase(dao::DatabasePtr inner) : inner_(std::move(inner)) {}

    QString Name() const override { return inner_->Name(); }
    void Execute(const QString& sql, int options) override { inner_->Execute(sql, options); }
    void Execute(const QString& sql, const QVariantList& params, int options) override {
        inner_->Execute(sql, params, options);
    }
    int RecordsAffected() const override { return inner_->RecordsAffected(); }
    dao::RecordsetPtr OpenRecordset(const QString& source, int type, int options, int lockEdit) override {
        return inner_->OpenRecordset(source, type, options, lockEdit);
    }
    dao::RecordsetPtr OpenRecordset(const QString& source, const QVariantList& params, int type, int options,
                                    int lockEdit) override {
        return inner_->OpenRecordset(source, params, type, options, lockEdit);
    }
    void Close() override { inner_->Close(); }
    dao::Collection<dao::TableDef>& TableDefs() override { return inner_->TableDefs(); }
    dao::Workspace& Parent() override { return inner_->Parent(); }
    sqlite3* Handle() const override { return inner_->Handle(); }

private:
    dao::DatabasePtr inner_;
};
