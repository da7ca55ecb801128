#pragma once

#include <QString>

// Writes velmora.conf, the settings of the installation, readable by its owner only.
void WriteInstallationConf(const QString& path, const QString& workgroupPassword, const QString& archivePassword);
