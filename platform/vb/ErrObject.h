#pragma once

#include "platform/vb/VbError.h"

#include <QString>
#include <exception>

namespace vb {

// The current error: the failure that the handler now running is dealing with.
class ErrObject {
public:
    int Number = 0;
    QString Source;
    QString Description;

    void Clear();
    void Set(int number, const QString& source, const QString& description);
    // Takes the failure from an exception caught by a guard; non-VbError exceptions get a VB-like number.
    void SetFrom(const std::exception_ptr& failure);
    // Throws the current error again (a routine that passes a failure on to its caller).
    [[noreturn]] void Raise() const;
};

// The one current error of the user-interface thread.
ErrObject& Err();

} // namespace vb
