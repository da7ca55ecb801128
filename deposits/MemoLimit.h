#pragma once

#include <QPlainTextEdit>

class QMimeData;

// A box of several lines that holds no more than its column. A character typed past the limit is
// refused before it reaches the box, and every paste (the keys, the context menu's "Wklej", a drop)
// brings in only the beginning that fits in whole characters, in one step: the box's undo history
// holds only texts the box has shown. A longer text put in by the program (the cursor at its start)
// loses its end, in whole characters.
class MemoLimit : public QPlainTextEdit {
public:
    MemoLimit(int maxLength, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // Room for that many more characters in place of the selection.
    int Room() const;
    void CutExcess();

    int maxLength_;
};
