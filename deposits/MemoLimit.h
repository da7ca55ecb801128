#pragma once

#include <QObject>

class QPlainTextEdit;

// A box of several lines that holds no more than its column. A character typed or text pasted by
// key past the limit is refused before it reaches the box, so the box's undo history never holds
// it; what comes in otherwise (the context menu's paste, a drop) is taken out again before the
// cursor, so the cursor stays behind what the box kept; a longer text put in by the program (the
// cursor at its start) loses its end.
class MemoLimit : public QObject {
public:
    static void Apply(QPlainTextEdit* memo, int maxLength);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MemoLimit(QPlainTextEdit* memo, int maxLength);
    // Room for that many more characters in place of the selection.
    int Room() const;
    void CutExcess();

    QPlainTextEdit* memo_;
    int maxLength_;
};
