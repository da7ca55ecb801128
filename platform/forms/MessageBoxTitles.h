#pragma once

#include <QObject>

namespace forms {

// Every message box shows its title whole, by the width rule of the program's own prompts
// (KeepTitleWhole): Qt's own dialogs ask their questions in boxes of their own (a file dialog's
// missing file, its overwrite question), which the program never gets to size.
class MessageBoxTitles : public QObject {
public:
    // Installs the rule on the application once; the program and the tests call it at start.
    static void Install();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MessageBoxTitles() = default;
};

} // namespace forms
