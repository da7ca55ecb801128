/*
 * Turns a grid's layout into line-based text and reads that text back into a staging GridEXLayout,
 * which ApplyTo then pushes into a grid. Write emits a signature line, then one tagged line for
 * the grid, each style, column, group, sort key, the print settings and each header or footer
 * string. Each line carries name=value pairs, with text values percent-encoded. Read parses every
 * line into this object's own fields, then checks the rules that span lines in ValuesFit. ApplyTo
 * rebuilds the column collection, reusing existing column objects matched by key. It then sets the
 * grid's look, styles, grouping, sorting and printing, and finally resets the grid and refreshes
 * the group-by box.
 */
#include "platform/gridex/GridEXLayout.h"

#include "platform/gridex/GridEX.h"

#include <QHash>
#include <QSet>
#include <QUrl>

namespace gridex {

namespace {

// After trimming, the first line must equal this exactly, or Read refuses the whole text.
const QString Signature = QStringLiteral("VelmoraGridLayout 1");
// Far beyond any screen or page, and small enough that no sum of widths overflows.
constexpr int MaxExtent = 100000;

// Percent-encoding leaves only unreserved ASCII as is, so ';', '=', spaces and newlines inside
// values cannot break the line format. Dec reverses it.
QString Enc(const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }
QString Dec(const QString& text) { return QUrl::fromPercentEncoding(text.toLatin1()); }
// Booleans are written as 0 or 1, the only values Fields::Bool accepts back.
QString Flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }
// An invalid colour is written as an empty value, which ColorOf reads back as an invalid colour.
QString Color(const QColor& color) { return color.isValid() ? color.name() : QString(); }

// One line: a tag and "name=value" pairs separated by ";", values percent-encoded.
QString Line(const QString& tag, const QList<QPair<QString, QString>>& pairs) {
    // Values arrive already encoded and are joined as given. For example, tag Style with
    // name=Default and back=%23ff0000 gives "Style name=Default;back=%23ff0000".
    QStringList parts;
    for (const auto& [name, value] : pairs)
        parts.append(name + QLatin1Char('=') + value);
    return tag + QLatin1Char(' ') + parts.join(QLatin1Char(';'));
}

// Holds one line's pairs, still encoded. Each getter returns true when its name is absent, leaving
// the out value as it was, and false only for a malformed value.
class Fields {
public:
    bool Parse(const QString& body) {
        for (const QString& part : body.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const int eq = part.indexOf(QLatin1Char('='));
            // A part with no '=' or with an empty name makes the whole line, and so the text,
            // unreadable. Empty parts from ";;" are skipped.
            if (eq <= 0)
                return false;
            // A repeated name keeps its last value, because insert replaces.
            values_.insert(part.left(eq), part.mid(eq + 1));
        }
        return true;
    }
    // An absent name gives an empty text.
    QString Text(const QString& name) const { return Dec(values_.value(name)); }
    // Absent leaves out unchanged and succeeds. Present but not an integer fails without touching
    // out.
    bool Int(const QString& name, int& out) const {
        if (!values_.contains(name))
            return true;
        bool ok = false;
        const int n = values_.value(name).toInt(&ok);
        if (ok)
            out = n;
        return ok;
    }
    bool Bool(const QString& name, bool& out) const {
        // Seeded with the current value so that an absent name keeps it. Only 0 and 1 are
        // accepted, so "visible=2" fails the line.
        int n = out ? 1 : 0;
        if (!Int(name, n) || (n != 0 && n != 1))
            return false;
        out = n == 1;
        return true;
    }
    bool ColorOf(const QString& name, QColor& out) const {
        const QString text = values_.value(name);
        // An empty or absent value means no colour: out becomes invalid, unlike Int and Bool,
        // which keep the prior value.
        if (text.isEmpty()) {
            out = QColor();
            return true;
        }
        // Any text QColor cannot parse fails the line.
        out = QColor(Dec(text));
        return out.isValid();
    }
    // Absent keeps the current font; otherwise QFont::fromString decides success.
    bool FontOf(const QString& name, QFont& out) const {
        if (!values_.contains(name))
            return true;
        return out.fromString(Dec(values_.value(name)));
    }
    bool Has(const QString& name) const { return values_.contains(name); }

private:
    QHash<QString, QString> values_;
};

// Six comma-separated fields: page size id, orientation, then the left, top, right and bottom
// margins in millimetres.
QString PageText(const QPageLayout& layout) {
    const QMarginsF m = layout.margins(QPageLayout::Millimeter);
    return QStringLiteral("%1,%2,%3,%4,%5,%6")
        .arg(int(layout.pageSize().id()))
        .arg(int(layout.orientation()))
        .arg(m.left()).arg(m.top()).arg(m.right()).arg(m.bottom());
}

// Accepts only exactly six numeric fields, a size id within QPageSize's range and an orientation
// of 0 or 1. The layout is replaced only after every check passes.
bool ReadPage(const QString& text, QPageLayout& layout) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 6)
        return false;
    bool ok[6] = {};
    const int id = parts[0].toInt(&ok[0]);
    const int orientation = parts[1].toInt(&ok[1]);
    const double l = parts[2].toDouble(&ok[2]), t = parts[3].toDouble(&ok[3]);
    const double r = parts[4].toDouble(&ok[4]), b = parts[5].toDouble(&ok[5]);
    for (bool each : ok)
        if (!each)
            return false;
    if (id < 0 || id > int(QPageSize::LastPageSize) || (orientation != 0 && orientation != 1))
        return false;
    layout = QPageLayout(QPageSize(QPageSize::PageSizeId(id)), QPageLayout::Orientation(orientation),
                         QMarginsF(l, t, r, b), QPageLayout::Millimeter);
    return true;
}

} // namespace

// Line order is grid, styles, columns, groups, sort keys, print, headers, footers. Read copes with
// any order, though a later Grid or Print line overwrites the fields an earlier one set.
QString GridEXLayout::Write(const GridEX& grid) {
    QStringList lines{Signature};
    lines.append(Line(QStringLiteral("Grid"), {
        {QStringLiteral("font"), Enc(grid.Font().toString())},
        {QStringLiteral("fore"), Enc(Color(grid.ForeColor()))},
        {QStringLiteral("back"), Enc(Color(grid.BackColor()))},
        {QStringLiteral("view"), QString::number(grid.View())},
        {QStringLiteral("headers"), Flag(grid.ColumnHeaders())},
        {QStringLiteral("rowheaders"), Flag(grid.RowHeaders())},
        {QStringLiteral("groupbox"), Flag(grid.GroupByBoxVisible())},
        {QStringLiteral("groupboxtext"), Enc(grid.GroupByBoxInfoText())},
        {QStringLiteral("footers"), Flag(grid.GroupFooters())},
        {QStringLiteral("rowheight"), QString::number(grid.rowHeight_)},
        {QStringLiteral("autosort"), Flag(grid.AutomaticSort())},
    }));
    // Every style the grid holds is written, including Default and Input.
    for (const GridEXFormatStyle& style : grid.FormatStyles().All())
        lines.append(Line(QStringLiteral("Style"), {
            {QStringLiteral("name"), Enc(style.Name)},
            {QStringLiteral("back"), Enc(Color(style.BackColor))},
            {QStringLiteral("fore"), Enc(Color(style.ForeColor))},
        }));
    // Columns go out in collection order 1..Count; their display position travels separately in
    // pos.
    for (int i = 1; i <= grid.Columns().Count(); ++i) {
        const GridEXColumn& c = grid.Columns().Item(i);
        lines.append(Line(QStringLiteral("Column"), {
            {QStringLiteral("key"), Enc(c.Key())},
            {QStringLiteral("caption"), Enc(c.Caption())},
            {QStringLiteral("field"), Enc(c.DataField())},
            {QStringLiteral("pos"), QString::number(c.ColPosition())},
            {QStringLiteral("width"), QString::number(c.Width())},
            {QStringLiteral("visible"), Flag(c.Visible())},
            {QStringLiteral("wrap"), Flag(c.WordWrap())},
            {QStringLiteral("type"), QString::number(c.ColumnType())},
            {QStringLiteral("edit"), QString::number(c.EditType())},
            {QStringLiteral("button"), Flag(c.HasButton())},
            {QStringLiteral("format"), Enc(c.Format())},
            {QStringLiteral("align"), QString::number(c.TextAlignment())},
            {QStringLiteral("halign"), QString::number(c.HeaderAlignment())},
            {QStringLiteral("tag"), Enc(c.Tag())},
            {QStringLiteral("nulltext"), Enc(c.NullText())},
            {QStringLiteral("datatype"), QString::number(c.DataType())},
            {QStringLiteral("aggregate"), QString::number(c.AggregateFunction())},
        }));
    }
    for (const auto& g : grid.Groups().All())
        lines.append(Line(QStringLiteral("Group"), {{QStringLiteral("key"), Enc(g.ColumnKey)}, {QStringLiteral("order"), QString::number(g.SortOrder)}}));
    for (const auto& s : grid.SortKeys().All())
        lines.append(Line(QStringLiteral("Sort"), {{QStringLiteral("key"), Enc(s.ColumnKey)}, {QStringLiteral("order"), QString::number(s.SortOrder)}}));
    const GridEXPrinterSettings& p = grid.PrinterProperties();
    lines.append(Line(QStringLiteral("Print"), {
        {QStringLiteral("repeat"), Flag(p.RepeatHeaders)},
        {QStringLiteral("doc"), Enc(p.DocumentName)},
        {QStringLiteral("fit"), QString::number(p.FitColumnsToPage)},
        {QStringLiteral("footerfont"), Enc(p.FooterFont().toString())},
        {QStringLiteral("page"), Enc(PageText(p.PageLayout()))},
    }));
    // Header and footer strings are keyed by number and written in ascending key order, as QMap
    // iterates.
    for (auto it = p.HeaderStrings().begin(); it != p.HeaderStrings().end(); ++it)
        lines.append(Line(QStringLiteral("Header"), {{QStringLiteral("n"), QString::number(it.key())}, {QStringLiteral("text"), Enc(it.value())}}));
    for (auto it = p.FooterStrings().begin(); it != p.FooterStrings().end(); ++it)
        lines.append(Line(QStringLiteral("Footer"), {{QStringLiteral("n"), QString::number(it.key())}, {QStringLiteral("text"), Enc(it.value())}}));
    // Lines are joined with a newline, with none after the last.
    return lines.join(QLatin1Char('\n'));
}

// Fills this object's fields as it goes, so a false return can leave them partly set. The object
// should then be discarded rather than applied.
bool GridEXLayout::Read(const QString& text) {
    // Empty lines are dropped, and each line is trimmed before its tag is taken, so carriage
    // returns or indentation do not matter.
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.isEmpty() || lines.first().trimmed() != Signature)
        return false;
    for (int i = 1; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        const int space = line.indexOf(QLatin1Char(' '));
        // A line with no space is a bare tag with no pairs.
        const QString tag = space < 0 ? line : line.left(space);
        Fields f;
        if (!f.Parse(space < 0 ? QString() : line.mid(space + 1)))
            return false;
        // Fields missing from a Grid line keep this object's defaults, or the values from an
        // earlier Grid line. Only the info text is read with Text, so a missing one becomes empty.
        if (tag == QLatin1String("Grid")) {
            if (!f.FontOf(QStringLiteral("font"), font_) || !f.ColorOf(QStringLiteral("fore"), foreColor_) ||
                !f.ColorOf(QStringLiteral("back"), backColor_) || !f.Int(QStringLiteral("view"), view_) ||
                !f.Bool(QStringLiteral("headers"), columnHeaders_) || !f.Bool(QStringLiteral("rowheaders"), rowHeaders_) ||
                !f.Bool(QStringLiteral("groupbox"), groupByBox_) || !f.Bool(QStringLiteral("footers"), groupFooters_) ||
                !f.Int(QStringLiteral("rowheight"), rowHeight_) || !f.Bool(QStringLiteral("autosort"), automaticSort_))
                return false;
            groupByBoxText_ = f.Text(QStringLiteral("groupboxtext"));
        } else if (tag == QLatin1String("Column")) {
            // Each Column line starts from the struct's defaults, so absent fields get width 100,
            // visible, edit type 1 and the default null text. A negative width fails here; widths
            // above MaxExtent fail later in ValuesFit.
            Column c;
            c.Key = f.Text(QStringLiteral("key"));
            c.Caption = f.Text(QStringLiteral("caption"));
            c.DataField = f.Text(QStringLiteral("field"));
            c.Format = f.Text(QStringLiteral("format"));
            c.Tag = f.Text(QStringLiteral("tag"));
            // nulltext is taken only when present, so an absent field keeps the default while an
            // empty one clears it.
            if (f.Has(QStringLiteral("nulltext")))
                c.NullText = f.Text(QStringLiteral("nulltext"));
            if (!f.Int(QStringLiteral("pos"), c.Position) || !f.Int(QStringLiteral("width"), c.Width) ||
                !f.Bool(QStringLiteral("visible"), c.Visible) || !f.Bool(QStringLiteral("wrap"), c.WordWrap) ||
                !f.Int(QStringLiteral("type"), c.ColumnType) || !f.Int(QStringLiteral("edit"), c.EditType) ||
                !f.Bool(QStringLiteral("button"), c.Button) || !f.Int(QStringLiteral("align"), c.Align) ||
                !f.Int(QStringLiteral("halign"), c.HeaderAlign) || !f.Int(QStringLiteral("datatype"), c.DataType) ||
                !f.Int(QStringLiteral("aggregate"), c.Aggregate) || c.Width < 0)
                return false;
            columns_.append(c);
        } else if (tag == QLatin1String("Style")) {
            GridEXFormatStyle style;
            style.Name = f.Text(QStringLiteral("name"));
            // A style needs a name. A missing colour is accepted and left invalid.
            if (style.Name.isEmpty() || !f.ColorOf(QStringLiteral("back"), style.BackColor) ||
                !f.ColorOf(QStringLiteral("fore"), style.ForeColor))
                return false;
            styles_.append(style);
        } else if (tag == QLatin1String("Group") || tag == QLatin1String("Sort")) {
            // Order defaults to ascending when absent, and an empty key fails. The order's value
            // is not range-checked here.
            GridEXSortItem item{f.Text(QStringLiteral("key")), jgexSortAscending};
            if (!f.Int(QStringLiteral("order"), item.SortOrder) || item.ColumnKey.isEmpty())
                return false;
            (tag == QLatin1String("Group") ? groups_ : sortKeys_).append(item);
        } else if (tag == QLatin1String("Print")) {
            if (!f.Bool(QStringLiteral("repeat"), repeatHeaders_) || !f.Int(QStringLiteral("fit"), fitColumns_) ||
                !f.FontOf(QStringLiteral("footerfont"), footerFont_))
                return false;
            documentName_ = f.Text(QStringLiteral("doc"));
            // The page layout is replaced only when present. Otherwise the default taken from a
            // fresh GridEXPrinterSettings stays.
            if (f.Has(QStringLiteral("page")) && !ReadPage(f.Text(QStringLiteral("page")), pageLayout_))
                return false;
        } else if (tag == QLatin1String("Header") || tag == QLatin1String("Footer")) {
            // Numbers start at 1; a repeated number replaces the earlier text.
            int n = 0;
            if (!f.Int(QStringLiteral("n"), n) || n < 1)
                return false;
            (tag == QLatin1String("Header") ? headers_ : footers_).insert(n, f.Text(QStringLiteral("text")));
        }
        // Lines of later versions' kinds are passed over.
    }
    // The rules that span lines run only after every line has parsed.
    return ValuesFit();
}

// A text that reads but holds what no grid can take (a column twice, an absurd size, grouping or
// sorting by a column it lacks) counts as unreadable too.
bool GridEXLayout::ValuesFit() const {
    // Keys are compared case-folded, so "Name" and "NAME" count as the same column. Any number of
    // keyless columns is allowed, but a group or sort key must name one of the keyed columns.
    QSet<QString> keys;
    for (const Column& c : columns_) {
        if (c.Width > MaxExtent)
            return false;
        if (c.Key.isEmpty())
            continue;
        const QString folded = c.Key.toCaseFolded();
        if (keys.contains(folded))
            return false;
        keys.insert(folded);
    }
    for (const QList<GridEXSortItem>* items : {&groups_, &sortKeys_})
        for (const GridEXSortItem& item : *items)
            if (!keys.contains(item.ColumnKey.toCaseFolded()))
                return false;
    // A row height of -1 is accepted as it is; any other value must be 1..MaxExtent.
    return rowHeight_ == -1 || (rowHeight_ > 0 && rowHeight_ <= MaxExtent);
}

// The grid's columns become exactly the layout's columns, in the layout's order. A grid column
// whose key matches case-insensitively is moved over and kept as the same object, and grid columns
// no layout column claims are dropped.
void GridEXLayout::ApplyTo(GridEX& grid) const {
    GridEXColumns& columns = grid.Columns();
    std::vector<std::unique_ptr<GridEXColumn>> kept;
    for (const Column& c : columns_) {
        std::unique_ptr<GridEXColumn> column;
        // A slot already moved from is null, so two layout columns never claim the same grid
        // column.
        for (auto& old : columns.columns_)
            if (old && !c.Key.isEmpty() && old->Key().compare(c.Key, Qt::CaseInsensitive) == 0) {
                column = std::move(old);
                break;
            }
        if (!column)
            column = std::make_unique<GridEXColumn>(&grid, 0, c.Key);
        column->key_ = c.Key;
        column->caption_ = c.Caption;
        column->dataField_ = c.DataField;
        column->position_ = c.Position;
        column->width_ = c.Width;
        column->visible_ = c.Visible;
        column->wordWrap_ = c.WordWrap;
        column->columnType_ = c.ColumnType;
        column->editType_ = c.EditType;
        column->hasButton_ = c.Button;
        column->format_ = c.Format;
        column->textAlignment_ = c.Align;
        column->headerAlignment_ = c.HeaderAlign;
        column->tag_ = c.Tag;
        column->nullText_ = c.NullText;
        column->dataType_ = c.DataType;
        column->aggregate_ = c.Aggregate;
        kept.push_back(std::move(column));
    }
    // Assigning the new vector destroys every column nobody claimed.
    columns.columns_ = std::move(kept);
    // Indexes are renumbered 1..Count to match the new order.
    for (int i = 0; i < columns.Count(); ++i)
        columns.columns_[i]->index_ = i + 1;
    // Positions are rewritten from the order InPositionOrder gives, which follows the pos values
    // just copied in.
    columns.SetPositions(columns.InPositionOrder());

    grid.SetFont(font_);
    grid.SetForeColor(foreColor_);
    grid.SetBackColor(backColor_);
    grid.SetColumnHeaders(columnHeaders_);
    grid.SetRowHeaders(rowHeaders_);
    grid.SetGroupByBoxVisible(groupByBox_);
    grid.SetGroupByBoxInfoText(groupByBoxText_);
    grid.groupFooters_ = groupFooters_;
    grid.automaticSort_ = automaticSort_;
    // Each style's colours are written into the style Add returns for that name. This loop removes
    // no style the grid has and the layout lacks.
    for (const GridEXFormatStyle& style : styles_) {
        GridEXFormatStyle& into = grid.FormatStyles().Add(style.Name);
        into.BackColor = style.BackColor;
        into.ForeColor = style.ForeColor;
    }
    grid.Groups().SetAll(groups_);
    grid.SortKeys().SetAll(sortKeys_);
    GridEXPrinterSettings& p = grid.PrinterProperties();
    // Cleared first, so header and footer strings from before the load do not survive beside the
    // loaded ones.
    p.Clear();
    for (auto it = headers_.begin(); it != headers_.end(); ++it)
        p.SetHeaderString(it.key(), it.value());
    for (auto it = footers_.begin(); it != footers_.end(); ++it)
        p.SetFooterString(it.key(), it.value());
    p.SetFooterFont(footerFont_);
    p.RepeatHeaders = repeatHeaders_;
    p.DocumentName = documentName_;
    p.FitColumnsToPage = fitColumns_;
    p.SetPageLayout(pageLayout_);
    // ColumnsReset runs once columns, groups, sort keys and styles are all in place, so the
    // rebuild sees the loaded state together.
    grid.ColumnsReset();
    grid.UpdateGroupByBox();
    grid.SetRowHeight(rowHeight_);
    grid.SetView(view_);
}

} // namespace gridex
