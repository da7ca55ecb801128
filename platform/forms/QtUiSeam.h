/*
 * Declares the seam with real Qt widgets: message and input boxes, file, font and colour dialogs,
 * outside programs, progress windows and the status bar; a cancelled dialog gives an empty
 * optional.
 */
#pragma once

#include "platform/forms/UiSeam.h"

namespace forms {

// The seam with real Qt dialogs.
class QtUiSeam : public UiSeam {
public:
    int MsgBox(const QString& prompt, int style, const QString& title) override;
    // An empty check lets any text through.
    std::optional<QString> InputBox(const QString& prompt, const QString& title, const QString& defaultText,
                                    const InputCheck& check = {}) override;
    std::optional<QString> OpenFileName(const FileDialogRequest& request) override;
    std::optional<QString> SaveFileName(const FileDialogRequest& request) override;
    std::optional<QFont> ChooseFont(const QFont& initial) override;
    std::optional<QColor> ChooseColor(const QColor& initial) override;
    // True once the file exists and its opener started; failedLater runs afterwards if the opener
    // then fails.
    bool OpenDocument(const QString& path, std::function<void()> failedLater) override;
    bool StartProcess(const QString& program, const QStringList& arguments,
                      const QString& workingDirectory) override;
    int ExecDialog(QDialog& dialog) override;
    void EndProgram(int exitCode) override;
    std::unique_ptr<ProgressWindow> ShowProgress(const QString& title) override;
    void StatusMessage(const QString& text) override;
    void ClearStatusMessage() override;
};

} // namespace forms
