#pragma once

#include <QString>
#include <QVariant>

// The Jet SQL literal of a cell value for a column of that DAO type. Numbers (and Yes/No) are
// written only when the value is one, so typed text never changes a statement: anything else throws
// VbError 3421. Dates become #YYYY-MM-DD HH:MM:SS#; text is quoted with its apostrophes doubled.
QString SqlLiteral(int daoType, const QVariant& value);

// True for the DAO types that hold numbers.
bool IsNumberType(int daoType);
