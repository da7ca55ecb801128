#pragma once

#include <QProxyStyle>

namespace forms {

// Every control with the keys shows it has them, from the moment its window opens, so that a person
// sees where typing goes. Qt's own style shows the focus only after a Tab in the window (a window
// opened with the focus on a combo or an option showed none), draws a focused push button as it
// draws the default one, and frames a focused list or box of lines as one without the focus (an
// empty list showed nothing, a box of lines only its caret). Here the focus shows at once, a focused
// push button has a ring inside its edge, and a focused list or box of lines has its frame in the
// highlight's colour, as a text box has.
class FocusMarks : public QProxyStyle {
public:
    // Makes this the application's style once; the program and the tests call it at start.
    static void Install();

    // A window being shown: Qt has just reset what says the focus is shown in it.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

private:
    FocusMarks() = default;
};

} // namespace forms
