#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// The schema-change toolkit of the upgrade steps. Every operation works on
// modAktualizacje's UpgradeDatabase inside the transaction of the running step and opens none
// of its own; database-engine errors pass unchanged (dao::DaoError) to the caller.
namespace modDataBaseManipulation {

void AddRelation(const QString& primaryTable, const QString& foreignTable, const QString& primaryColumn,
                 const QString& foreignColumn, int attributes, const QString& relationName = QString());

// Does nothing when the column exists. defaultValue: std::nullopt when not passed.
void NewField(const QString& table, const QString& column, int daoType, const QString& size,
              const std::optional<QVariant>& defaultValue, const QString& initialValue, bool notNull,
              const QString& constraint);

QString JetType(int daoType, const QString& size);

void SetUnicodeComp(const QString& table, const QString& column);

void CreateTable(const QString& table, const QString& keyColumn);

void CreateTableTakNie(const QString& table, const QString& nameColumn, const QString& valueColumn);

void SQLExecution(const QVariant& statement);

void UpdateQueries(const QString& queryName, const QString& sql);

void InsertQuery(const QString& queryName, const QString& sql);

QString MakeIdentifier(const QString& text);

void AddIndex(const QString& table, const QString& firstColumn, bool primary, bool unique,
              const QString& indexName = QString(), const QStringList& furtherColumns = QStringList());

} // namespace modDataBaseManipulation
