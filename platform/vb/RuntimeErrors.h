#pragma once

#include <QString>

namespace vb {

// The Polish text of a runtime error number the program raises itself (6 overflow, 13 type mismatch,
// 94 invalid use of Null, …); a number the table does not hold gets the text of an application-defined error.
QString RuntimeErrorText(int number);

} // namespace vb
