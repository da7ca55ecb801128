#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QDialog;

namespace forms {

// The window of a long piece of work: how far it has come, and "Anuluj" to stop it.
class ProgressWindow {
public:
    virtual ~ProgressWindow() = default;
    // Shows the text and done of total (total 0: not known); false once "Anuluj" has been pressed.
    virtual bool Step(const QString& text, int done, int total) = 0;
};

// What a common file dialog is asked for.
struct FileDialogRequest {
    QString Title;
    QString Filter;     // VB form: "Pliki tekstowe (*.txt)|*.txt|Wszystkie pliki (*.*)|*.*"
    int FilterIndex = 1;
    QString InitDir;
    QString FileName;
    QString DefaultExt;
};

// What an input box asks of the text before "OK" takes it: true when it may; a check that refuses
// has told the person why, and the box stays open with the text for correction.
using InputCheck = std::function<bool(const QString&)>;

// The one seam for everything that waits for a person or leaves the program.
// The default implementation shows real Qt dialogs; tests install a scripted one.
class UiSeam {
public:
    virtual ~UiSeam() = default;

    // buttons and icon as VB's MsgBox style; returns vbOK, vbYes, vbNo, vbCancel…
    virtual int MsgBox(const QString& prompt, int style, const QString& title) = 0;
    // nullopt when cancelled
    virtual std::optional<QString> InputBox(const QString& prompt, const QString& title, const QString& defaultText,
                                            const InputCheck& check = {}) = 0;
    virtual std::optional<QString> OpenFileName(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> SaveFileName(const FileDialogRequest& request) = 0;
    virtual std::optional<QFont> ChooseFont(const QFont& initial) = 0;
    virtual std::optional<QColor> ChooseColor(const QColor& initial) = 0;
    // Opens a document or folder with its associated program without waiting for it. False when
    // that failed at once (no such file, no opener); a failure the desktop's opener tells later
    // (no program takes the file) comes to failedLater, on the interface thread. Callers tell both:
    // nothing else shows that the document did not open.
    virtual bool OpenDocument(const QString& path, std::function<void()> failedLater) = 0;
    // Starts a program detached, arguments as a list (never through a shell); false when it could not start.
    virtual bool StartProcess(const QString& program, const QStringList& arguments,
                              const QString& workingDirectory) = 0;
    // Runs a modal dialog and returns its result (QDialog::Accepted / Rejected or a done() code).
    virtual int ExecDialog(QDialog& dialog) = 0;
    // Ends the program at once, without unloading its windows: the steps registered with
    // forms::AtEndProgram run first (open transactions rolled back, connections closed).
    // A test's seam records the call and returns, so a caller returns right after it.
    virtual void EndProgram(int exitCode) = 0;
    // Opens the progress window of a long piece of work; it closes when the object is released.
    virtual std::unique_ptr<ProgressWindow> ShowProgress(const QString& title) = 0;
    // A short notice in the main window's status bar, or a message where there is none.
    virtual void StatusMessage(const QString& text) = 0;
    // Takes such a notice away: what it told no longer holds.
    virtual void ClearStatusMessage() {}
    // The sound of a key refused: what was typed was not taken. The desktop's own unless replaced.
    virtual void Beep();
};

} // namespace forms
