#pragma once

#include <QObject>

namespace forms {

// Gives every file-system model the process creates — those inside Qt's own print and file dialogs
// too — the icon provider that reads no file, before the model has listed anything: a model's first
// listing arrives through the event loop, after the call this posts as the model is made. A file
// dialog's model brings the dialog its guard of the database's files (DatabaseFileGuard).
class FileModelGuard : public QObject {
public:
    // Installs the watch on the application once; the program and the tests call it at start.
    static void Install();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FileModelGuard() = default;
};

} // namespace forms
