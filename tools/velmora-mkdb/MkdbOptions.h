#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The command line of velmora-mkdb: DIR [--version V] [--demo] [--rows N] [--admin-password P].
struct MkdbOptions {
    QString Directory;
    double Version = 146; // times 100
    bool Demo = false;
    int Rows = 0;
    std::optional<QString> AdminPassword;

    // Throws vb::VbError with a Polish description of what is wrong.
    static MkdbOptions Parse(const QStringList& arguments);
    static QString Usage();
};
