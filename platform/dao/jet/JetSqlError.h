#pragma once

#include <QString>

namespace dao::jet {

// Jet's numbers for what the translator refuses.
enum JetSqlErrorNumber : int {
    errSyntaxInExpression = 3075,
    errUndefinedFunction = 3085,
    errInvalidStatement = 3129,
    errSyntaxInFrom = 3131,
    errSyntaxInInsert = 3134,
    errSyntaxInSelect = 3141,
    errCharactersAfterEnd = 3142,
    errSyntaxInUpdate = 3144,
    errNotSupported = 3251,
};

// Throws dao::DaoError with source "DAO.Database".
[[noreturn]] void ThrowJetSqlError(int number, const QString& description);

} // namespace dao::jet
