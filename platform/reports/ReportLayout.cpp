/*
 * Parses a printout layout file of UTF-8 key=value lines, skipping blank lines and lines that
 * begin with #. Each key sets a field or appends a block or column in file order. An unknown key,
 * a bad value or a malformed Text or Column line throws a format error naming the file and line. A
 * file with no Format=1 or no Query fails only after the whole text is read. Load just opens and
 * decodes the file and leaves all checks to Parse.
 */
#include "platform/reports/ReportLayout.h"

#include "platform/vb/VbError.h"

#include <QFile>
#include <QRegularExpression>

namespace reports {
namespace {

const int BadFileFormat = 321; // "Invalid file format", as the runtime numbers it

[[noreturn]] void Fail(const QString& fileName, const QString& what) {
    throw vb::VbError(BadFileFormat, QStringLiteral("QZVReports"),
                      QStringLiteral("Niepoprawny plik układu wydruku ") + fileName + QStringLiteral(": ") + what);
}

// Any code other than C or R, the empty one included, means left.
Qt::Alignment Alignment(const QString& code) {
    if (code == QLatin1String("C"))
        return Qt::AlignHCenter;
    if (code == QLatin1String("R"))
        return Qt::AlignRight;
    return Qt::AlignLeft;
}

// Accepts A4 and A5 in any case, or WIDTHxHEIGHT in millimetres with a dot or comma decimal, e.g.
// 105,5x74 gives 105.5 by 74; anything else clears ok.
QSizeF PageSize(const QString& value, bool& ok) {
    ok = true;
    if (value.compare(QLatin1String("A4"), Qt::CaseInsensitive) == 0)
        return {210, 297};
    if (value.compare(QLatin1String("A5"), Qt::CaseInsensitive) == 0)
        return {148, 210};
    static const QRegularExpression custom(QStringLiteral("^(\\d+(?:[.,]\\d+)?)x(\\d+(?:[.,]\\d+)?)$"));
    const auto m = custom.match(value);
    if (!m.hasMatch()) {
        ok = false;
        return {};
    }
    return {m.captured(1).replace(u',', u'.').toDouble(), m.captured(2).replace(u',', u'.').toDouble()};
}

} // namespace

ReportLayout ReportLayout::Parse(const QString& text, const QString& fileName) {
    ReportLayout layout;
    bool formatSeen = false;
    int lineNumber = 0;
    // Line numbers count every line, blank and comment ones too, so they match the file as an
    // editor shows it.
    for (const QString& raw : text.split(u'\n')) {
        ++lineNumber;
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QString where = QStringLiteral("wiersz ") + QString::number(lineNumber);
        const int eq = line.indexOf(u'=');
        // A line without = is a key with an empty value, so Table works bare and any other key
        // meets its value check with an empty text.
        const QString key = eq < 0 ? line : line.left(eq).trimmed();
        const QString value = eq < 0 ? QString() : line.mid(eq + 1).trimmed();
        bool ok = true;
        if (key == QLatin1String("Format")) {
            if (value != QLatin1String("1"))
                Fail(fileName, where + QStringLiteral(", nieznana wersja formatu"));
            // Format may appear anywhere, and keys before it are still parsed.
            formatSeen = true;
        } else if (key == QLatin1String("Kind")) {
            if (value == QLatin1String("Document"))
                layout.Type = Kind::Document;
            else if (value == QLatin1String("Labels"))
                layout.Type = Kind::Labels;
            else if (value == QLatin1String("Summary"))
                layout.Type = Kind::Summary;
            else
                ok = false;
        } else if (key == QLatin1String("Query")) {
            layout.Query = value;
        } else if (key == QLatin1String("Selection")) {
            layout.Selection = value;
        } else if (key == QLatin1String("Order")) {
            layout.Order = value;
        } else if (key == QLatin1String("Page")) {
            layout.PageMm = PageSize(value, ok);
        } else if (key == QLatin1String("Orientation")) {
            // Any value other than Landscape is taken as portrait without error.
            layout.Orientation = value == QLatin1String("Landscape") ? QPageLayout::Landscape : QPageLayout::Portrait;
        } else if (key == QLatin1String("Margin")) {
            layout.MarginMm = value.toDouble(&ok);
        } else if (key == QLatin1String("Across")) {
            layout.Across = value.toInt(&ok);
            // Zero or negative counts are rejected, since the label painter divides the page by
            // them.
            ok = ok && layout.Across > 0;
        } else if (key == QLatin1String("Down")) {
            layout.Down = value.toInt(&ok);
            ok = ok && layout.Down > 0;
        } else if (key == QLatin1String("Text")) {
            const QStringList parts = value.split(u'|');
            if (parts.size() < 3)
                Fail(fileName, where + QStringLiteral(", oczekiwano Text=WYRÓWNANIE|STYL|tekst"));
            Block block;
            block.Align = Alignment(parts[0]);
            QString style = parts[1];
            // A leading B marks bold and the rest is the point size: B12 is bold 12 pt and 9.5 is
            // plain 9.5 pt. An empty or non-numeric size fails.
            block.Bold = style.startsWith(u'B');
            if (block.Bold)
                style.remove(0, 1);
            block.PointSize = style.toDouble(&ok);
            // The template may itself hold | characters, so everything after the second one is
            // joined back.
            block.Template = parts.mid(2).join(u'|');
            layout.Blocks.append(block);
        } else if (key == QLatin1String("Space")) {
            Block block;
            block.Kind = Block::Type::Space;
            block.Millimetres = value.toDouble(&ok);
            layout.Blocks.append(block);
        } else if (key == QLatin1String("Table")) {
            Block block;
            block.Kind = Block::Type::Table;
            layout.Blocks.append(block);
        } else if (key == QLatin1String("Column")) {
            const QStringList parts = value.split(u'|');
            if (parts.size() < 3)
                Fail(fileName, where + QStringLiteral(", oczekiwano Column=Nagłówek|kolumna|szerokość"));
            // The fourth part, the alignment, is optional and defaults to left; parts beyond it
            // are ignored.
            Column column{parts[0], parts[1], parts[2].toDouble(&ok), parts.size() > 3 ? Alignment(parts[3]) : Qt::AlignLeft};
            layout.Columns.append(column);
        } else if (key == QLatin1String("Signatures")) {
            Block block;
            block.Kind = Block::Type::Signatures;
            block.Template = value;
            layout.Blocks.append(block);
        } else if (key == QLatin1String("Group")) {
            layout.GroupBy = value;
        } else if (key == QLatin1String("Sum")) {
            layout.SumOf = value;
        } else {
            Fail(fileName, where + QStringLiteral(", nieznany klucz ") + key);
        }
        // The branches that convert a value set ok, and this one check reports any of them with
        // the offending value.
        if (!ok)
            Fail(fileName, where + QStringLiteral(", niepoprawna wartość ") + value);
    }
    if (!formatSeen)
        Fail(fileName, QStringLiteral("brak wiersza Format=1"));
    if (layout.Query.isEmpty())
        Fail(fileName, QStringLiteral("brak wiersza Query="));
    return layout;
}

ReportLayout ReportLayout::Load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw vb::VbError(53, QStringLiteral("QZVReports"), QStringLiteral("Nie znaleziono pliku układu wydruku ") + path);
    return Parse(QString::fromUtf8(file.readAll()), path);
}

} // namespace reports
