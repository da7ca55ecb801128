#pragma once

#include <QApplication>
#include <QString>

// The program's application object. It delivers every event of the user-interface thread inside one
// last guard: a failure that no handler of its own caught is reported as an unexpected error, under
// the window and the control it reached, and the program goes on with its windows and edits as they
// are. A net only: each procedure keeps its own guard.
class ProgramApplication : public QApplication {
    Q_OBJECT
public:
    ProgramApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // The name a failure escaping an event is reported under, as a handler's own: the window, then
    // the control (Form for the window itself) and the event, as in "dlgItem.cmdClose_MouseButtonRelease".
    static QString EscapedFrom(const QObject* receiver, int eventType);
};
