/*
 * Builds each error's what() text once, as number and description, so the pointer it returns stays
 * valid while the error lives. The short form looks its description up by number.
 */
#include "platform/vb/VbError.h"

#include "platform/vb/RuntimeErrors.h"

namespace vb {

VbError::VbError(int number, QString source, QString description)
    : number_(number), source_(std::move(source)), description_(std::move(description)),
      what_(QStringLiteral("%1: %2").arg(number_).arg(description_).toStdString()) {}

VbError::VbError(int number, QString source) : VbError(number, std::move(source), RuntimeErrorText(number)) {}

} // namespace vb
