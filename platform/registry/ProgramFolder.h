#pragma once

#include <QString>

namespace registry {

// The program folder (the executable's folder, or VELMORA_PROGRAM_DIR when set), with "/" as the
// separator and no trailing one: where the program's INI file, settings and hive live.
QString ProgramDir();

} // namespace registry
