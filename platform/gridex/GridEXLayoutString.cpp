/*
 * Puts the layout text on the grid. LayoutString writes it through GridEXLayout. LoadLayoutString
 * parses the text into a separate GridEXLayout and applies it only if the whole text is accepted,
 * throwing error 380 otherwise. SameLayoutApartFromPrinting compares two layout texts after
 * dropping the print lines and the Grid line's font and fore colour.
 */
#include "platform/gridex/GridEX.h"

#include "platform/gridex/GridEXLayout.h"
#include "platform/vb/VbError.h"

namespace gridex {

// ---- layout -----------------------------------------------------------------------------------

QString GridEX::LayoutString() const { return GridEXLayout::Write(*this); }

// The grid changes only after Read succeeds, so a refused text leaves it as it was. The return is
// true whenever nothing is thrown.
bool GridEX::LoadLayoutString(const QString& layout) {
    GridEXLayout parsed;
    if (!parsed.Read(layout))
        throw vb::VbError(380, QStringLiteral("GridEX"), QStringLiteral("Nieprawidłowy układ listy."));
    parsed.ApplyTo(*this);
    RefreshLook();
    return true;
}

namespace {

// A view's font and fore colour are kept for printing; the screen always shows the design's.
QString WithoutPrintLook(const QString& gridLine) {
    // Keeps everything after the tag's space and removes the font= and fore= pairs; the other
    // pairs keep their order.
    QStringList parts = gridLine.mid(gridLine.indexOf(QLatin1Char(' ')) + 1).split(QLatin1Char(';'));
    parts.removeIf([](const QString& part) {
        return part.startsWith(QLatin1String("font=")) || part.startsWith(QLatin1String("fore="));
    });
    return QStringLiteral("Grid ") + parts.join(QLatin1Char(';'));
}

// Print, Header and Footer lines are dropped entirely, and the kept lines are trimmed so that
// line-ending differences do not count.
QStringList WithoutPrinting(const QString& layout) {
    QStringList lines;
    for (const QString& line : layout.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (line.startsWith(QLatin1String("Grid ")))
            lines.append(WithoutPrintLook(line.trimmed()));
        else if (!line.startsWith(QLatin1String("Print ")) && !line.startsWith(QLatin1String("Header ")) &&
                 !line.startsWith(QLatin1String("Footer ")))
            lines.append(line.trimmed());
    return lines;
}

} // namespace

bool GridEX::SameLayoutApartFromPrinting(const QString& a, const QString& b) {
    // Lines are compared one by one in order, so the same lines in another order count as
    // different.
    return WithoutPrinting(a) == WithoutPrinting(b);
}

} // namespace gridex
