#pragma once

#include <QString>

// Random texts from libsodium's generator, made of letters and digits only, so that they stand
// in an INI file as they are.
QString RandomText(int length);
