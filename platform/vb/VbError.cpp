#include "platform/vb/VbError.h"

namespace vb {

VbError::VbError(int number, QString source, QString description)
    : number_(number), source_(std::move(source)), description_(std::move(description)),
      what_(QStringLiteral("%1: %2").arg(number_).arg(description_).toStdString()) {}

} // namespace vb
