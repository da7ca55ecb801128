/*
 * Reads a spreadsheet file for tests with its own ZIP walk. ReadZip fills parts_ with every member
 * by name. The constructor then takes the sheet names from the workbook, the shared strings, the
 * styles and finally the first sheet's cells. Strings and styles must come before ReadSheet, which
 * resolves cell indices against them, and ok_ is set only once the workbook part was found.
 */
#include "support/XlsxReader.h"

#include <QFile>
#include <QXmlStreamReader>
#include <cstring>
#include <zlib.h>

namespace {

// Copies the bytes in host order without bounds checks, so the caller keeps at plus the width
// inside the data.
quint32 U32(const QByteArray& data, qsizetype at) {
    quint32 v = 0;
    std::memcpy(&v, data.constData() + at, 4);
    return v;
}
quint16 U16(const QByteArray& data, qsizetype at) {
    quint16 v = 0;
    std::memcpy(&v, data.constData() + at, 2);
    return v;
}

QByteArray Inflate(const QByteArray& in, qsizetype size) {
    // The output is sized from the directory's stated size and inflated in one call. -MAX_WBITS
    // means raw deflate data with no zlib header, and any result other than the stream's end gives
    // an empty array.
    QByteArray out(size, '\0');
    z_stream s{};
    if (inflateInit2(&s, -MAX_WBITS) != Z_OK)
        return {};
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    s.avail_in = uInt(in.size());
    s.next_out = reinterpret_cast<Bytef*>(out.data());
    s.avail_out = uInt(out.size());
    const int result = inflate(&s, Z_FINISH);
    inflateEnd(&s);
    return result == Z_STREAM_END ? out : QByteArray();
}

QString BuiltinFormat(int id) {
    switch (id) {
    case 0: return QString();
    case 1: return QStringLiteral("0");
    case 2: return QStringLiteral("0.00");
    case 3: return QStringLiteral("#,##0");
    case 4: return QStringLiteral("#,##0.00");
    case 9: return QStringLiteral("0%");
    case 10: return QStringLiteral("0.00%");
    case 14: return QStringLiteral("m/d/yy");
    case 20: return QStringLiteral("h:mm");
    case 21: return QStringLiteral("h:mm:ss");
    case 22: return QStringLiteral("m/d/yy h:mm");
    case 49: return QStringLiteral("@");
    default: return QStringLiteral("builtin %1").arg(id);
    }
}

// Skips the column letters of a cell reference, so "AB12" gives 12.
int RowNumber(const QString& ref) {
    qsizetype i = 0;
    while (i < ref.size() && ref[i].isLetter())
        ++i;
    return ref.mid(i).toInt();
}

} // namespace

XlsxReader::XlsxReader(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    ReadZip(file.readAll());
    if (!parts_.contains(QStringLiteral("xl/workbook.xml")))
        return;
    QXmlStreamReader book(parts_.value(QStringLiteral("xl/workbook.xml")));
    while (!book.atEnd()) {
        book.readNext();
        if (book.isStartElement() && book.name() == QLatin1String("sheet"))
            sheetNames_.append(book.attributes().value(QLatin1String("name")).toString());
    }
    QXmlStreamReader strings(parts_.value(QStringLiteral("xl/sharedStrings.xml")));
    QString current;
    bool inItem = false;
    // Each si item joins all of its t runs, so an item with runs "Ab" and "c" reads "Abc". A
    // missing part reads as empty data and leaves the list empty.
    while (!strings.atEnd()) {
        strings.readNext();
        if (strings.isStartElement() && strings.name() == QLatin1String("si")) {
            inItem = true;
            current.clear();
        } else if (strings.isStartElement() && strings.name() == QLatin1String("t") && inItem) {
            current += strings.readElementText();
        } else if (strings.isEndElement() && strings.name() == QLatin1String("si")) {
            sharedStrings_.append(current);
            inItem = false;
        }
    }
    ReadStyles();
    ReadSheet();
    ok_ = true;
}

void XlsxReader::ReadZip(const QByteArray& data) {
    // Searches backward for the signature, starting from the last place the 22-byte end record can
    // begin; if none is found, parts_ stays empty.
    qsizetype end = data.size() - 22;
    while (end >= 0 && U32(data, end) != 0x06054b50)
        --end;
    if (end < 0)
        return;
    // The end record gives the entry count at offset 10 and the directory's start at offset 16.
    const int entries = U16(data, end + 10);
    qsizetype at = U32(data, end + 16);
    // The loop stops at the stated count, when a 46-byte directory header would run past the data,
    // or at the first header with the wrong signature.
    for (int e = 0; e < entries && at + 46 <= data.size() && U32(data, at) == 0x02014b50; ++e) {
        const int method = U16(data, at + 10);
        const quint32 packed = U32(data, at + 20), size = U32(data, at + 24);
        const int nameLength = U16(data, at + 28), extra = U16(data, at + 30), comment = U16(data, at + 32);
        const quint32 local = U32(data, at + 42);
        const QString name = QString::fromUtf8(data.mid(at + 46, nameLength));
        // The data starts after the local header's 30 fixed bytes plus the local header's own name
        // and extra lengths, which may differ from the directory's.
        const qsizetype body = local + 30 + U16(data, local + 26) + U16(data, local + 28);
        const QByteArray raw = data.mid(body, packed);
        parts_.insert(name, method == 0 ? raw : Inflate(raw, size));
        at += 46 + nameLength + extra + comment;
    }
}

void XlsxReader::ReadStyles() {
    QMap<int, QString> formats;
    QList<bool> fontsBold;
    QStringList fills;
    QXmlStreamReader x(parts_.value(QStringLiteral("xl/styles.xml")));
    // section is the last of fonts, fills, cellXfs or cellStyleXfs opened, so a font, fill or xf
    // counts only inside its own list and xf entries under cellStyleXfs are skipped.
    QString section;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            const auto name = x.name();
            // A b element without val counts as bold, since only "0" clears it; a fill keeps the
            // last six characters of its rgb, so FFFFC000 gives FFC000.
            const auto a = x.attributes();
            if (name == QLatin1String("numFmt"))
                formats.insert(a.value(QLatin1String("numFmtId")).toInt(), a.value(QLatin1String("formatCode")).toString());
            else if (name == QLatin1String("fonts") || name == QLatin1String("fills") || name == QLatin1String("cellXfs") ||
                     name == QLatin1String("cellStyleXfs"))
                section = name.toString();
            else if (name == QLatin1String("font") && section == QLatin1String("fonts"))
                fontsBold.append(false);
            else if (name == QLatin1String("b") && section == QLatin1String("fonts") && !fontsBold.isEmpty())
                fontsBold.last() = a.value(QLatin1String("val")) != QLatin1String("0");
            else if (name == QLatin1String("fill") && section == QLatin1String("fills"))
                fills.append(QString());
            else if (name == QLatin1String("fgColor") && section == QLatin1String("fills") && !fills.isEmpty())
                fills.last() = a.value(QLatin1String("rgb")).toString().right(6);
            else if (name == QLatin1String("xf") && section == QLatin1String("cellXfs")) {
                // The n-th xf of cellXfs becomes styles_[n], the index a cell's s attribute names;
                // a missing font or fill index gives not bold and no fill.
                Cell look;
                const int numFmt = a.value(QLatin1String("numFmtId")).toInt();
                look.NumberFormat = formats.contains(numFmt) ? formats.value(numFmt) : BuiltinFormat(numFmt);
                look.Bold = fontsBold.value(a.value(QLatin1String("fontId")).toInt());
                look.Fill = fills.value(a.value(QLatin1String("fillId")).toInt());
                styles_.append(look);
            } else if (name == QLatin1String("alignment") && section == QLatin1String("cellXfs") && !styles_.isEmpty()) {
                styles_.last().Horizontal = a.value(QLatin1String("horizontal")).toString();
                styles_.last().Wrap = a.value(QLatin1String("wrapText")) == QLatin1String("1");
            }
        }
    }
}

// An index out of range gives a default Cell.
XlsxReader::Cell XlsxReader::Look(int styleIndex) const { return styles_.value(styleIndex); }

void XlsxReader::ReadSheet() {
    QXmlStreamReader x(parts_.value(QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref, type;
    Cell cell;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            const auto name = x.name();
            const auto a = x.attributes();
            if (name == QLatin1String("col")) {
                // Every column from min to max gets the range's width.
                for (int c = a.value(QLatin1String("min")).toInt(); c <= a.value(QLatin1String("max")).toInt(); ++c)
                    widths_.insert(c, a.value(QLatin1String("width")).toDouble());
            } else if (name == QLatin1String("row") && a.hasAttribute(QLatin1String("s"))) {
                rowLooks_.insert(a.value(QLatin1String("r")).toInt(), Look(a.value(QLatin1String("s")).toInt()));
            } else if (name == QLatin1String("c")) {
                ref = a.value(QLatin1String("r")).toString();
                type = a.value(QLatin1String("t")).toString();
                // A cell starts from its style's look, which is style 0 when s is absent. It is
                // marked text for the s, inlineStr and str types.
                cell = Look(a.value(QLatin1String("s")).toInt());
                cell.Text = type == QLatin1String("s") || type == QLatin1String("inlineStr") || type == QLatin1String("str");
            } else if (name == QLatin1String("v")) {
                const QString v = x.readElementText();
                // A shared-string value is an index into sharedStrings_; other values stay as
                // written.
                cell.Value = type == QLatin1String("s") ? sharedStrings_.value(v.toInt()) : v;
            } else if (name == QLatin1String("t")) {
                cell.Value += x.readElementText();
            } else if (name == QLatin1String("f")) {
                cell.Formula = true;
            } else if (name == QLatin1String("mergeCell")) {
                merged_.append(a.value(QLatin1String("ref")).toString());
            }
        } else if (x.isEndElement() && x.name() == QLatin1String("c")) {
            // The cell is stored at its end tag, once its value and formula are known, and
            // lastRow_ keeps the highest row, so "C7" gives 7.
            cells_.insert(ref, cell);
            lastRow_ = std::max(lastRow_, RowNumber(ref));
        }
    }
}
