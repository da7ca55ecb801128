#include "platform/forms/QtUiSeam.h"

#include "platform/forms/DatabaseFileGuard.h"
#include "platform/forms/DialogFolder.h"
#include "platform/forms/FontDialogFont.h"
#include "platform/forms/NameOnlyIconProvider.h"
#include "platform/forms/QtProgressWindow.h"
#include "platform/forms/ScreenFit.h"
#include "platform/forms/TitleBarWidth.h"
#include "platform/forms/Ui.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QProcess>
#include <cstdio>
#include <cstdlib>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QUrl>
#include <utility>

namespace forms {

namespace {

QString QtFilter(const QString& vbFilter) {
    // "Opis|*.txt|Opis2|*.*" → "Opis (*.txt);;Opis2 (*.*)"
    const QStringList parts = vbFilter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << (parts[i].contains(QLatin1Char('(')) ? parts[i] : parts[i] + QStringLiteral(" (") + patterns + QStringLiteral(")"));
    }
    return out.join(QStringLiteral(";;"));
}

// Qt's own file dialog, never the desktop's: only its file model can be told to choose icons and
// types by name, so that showing the database folder opens none of its files. The provider is set
// before the dialog is pointed at any folder or file.
class FileDialog {
public:
    explicit FileDialog(const FileDialogRequest& request) : dialog_(QApplication::activeWindow()) {
        dialog_.setOption(QFileDialog::DontUseNativeDialog);
        dialog_.setIconProvider(NameOnlyIconProvider::Instance());
        DatabaseFileGuard::Attach(dialog_);
        // Without a title of its own the dialog keeps Qt's, which tells opening from saving.
        if (!request.Title.isEmpty())
            dialog_.setWindowTitle(request.Title);
        // No filter lists every file, and says so.
        dialog_.setNameFilter(request.Filter.isEmpty() ? QStringLiteral("Wszystkie pliki (*)") : QtFilter(request.Filter));
        // The name may carry its folder, as a box holding a whole path gives it; without a folder,
        // or with one that is not there, the dialog opens where the last one left off, never on
        // the computer's drives.
        QString folder = request.InitDir;
        QString name = request.FileName;
        if (!name.isEmpty() && (!folder.isEmpty() || QFileInfo(name).isAbsolute())) {
            const QFileInfo named(folder.isEmpty() ? name : folder + QLatin1Char('/') + name);
            folder = named.isDir() ? named.absoluteFilePath() : named.absolutePath();
            name = named.isDir() ? QString() : named.fileName();
        }
        if (folder.isEmpty() || !QFileInfo(folder).isDir())
            folder = DialogStartFolder();
        dialog_.setDirectory(folder);
        if (!name.isEmpty())
            dialog_.selectFile(name);
    }
    QFileDialog* operator->() { return &dialog_; }
    std::optional<QString> Chosen() {
        if (dialog_.exec() != QDialog::Accepted || dialog_.selectedFiles().isEmpty() ||
            dialog_.selectedFiles().first().isEmpty())
            return std::nullopt;
        RememberDialogFolder(dialog_.selectedFiles().first());
        return dialog_.selectedFiles().first();
    }

private:
    QFileDialog dialog_;
};

// An input box whose "OK" takes only a text its check lets through; refused, it stays open.
class CheckedInputDialog : public QInputDialog {
public:
    CheckedInputDialog(QWidget* parent, InputCheck check) : QInputDialog(parent), check_(std::move(check)) {}
    void done(int result) override {
        if (result == QDialog::Accepted && check_ && !check_(textValue())) {
            // Back in the box refused, whatever the message did with the focus.
            if (auto* box = findChild<QLineEdit*>())
                box->setFocus();
            return;
        }
        QInputDialog::done(result);
    }

private:
    InputCheck check_;
};

} // namespace

int QtUiSeam::MsgBox(const QString& prompt, int style, const QString& title) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(title);
    box.setText(prompt);
    switch (style & 0x70) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    struct Choice { QString text; int answer; };
    QList<Choice> choices;
    switch (style & 0x7) {
    case vbOKCancel: choices = {{QStringLiteral("OK"), vbOK}, {QStringLiteral("Anuluj"), vbCancel}}; break;
    case vbAbortRetryIgnore:
        choices = {{QStringLiteral("Przerwij"), vbAbort}, {QStringLiteral("Ponów próbę"), vbRetry}, {QStringLiteral("Ignoruj"), vbIgnore}};
        break;
    case vbYesNoCancel:
        choices = {{QStringLiteral("Tak"), vbYes}, {QStringLiteral("Nie"), vbNo}, {QStringLiteral("Anuluj"), vbCancel}};
        break;
    case vbYesNo: choices = {{QStringLiteral("Tak"), vbYes}, {QStringLiteral("Nie"), vbNo}}; break;
    case vbRetryCancel: choices = {{QStringLiteral("Ponów próbę"), vbRetry}, {QStringLiteral("Anuluj"), vbCancel}}; break;
    default: choices = {{QStringLiteral("OK"), vbOK}}; break;
    }
    QList<QAbstractButton*> buttons;
    for (const Choice& c : choices)
        buttons << box.addButton(c.text, QMessageBox::AcceptRole);
    const int defaultIndex = (style & 0xF00) / 256;
    if (defaultIndex < buttons.size())
        box.setDefaultButton(qobject_cast<QPushButton*>(buttons[defaultIndex]));
    // A box of a program of its own (the archiver's result) would open behind the window that
    // started it: it comes to the front and stays above the other windows.
    if (style & vbSystemModal) {
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
        box.show();
        box.raise();
        box.activateWindow();
    }
    box.exec();
    for (int i = 0; i < buttons.size(); ++i)
        if (box.clickedButton() == buttons[i])
            return choices[i].answer;
    // Closed without a button: Cancel where there is one, else the only answer.
    for (const Choice& c : choices)
        if (c.answer == vbCancel)
            return vbCancel;
    return choices.size() == 1 ? choices[0].answer : vbCancel;
}

std::optional<QString> QtUiSeam::InputBox(const QString& prompt, const QString& title, const QString& defaultText,
                                          const InputCheck& check) {
    CheckedInputDialog dialog(QApplication::activeWindow(), check);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(defaultText);
    KeepTitleWhole(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<QString> QtUiSeam::OpenFileName(const FileDialogRequest& request) {
    FileDialog dialog(request);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    return dialog.Chosen();
}

std::optional<QString> QtUiSeam::SaveFileName(const FileDialogRequest& request) {
    FileDialog dialog(request);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    if (!request.DefaultExt.isEmpty())
        dialog->setDefaultSuffix(request.DefaultExt);
    return dialog.Chosen();
}

std::optional<QFont> QtUiSeam::ChooseFont(const QFont& initial) {
    const QFont start = FontDialogFont::Start(initial);
    QFontDialog dialog(start, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return FontDialogFont::Chosen(dialog.selectedFont(), start);
}

std::optional<QColor> QtUiSeam::ChooseColor(const QColor& initial) {
    const QColor color = QColorDialog::getColor(initial, QApplication::activeWindow());
    if (!color.isValid())
        return std::nullopt;
    return color;
}

bool QtUiSeam::OpenDocument(const QString& path, std::function<void()> failedLater) {
    if (!QFileInfo::exists(path))
        return false;
    // The desktop's opener tells by its exit status when no program takes the file; Qt's own call
    // only tells whether the opener started.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    // The window never waits for the opener: its verdict comes when it ends. One still running
    // shows the file itself and is left to run (nothing owns it, so nothing ends it).
    auto* process = new QProcess;
    const auto fail = [failedLater = std::move(failedLater)] {
        if (failedLater)
            failedLater();
    };
    QObject::connect(process, &QProcess::finished, process, [process, fail](int code, QProcess::ExitStatus status) {
        process->deleteLater();
        if (status != QProcess::NormalExit || code != 0)
            fail();
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, fail](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return; // the end itself comes with finished
        process->deleteLater();
        fail();
    });
    process->start(opener, {path});
    return true;
}

bool QtUiSeam::StartProcess(const QString& program, const QStringList& arguments, const QString& workingDirectory) {
    return QProcess::startDetached(program, arguments, workingDirectory);
}

int QtUiSeam::ExecDialog(QDialog& dialog) {
    ScreenFit::Fit(&dialog);
    return dialog.exec();
}

void QtUiSeam::EndProgram(int exitCode) {
    RunEndProgramSteps();
    std::fflush(nullptr);
    // At once: no window's closing handlers and no caller's code may run after this.
    std::_Exit(exitCode);
}

} // namespace forms

namespace forms {

std::unique_ptr<ProgressWindow> QtUiSeam::ShowProgress(const QString& title) {
    return std::make_unique<QtProgressWindow>(title);
}

namespace {

// The status bar of the program's main window, when it has one on screen.
QStatusBar* MainStatusBar() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<QMainWindow*>(top); main && main->isVisible())
            if (auto* bar = main->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly); bar && bar->isVisible())
                return bar;
    return nullptr;
}

// Long enough to be read after the window that printed has closed.
constexpr int StatusMessageMs = 30000;

} // namespace

void QtUiSeam::StatusMessage(const QString& text) {
    if (QStatusBar* bar = MainStatusBar())
        bar->showMessage(text, StatusMessageMs);
    else
        MsgBox(text, vbInformation, AppTitle());
}

void QtUiSeam::ClearStatusMessage() {
    if (QStatusBar* bar = MainStatusBar())
        bar->clearMessage();
}

} // namespace forms
