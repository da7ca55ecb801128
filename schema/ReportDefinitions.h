#pragma once

// The report-definition tables that the report control reads, and report 1 (the contract and
// its labels) as the supplied database holds it; the steps add report 2 and more printouts.
namespace ReportDefinitions {

void CreateTables();
void InsertBaseRows();

} // namespace ReportDefinitions
