/*
 * Checks that ProgramDir takes its folder from VELMORA_PROGRAM_DIR, turning backslashes into
 * slashes and dropping a trailing separator unless the folder is the bare root. While
 * VELMORA_REGISTRY is empty, HivePath puts registry.ini in that folder. Without the variable, the
 * application's own folder is used.
 */
#include "support/ScopedEnv.h"
#include "platform/registry/HiveFile.h"
#include "platform/registry/ProgramFolder.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

TEST(ProgramFolder, OverriddenAndNormalised) {
    const struct {
        const char* set;
        const char* folder;
        const char* hive;
    } cases[] = {
        {"/opt/velmora", "/opt/velmora", "/opt/velmora/registry.ini"},
        {"/opt/velmora/", "/opt/velmora", "/opt/velmora/registry.ini"},
        {"C:\\Program Files\\Velmora\\", "C:/Program Files/Velmora", "C:/Program Files/Velmora/registry.ini"},
        {"/", "/", "/registry.ini"},
    };
    ScopedEnv noHive("VELMORA_REGISTRY", QString());
    for (const auto& c : cases) {
        ScopedEnv dir("VELMORA_PROGRAM_DIR", QString::fromUtf8(c.set));
        EXPECT_EQ(registry::ProgramDir(), QString::fromUtf8(c.folder)) << c.set;
        EXPECT_EQ(registry::HivePath(), QString::fromUtf8(c.hive)) << c.set;
    }
    ScopedEnv unset("VELMORA_PROGRAM_DIR", QString());
    EXPECT_EQ(registry::ProgramDir(), QCoreApplication::applicationDirPath());
}
