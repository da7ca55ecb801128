/*
 * Builds DaoError values. Each constructor also replaces the engine's error list, so
 * DBEngine::Errors shows the latest failure.
 */
#include "platform/dao/DaoError.h"

namespace dao {

DaoError::DaoError(int number, const QString& source, const QString& description)
    : vb::VbError(number, source, description) {
    EngineErrors::Set({EngineError{number, description, source}});
}

// An empty list gives number 0 and no description.
DaoError::DaoError(const QString& source, QList<EngineError> errors)
    : vb::VbError(errors.isEmpty() ? 0 : errors.first().Number, source,
                  errors.isEmpty() ? QString() : errors.first().Description) {
    EngineErrors::Set(std::move(errors));
}

} // namespace dao
