/*
 * Both functions stop at the same four line-ending characters; only Of turns each tab into a
 * blank.
 */
#include "platform/forms/OneLine.h"

namespace forms {

namespace {

bool EndsLine(QChar c) {
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

} // namespace

bool OneLine::Breaks(const QString& text) {
    for (const QChar c : text)
        if (EndsLine(c) || c == u'\t')
            return true;
    return false;
}

QString OneLine::Of(const QString& text) {
    QString line;
    for (const QChar c : text) {
        // Everything from the first break on is dropped, so "ab\ncd" gives "ab" and a leading
        // break gives an empty line.
        if (EndsLine(c))
            break;
        line.append(c == u'\t' ? QChar(u' ') : c);
    }
    return line;
}

} // namespace forms
