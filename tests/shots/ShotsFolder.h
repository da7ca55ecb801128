#pragma once

#include <QDir>
#include <QString>

// The folder the pictures and printouts of these tests go to, for a person to look at; empty
// when there is none to write to.
inline QString ShotsFolder() {
    QString root = qEnvironmentVariable("VELMORA_SHOTS");
    if (root.isEmpty() && qEnvironmentVariableIsSet("VELMORA_TEST_BIN"))
        root = qEnvironmentVariable("VELMORA_TEST_BIN") + QStringLiteral("/shots");
    if (!root.isEmpty() && QDir().mkpath(root))
        return root;
    return {};
}
