/*
 * Holds the process-wide UiSeam behind Ui(), creating the Qt one on first use, and lets SetUi swap
 * it. MsgBox, InputBox, Beep and EndProgram are routed through whichever seam is current. Steps
 * registered with AtEndProgram are kept in order and run by RunEndProgramSteps.
 */
#include "platform/forms/Ui.h"

#include <QApplication>
#include <vector>

#include "platform/forms/QtUiSeam.h"

namespace forms {

namespace {
std::unique_ptr<UiSeam>& Current() {
    // Being a function-local static, the seam is only created when first asked for, so calling
    // SetUi before any Ui() call means the Qt seam is never built.
    static std::unique_ptr<UiSeam> seam;
    return seam;
}
} // namespace

QString AppTitle() { return QStringLiteral("Velmora"); }

UiSeam& Ui() {
    std::unique_ptr<UiSeam>& seam = Current();
    if (!seam)
        seam = std::make_unique<QtUiSeam>();
    return *seam;
}

namespace {
std::vector<std::function<void()>>& EndSteps() {
    static std::vector<std::function<void()>> steps;
    return steps;
}
} // namespace

void UiSeam::Beep() { QApplication::beep(); }

void Beep() { Ui().Beep(); }

void EndProgram(int exitCode) { Ui().EndProgram(exitCode); }

void AtEndProgram(std::function<void()> step) { EndSteps().push_back(std::move(step)); }

void RunEndProgramSteps() {
    for (const auto& step : EndSteps()) {
        // A throwing step is swallowed so the later steps still run, in the order they were
        // registered.
        try {
            step();
        } catch (...) {
        }
    }
}

std::unique_ptr<UiSeam> SetUi(std::unique_ptr<UiSeam> seam) {
    // When no seam was ever created, the caller gets null back.
    std::unique_ptr<UiSeam> previous = std::move(Current());
    Current() = std::move(seam);
    return previous;
}

int MsgBox(const QString& prompt, int style, const QString& title) {
    // An empty title is replaced here, so a seam called through MsgBox gets the application's
    // title.
    return Ui().MsgBox(prompt, style, title.isEmpty() ? AppTitle() : title);
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText, const InputCheck& check) {
    // A cancelled box (nullopt) becomes an empty string, so the caller sees the same result as OK
    // on an empty text.
    return Ui().InputBox(prompt, title.isEmpty() ? AppTitle() : title, defaultText, check).value_or(QString());
}

} // namespace forms
