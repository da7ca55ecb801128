#pragma once

#include "MkdbOptions.h"

#include <QString>

// Creates in the options' folder what an installation supplies: merwast.mdb, merwast.mdw,
// merwast_zab.mdb, the folder "skarbol", velmora.conf and registry.ini. Returns the administrator's password
// when it was generated (empty when the options gave one). Throws vb::VbError.
QString CreateInstallation(const MkdbOptions& options);
