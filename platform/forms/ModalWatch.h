#pragma once

#include <QObject>

namespace forms {

// Notes whether a modal window opened while it lives: a window of the program was blocked by one.
class ModalWatch : public QObject {
public:
    ModalWatch();

    bool Opened() const { return opened_; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool opened_ = false;
};

} // namespace forms
