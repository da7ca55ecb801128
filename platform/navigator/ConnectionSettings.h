#pragma once

#include <QString>

namespace navigator {

// Where and as whom a navigator logs on. The password stays in memory and is never shown or written.
struct ConnectionSettings {
    QString DatabaseName;
    QString SystemDB;
    QString UserName;
    QString Password;
    QString WorkspaceName;
    QString Connect = QStringLiteral("Access 2000;");
};

} // namespace navigator
