/*
 * Splits a text into paragraphs at CR LF, LF or CR, then wraps each paragraph wider than the given
 * width with QTextLayout. The widths of whole lines are cached per instance in a hash that is
 * emptied when it fills, so Of, Widest and WidestWord share their measurements. WidestWord steps
 * through the line-break boundaries of QTextBoundaryFinder. Cut elides a line and leaves the
 * ellipsis off.
 */
#include "platform/gridex/GridEXPrintLines.h"

#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>

namespace gridex {

namespace {

// The widths kept of the lines met last.
constexpr qsizetype KeptWidths = 4096;

// Line breaks at the end are dropped while inner empty lines stay: "a\n\n" gives ["a"], "\n" gives
// none, and "a\n\nb" gives three paragraphs.
QStringList Paragraphs(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

QString WithoutTrailingBlanks(QString line) {
    while (!line.isEmpty() && line.back().isSpace())
        line.chop(1);
    return line;
}

} // namespace

GridEXPrintLines::GridEXPrintLines(const QFont& font, const QPaintDevice& device)
    : font_(font), device_(device), metrics_(font, &device) {}

QStringList GridEXPrintLines::Of(const QString& text, double width) const {
    QStringList lines;
    for (const QString& paragraph : Paragraphs(text)) {
        // Only a paragraph wider than a positive width goes through a text layout.
        if (width <= 0 || Width(paragraph) <= width) {
            lines.append(paragraph);
            continue;
        }
        QTextLayout layout(paragraph, font_, &device_);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            // The blank at a wrap stays at the end of its line, so it is trimmed here.
            lines.append(WithoutTrailingBlanks(paragraph.mid(line.textStart(), line.textLength())));
        }
        layout.endLayout();
    }
    return lines;
}

double GridEXPrintLines::Widest(const QString& text) const {
    double widest = 0;
    for (const QString& paragraph : Paragraphs(text))
        widest = std::max(widest, Width(paragraph));
    return widest;
}

double GridEXPrintLines::WidestWord(const QString& text, double atLeast) const {
    double widest = atLeast;
    for (const QString& paragraph : Paragraphs(text)) {
        // No word is wider than its paragraph: most paragraphs are measured once.
        if (Width(paragraph) <= widest)
            continue;
        // The places where a line may break are those the wrapping of Of uses.
        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, paragraph);
        qsizetype start = 0;
        while (start < paragraph.size()) {
            qsizetype end = breaks.toNextBoundary();
            // toNextBoundary gives -1 past the last boundary; the rest of the paragraph is then
            // taken as the last word.
            if (end <= start)
                end = paragraph.size();
            const QString word = WithoutTrailingBlanks(paragraph.mid(start, end - start));
            widest = std::max(widest, metrics_.horizontalAdvance(word));
            start = end;
        }
    }
    return widest;
}

double GridEXPrintLines::Width(const QString& line) const {
    const auto kept = widths_.constFind(line);
    if (kept != widths_.constEnd())
        return *kept;
    // The whole cache is emptied once it holds 4096 widths, rather than dropping the oldest ones.
    if (widths_.size() >= KeptWidths)
        widths_.clear();
    const double width = metrics_.horizontalAdvance(line);
    widths_.insert(line, width);
    return width;
}

QString GridEXPrintLines::Cut(const QString& line, double width) const {
    if (metrics_.horizontalAdvance(line) <= width)
        return line;
    QString cut = metrics_.elidedText(line, Qt::ElideRight, width);
    // elidedText ends a shortened line with U+2026; dropping it leaves a prefix that fits,
    // possibly shorter than the width allows by the ellipsis's width.
    if (cut.endsWith(QChar(0x2026)))
        cut.chop(1);
    return cut;
}

} // namespace gridex
