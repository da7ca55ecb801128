#pragma once

#include <QPointF>
#include <QString>
#include <QTextLayout>

class QFont;
class QPainter;
class QPaintDevice;

namespace reports {

// A text laid out in a width as a printout shows it: broken between words, and inside a word only
// where the word alone is wider than the line, so that no part of it is cut off.
class WrappedText {
public:
    WrappedText(const QString& text, const QFont& font, QPaintDevice* device, double width, Qt::Alignment align);
    WrappedText(const WrappedText&) = delete;
    WrappedText& operator=(const WrappedText&) = delete;

    // The height of its lines; an empty text keeps the height of one line.
    double Height() const { return height_; }
    // Draws the lines from the top left corner of the width it was laid out in.
    void Draw(QPainter& painter, const QPointF& topLeft) const;

private:
    QTextLayout layout_;
    double height_ = 0;
    bool empty_;
};

} // namespace reports
