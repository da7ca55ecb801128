#pragma once

// The seam of a benchmark run without a person: message boxes are answered OK, file dialogs are
// cancelled, documents and processes are not opened, and a modal dialog runs the given steps.

#include "platform/forms/Ui.h"

#include <QDialog>
#include <QStringList>
#include <functional>

namespace bench {

class BenchSeam : public forms::UiSeam {
public:
    // Runs in place of the modal loop; its result is the dialog's.
    std::function<int(QDialog&)> Steps = [](QDialog&) { return 0; };
    // The texts of the message boxes shown, for a run that went wrong.
    QStringList Messages;
    int MsgBox(const QString& prompt, int, const QString&) override {
        Messages << prompt;
        return forms::vbOK;
    }
    std::optional<QString> InputBox(const QString&, const QString&, const QString&, const forms::InputCheck&) override {
        return std::nullopt;
    }
    std::optional<QString> OpenFileName(const forms::FileDialogRequest&) override { return std::nullopt; }
    std::optional<QString> SaveFileName(const forms::FileDialogRequest&) override { return std::nullopt; }
    std::optional<QFont> ChooseFont(const QFont&) override { return std::nullopt; }
    std::optional<QColor> ChooseColor(const QColor&) override { return std::nullopt; }
    bool OpenDocument(const QString&, std::function<void()>) override { return true; }
    bool StartProcess(const QString&, const QStringList&, const QString&) override { return false; }
    int ExecDialog(QDialog& dialog) override { return Steps(dialog); }
    void EndProgram(int) override {}
    // Told of every step of a progress window, for a run that times how often the window answers.
    std::function<void(int total)> Stepped;
    // Told as each progress window is made, for a run that times when it would show.
    std::function<void()> ProgressMade;
    // Runs to the end: nobody presses "Anuluj".
    struct Unstopped : forms::ProgressWindow {
        explicit Unstopped(const std::function<void(int)>& stepped) : Stepped(stepped) {}
        bool Step(const QString&, int, int total) override {
            if (Stepped)
                Stepped(total);
            return true;
        }
        const std::function<void(int)>& Stepped;
    };
    std::unique_ptr<forms::ProgressWindow> ShowProgress(const QString&) override {
        if (ProgressMade)
            ProgressMade();
        return std::make_unique<Unstopped>(Stepped);
    }
    void StatusMessage(const QString& text) override { Messages << text; }
};

// Installs a new seam as the program's and returns it (the program owns it).
inline BenchSeam& InstallBenchSeam() {
    auto owned = std::make_unique<BenchSeam>();
    BenchSeam& seam = *owned;
    forms::SetUi(std::move(owned));
    return seam;
}

} // namespace bench
