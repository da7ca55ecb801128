#pragma once

#include "platform/registry/RegistryKey.h"

#include <QString>
#include <memory>

namespace registry {

// The file that holds the machine-wide hive: VELMORA_REGISTRY, else registry.ini in the program folder.
QString HivePath();

// The hive's root key read from the file; an empty root when the file does not exist, none when it
// exists but cannot be read or is not a hive (such a file is never overwritten).
std::unique_ptr<RegistryKey> LoadHive(const QString& path);

// Writes the whole hive to a new file and puts it in place of the old one in one step, so a crash
// leaves either the old or the new hive. False (and the old file untouched) when that fails.
bool SaveHive(const QString& path, const RegistryKey& root);

} // namespace registry
