/*
 * Stands in for the program's user-interface seam in tests. Each call is appended to a public list
 * and answered from the front of a queue that the test filled. A call with nothing queued fails
 * the test through ADD_FAILURE and returns a cancel-like answer. Switches hand file dialogs, input
 * boxes, documents and progress windows to the real Qt seam, which are still recorded.
 * ScopedScriptedUi installs a fresh seam through SetUi and puts the previous one back when it
 * ends.
 */
#include "support/ScriptedUiSeam.h"

#include "platform/forms/QtProgressWindow.h"
#include "platform/forms/QtUiSeam.h"
#include "platform/forms/ScreenFit.h"
#include "platform/forms/Ui.h"

#include <QCoreApplication>
#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
template <typename T>
std::optional<T> TakeFront(std::deque<std::optional<T>>& queue) {
    std::optional<T> answer;
    answer.swap(queue.front());
    queue.pop_front();
    return answer;
}
} // namespace

int ScriptedUiSeam::MsgBox(const QString& prompt, int style, const QString& title) {
    Messages.append({prompt, style, title});
    if (WhileAsked) {
        // Kept while it runs: it may replace or drop itself.
        const auto whileAsked = WhileAsked;
        // This is a copy, not a reference into Messages, because the handler may open another box
        // and append to the list.
        const Message asked = Messages.last();
        whileAsked(asked);
    }
    if (!MsgBoxAnswers.empty()) {
        const int answer = MsgBoxAnswers.front();
        MsgBoxAnswers.pop_front();
        return answer;
    }
    // This is reached only when nothing is queued: a box whose low three style bits say OK-only is
    // answered OK by itself.
    if (AutoAnswerOk && (style & 0x7) == forms::vbOKOnly)
        return forms::vbOK;
    ADD_FAILURE() << "Unexpected message box: " << prompt.toStdString();
    return forms::vbCancel;
}

// An answer the box's check refuses leaves the box open: the next answer is what the person then
// confirms there.
std::optional<QString> ScriptedUiSeam::InputBox(const QString& prompt, const QString& title,
                                                const QString& defaultText, const forms::InputCheck& check) {
    Messages.append({prompt, -1, title});
    InputDefaults.append(defaultText);
    if (RealInputBoxes)
        return forms::QtUiSeam().InputBox(prompt, title, defaultText, check);
    // An empty answer stands for cancel and is returned without the check. A refused answer is
    // dropped and the loop takes the next one, failing when the queue runs out.
    for (;;) {
        if (InputAnswers.empty()) {
            ADD_FAILURE() << "Unexpected input box: " << prompt.toStdString();
            return std::nullopt;
        }
        std::optional<QString> answer = TakeFront(InputAnswers);
        if (!answer || !check || check(*answer))
            return answer;
    }
}

std::optional<QString> ScriptedUiSeam::OpenFileName(const forms::FileDialogRequest& request) {
    FileRequests.append(request);
    if (RealFileDialogs)
        return forms::QtUiSeam().OpenFileName(request);
    if (FileAnswers.empty()) {
        ADD_FAILURE() << "Unexpected open-file dialog: " << request.Title.toStdString();
        return std::nullopt;
    }
    return TakeFront(FileAnswers);
}

std::optional<QString> ScriptedUiSeam::SaveFileName(const forms::FileDialogRequest& request) {
    if (RealFileDialogs) {
        FileRequests.append(request);
        return forms::QtUiSeam().SaveFileName(request);
    }
    // Scripted saves go through OpenFileName, so they are recorded there and take their answers
    // from the same FileAnswers queue as opens. With real dialogs the request is recorded here,
    // once.
    return OpenFileName(request);
}

std::optional<QFont> ScriptedUiSeam::ChooseFont(const QFont& initial) {
    FontsProposed.append(initial);
    if (FontAnswers.empty()) {
        ADD_FAILURE() << "Unexpected font dialog";
        return std::nullopt;
    }
    return TakeFront(FontAnswers);
}

std::optional<QColor> ScriptedUiSeam::ChooseColor(const QColor&) {
    if (ColorAnswers.empty()) {
        ADD_FAILURE() << "Unexpected colour dialog";
        return std::nullopt;
    }
    return TakeFront(ColorAnswers);
}

bool ScriptedUiSeam::OpenDocument(const QString& path, std::function<void()> failedLater) {
    OpenedDocuments.append(path);
    if (DesktopOpener)
        return forms::QtUiSeam().OpenDocument(path, std::move(failedLater));
    // With a scripted later failure the call still returns true now, and failedLater runs from the
    // event loop after the caller has gone on.
    if (OpenDocumentResult && OpenDocumentFailsLater && failedLater)
        QTimer::singleShot(0, std::move(failedLater));
    return OpenDocumentResult;
}

bool ScriptedUiSeam::StartProcess(const QString& program, const QStringList& arguments,
                                  const QString& workingDirectory) {
    StartedProcesses.append({program, arguments, workingDirectory});
    return StartProcessResult;
}

void ScriptedUiSeam::EndProgram(int exitCode) { EndedPrograms.append(exitCode); }

int ScriptedUiSeam::ExecDialog(QDialog& dialog) {
    forms::ScreenFit::Fit(&dialog); // as the real seam does before showing it
    if (DialogHandlers.empty()) {
        ADD_FAILURE() << "Unexpected modal dialog: " << dialog.objectName().toStdString();
        return QDialog::Rejected;
    }
    // The handler is taken off the queue before it runs, so a dialog it opens in turn gets the
    // next handler.
    auto handler = std::move(DialogHandlers.front());
    DialogHandlers.pop_front();
    return handler(dialog);
}

namespace {

// Records into the seam's list; presses "Anuluj" at the queued count.
class ScriptedProgress : public forms::ProgressWindow {
public:
    // The window keeps the list and an index rather than a reference to one entry, because later
    // windows append to the list and may move its entries. during_ refers to the seam's
    // DuringProgress, so a change made after the window opens still takes effect.
    ScriptedProgress(QList<ScriptedUiSeam::Progress>& all, int index, int cancelAt, QString cancelOn,
                     const std::function<void()>& during, std::unique_ptr<forms::ProgressWindow> real)
        : all_(all), index_(index), cancelAt_(cancelAt), cancelOn_(std::move(cancelOn)), during_(during),
          real_(std::move(real)) {}
    bool Step(const QString& text, int done, int total) override {
        all_[index_].Steps.append({text, done, total});
        if (real_) {
            real_->Step(text, done, total);
            // A long piece of work lets the window system's events through while it shows.
            QCoreApplication::processEvents();
        }
        if (during_)
            during_();
        ScriptedUiSeam::Progress& p = all_[index_];
        // Once set, Cancelled stays set, so every later step also returns false. With cancelAt 3,
        // the steps at 0, 1 and 2 go on and the step at 3 stops the work.
        if ((cancelAt_ >= 0 && done >= cancelAt_) || (!cancelOn_.isEmpty() && text.startsWith(cancelOn_)))
            p.Cancelled = true;
        return !p.Cancelled;
    }

private:
    QList<ScriptedUiSeam::Progress>& all_;
    int index_;
    int cancelAt_;
    QString cancelOn_;
    const std::function<void()>& during_;
    std::unique_ptr<forms::ProgressWindow> real_;
};

} // namespace

std::unique_ptr<forms::ProgressWindow> ScriptedUiSeam::ShowProgress(const QString& title) {
    Progresses.append({title, {}, false});
    int cancelAt = -1;
    QString cancelOn;
    // A queued count is used before any queued text; a text is taken only when no count is left.
    if (!CancelProgressAt.empty()) {
        cancelAt = CancelProgressAt.front();
        CancelProgressAt.pop_front();
    } else if (!CancelProgressOn.empty()) {
        cancelOn = CancelProgressOn.front();
        CancelProgressOn.pop_front();
    }
    std::unique_ptr<forms::ProgressWindow> real;
    if (RealProgressWindows)
        real = std::make_unique<forms::QtProgressWindow>(title, 0);
    return std::make_unique<ScriptedProgress>(Progresses, int(Progresses.size()) - 1, cancelAt, cancelOn,
                                              DuringProgress, std::move(real));
}

void ScriptedUiSeam::StatusMessage(const QString& text) {
    StatusMessages.append(text);
    StatusBar = text;
}

void ScriptedUiSeam::ClearStatusMessage() { StatusBar.clear(); }

QStringList ScriptedUiSeam::Texts() const {
    QStringList texts;
    for (const Message& m : Messages)
        texts << m.Text;
    return texts;
}

ScopedScriptedUi::ScopedScriptedUi() {
    auto seam = std::make_unique<ScriptedUiSeam>();
    // The raw pointer is kept before ownership passes to SetUi, which hands back the seam it
    // replaces.
    seam_ = seam.get();
    previous_ = forms::SetUi(std::move(seam));
}

ScopedScriptedUi::~ScopedScriptedUi() { forms::SetUi(std::move(previous_)); }
