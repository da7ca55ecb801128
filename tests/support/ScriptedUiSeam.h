#pragma once

#include "platform/forms/UiSeam.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>

// The seam for tests: records every call and answers from queues.
// A message box with no answer queued fails the test showing its text.
class ScriptedUiSeam : public forms::UiSeam {
public:
    struct Message {
        QString Text;
        int Style = 0;
        QString Title;
        int Buttons() const { return Style & 0x7; }
        int Icon() const { return Style & 0x70; }
    };
    // A progress window: its title and every step it was told, in order.
    struct Progress {
        QString Title;
        struct Step {
            QString Text;
            int Done;
            int Total;
        };
        QList<Step> Steps;
        bool Cancelled = false;
    };
    struct Started {
        QString Program;
        QStringList Arguments;
        QString WorkingDirectory;
    };

    QList<Message> Messages;
    // The text each input box proposed, in order.
    QStringList InputDefaults;
    // The font each font dialog started on, in order.
    QList<QFont> FontsProposed;
    QStringList OpenedDocuments;
    QList<Started> StartedProcesses;
    QList<forms::FileDialogRequest> FileRequests;
    QList<Progress> Progresses;
    QStringList StatusMessages;
    // What the status bar shows now: the last notice, until one is taken away.
    QString StatusBar;

    // Answers, taken in order.
    std::deque<int> MsgBoxAnswers;
    std::deque<std::optional<QString>> InputAnswers;
    std::deque<std::optional<QString>> FileAnswers;
    std::deque<std::optional<QFont>> FontAnswers;
    std::deque<std::optional<QColor>> ColorAnswers;
    // A handler drives a modal dialog (finds its widgets, clicks) and returns its result.
    std::deque<std::function<int(QDialog&)>> DialogHandlers;
    // What happens while a message box waits for its answer (another workstation's work, say).
    std::function<void(const Message&)> WhileAsked;
    // Message boxes with only an OK button need no queued answer when this is set.
    bool AutoAnswerOk = true;
    bool OpenDocumentResult = true;
    // The opener starts and tells its failure later (from the event loop), as a desktop without a
    // program for the file's type does.
    bool OpenDocumentFailsLater = false;
    // Documents go to the desktop's opener found on the search path (a test's stand-in), as the
    // program's own seam hands them; they are recorded all the same.
    bool DesktopOpener = false;
    // File dialogs are the program's real ones (a test drives them from a timer); recorded all the same.
    bool RealFileDialogs = false;
    // Input boxes likewise.
    bool RealInputBoxes = false;
    // Progress windows are also the program's real ones, shown at their first step however short the
    // work and letting events through at each, as a long one does; recorded all the same.
    bool RealProgressWindows = false;
    bool StartProcessResult = true;
    // "Anuluj" pressed in a progress window once it has told this much done, one entry per window
    // in the order they open; a window with none queued, or a negative count, runs to its end.
    std::deque<int> CancelProgressAt;
    // Or "Anuluj" pressed at the first step whose text begins so, one entry per window that has no
    // count queued above, in the order they open.
    std::deque<QString> CancelProgressOn;
    // What the person does while a progress window is up: called at each of its steps, where the
    // real window lets waiting events through.
    std::function<void()> DuringProgress;

    int MsgBox(const QString& prompt, int style, const QString& title) override;
    std::optional<QString> InputBox(const QString& prompt, const QString& title, const QString& defaultText,
                                    const forms::InputCheck& check = {}) override;
    std::optional<QString> OpenFileName(const forms::FileDialogRequest& request) override;
    std::optional<QString> SaveFileName(const forms::FileDialogRequest& request) override;
    std::optional<QFont> ChooseFont(const QFont& initial) override;
    std::optional<QColor> ChooseColor(const QColor& initial) override;
    bool OpenDocument(const QString& path, std::function<void()> failedLater) override;
    bool StartProcess(const QString& program, const QStringList& arguments,
                      const QString& workingDirectory) override;
    int ExecDialog(QDialog& dialog) override;
    // Records the end of the program (the exit code) instead of ending the test run.
    void EndProgram(int exitCode) override;
    QList<int> EndedPrograms;
    std::unique_ptr<forms::ProgressWindow> ShowProgress(const QString& title) override;
    void StatusMessage(const QString& text) override;
    void ClearStatusMessage() override;
    // Counts the sounds of keys refused.
    void Beep() override { ++Beeps; }
    int Beeps = 0;

    // The texts of all messages so far.
    QStringList Texts() const;
};

// Installs a fresh scripted seam for the life of a test and restores the previous one after.
class ScopedScriptedUi {
public:
    ScopedScriptedUi();
    ~ScopedScriptedUi();
    ScriptedUiSeam& operator*() { return *seam_; }
    ScriptedUiSeam* operator->() { return seam_; }

private:
    ScriptedUiSeam* seam_;
    std::unique_ptr<forms::UiSeam> previous_;
};
