/*
 * Keeps the engine's error list in one function-local static that List, Set and Clear all share.
 */
#include "platform/dao/EngineError.h"

namespace dao {

namespace {
QList<EngineError>& Store() {
    static QList<EngineError> errors;
    return errors;
}
} // namespace

const QList<EngineError>& EngineErrors::List() { return Store(); }
void EngineErrors::Set(QList<EngineError> errors) { Store() = std::move(errors); }
void EngineErrors::Clear() { Store().clear(); }

} // namespace dao
