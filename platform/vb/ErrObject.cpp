/*
 * Holds the one current error and moves failures in and out of it. SetFrom takes a caught
 * exception, Raise throws the stored values again as a VbError, and Err hands out a single
 * instance created on first use.
 */
#include "platform/vb/ErrObject.h"

#include "platform/vb/RuntimeErrors.h"

#include <new>

namespace vb {

void ErrObject::Clear() {
    Number = 0;
    Source.clear();
    Description.clear();
}

void ErrObject::Set(int number, const QString& source, const QString& description) {
    Number = number;
    Source = source;
    Description = description;
}

// A VbError keeps its own values, and running out of memory becomes error 7.
void ErrObject::SetFrom(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const VbError& e) {
        Set(e.Number(), e.Source(), e.Description());
    } catch (const std::bad_alloc&) {
        Set(7, QStringLiteral("Velmora"), RuntimeErrorText(7));
    } catch (...) {
        // A library's own text would be English: the runtime's Polish one stands for it.
        Set(5, QStringLiteral("Velmora"), RuntimeErrorText(5));
    }
}

void ErrObject::Raise() const { throw VbError(Number, Source, Description); }

ErrObject& Err() {
    static ErrObject current;
    return current;
}

} // namespace vb
