#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QObject;

// The program's connections to its database besides the main navigator's (the grid managers'
// common connection, the data controls of the windows, dialogs' own workspaces), as their owners
// register them: closed before the database file is replaced, reopened when that fails.
namespace ProgramConnections {

using Step = std::function<void()>;

// Registers the owner of a connection under a name; the id returned unregisters it. With a
// context the entry goes when that object is destroyed.
int Register(const QString& name, Step close, Step reopen, const QObject* context = nullptr);
void Unregister(int id);

// Closes every registered connection, the last registered first. When one fails, those closed
// already are reopened and the failure goes on to the caller.
void CloseAll();
// Reopens what CloseAll closed, the first registered first. Every one is tried; the first
// failure goes on to the caller afterwards.
void ReopenAll();

// The names registered, in order (tests).
QStringList Names();

} // namespace ProgramConnections
