#pragma once

#include <QDate>

// Sample rows for trying every window, and bulk contracts for benchmarks. Both work on
// modAktualizacje's UpgradeDatabase at the newest schema version.
namespace DemoData {

// Car models, item types, typical remarks, clients, contracts with items (some released), a second
// station and appointments in the days after `today`. Expects the tables without such rows.
void Insert(const QDate& today);

// `count` contracts with four items each, for clients and item types added as needed.
void InsertContracts(int count, const QDate& today);

} // namespace DemoData
