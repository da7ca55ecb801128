#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QStringList>

class QPaintDevice;

namespace gridex {

// A printed text as the lines it takes: CR LF, LF or CR end a line; a line wider than the width
// given wraps at word boundaries, a word wider than it anywhere. Measuring and drawing a printout
// both break texts here, so a row is as high as the lines drawn in it.
class GridEXPrintLines {
public:
    GridEXPrintLines(const QFont& font, const QPaintDevice& device);

    // The lines of the text in the width (device pixels); 0 or less never wraps. No lines for an
    // empty text; line breaks at its end take none either.
    QStringList Of(const QString& text, double width) const;
    // The width of the text's widest line, unwrapped.
    double Widest(const QString& text) const;
    // The width of the widest piece of the text that Of never breaks when the width holds it (a
    // word with what sticks to it, "sprawdzenie," or "###", without the blanks after it), and at
    // least the given width: paragraphs no wider than that are not taken apart.
    double WidestWord(const QString& text, double atLeast = 0) const;
    // A line as much of it as the width holds, cut at a whole character.
    QString Cut(const QString& line, double width) const;

private:
    // The width of a line; the widths of the lines met last are kept, as a list repeats its dates,
    // amounts and places over thousands of rows.
    double Width(const QString& line) const;

    QFont font_;
    const QPaintDevice& device_;
    QFontMetricsF metrics_;
    mutable QHash<QString, double> widths_;
};

} // namespace gridex
