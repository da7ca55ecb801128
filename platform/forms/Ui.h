#pragma once

#include "platform/forms/UiSeam.h"

#include <functional>
#include <memory>

namespace forms {

// MsgBox styles and answers, as VB numbers them.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
    vbApplicationModal = 0,
    vbSystemModal = 4096, // the box comes to the front and stays above the other windows
};

enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// The application's title, the caption of every box that gives none of its own.
QString AppTitle();

// The seam in use; the Qt one unless a test installed another.
UiSeam& Ui();
// Installs a seam and returns the one it replaces.
std::unique_ptr<UiSeam> SetUi(std::unique_ptr<UiSeam> seam);

// VB's MsgBox: an empty title gives the application's title.
int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = QString());
// VB's InputBox: an empty text when cancelled. With a check, "OK" takes only a text it lets through.
QString InputBox(const QString& prompt, const QString& title = QString(), const QString& defaultText = QString(),
                 const InputCheck& check = {});

// The sound of a key refused, through the seam.
void Beep();

// Ends the program at once through the seam (see UiSeam::EndProgram).
void EndProgram(int exitCode = 0);
// Registers a step run by the real seam before the program ends at once.
void AtEndProgram(std::function<void()> step);
// Runs the registered steps, each one's failure ignored.
void RunEndProgramSteps();

} // namespace forms
