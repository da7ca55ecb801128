// Column totals shown in the window's text boxes under their columns.
#include "grid/CJanus.h"

#include "frame/ErrorGuard.h"
#include "frame/basCommonSql.h"
#include "grid/RegionalValue.h"
#include "grid/SqlLiteral.h"
#include "platform/dao/DaoTypes.h"
#include "platform/forms/Twips.h"
#include "platform/gridex/GridEX.h"

#include <QLineEdit>
#include <QList>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QtMath>
#include <algorithm>

namespace {

// A value as the common number parser reads its text: the marker or another text gives 0.
double NumberOf(const QVariant& value) {
    return basCommon::ParseNumber(RegionalValue::Text(value));
}

// "##0.00" with the decimal comma.
QString SumText(double sum) {
    return QString::number(sum, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

void ShowText(QWidget* box, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setText(text);
    else if (box)
        box->setProperty("text", text);
}

// The width of a box: its column's width and 20 twips.
int BoxWidth(int columnWidth) {
    return forms::TwipsToPixels(forms::PixelsToTwips(columnWidth) + 20);
}

// The width a box needs to show its whole text: a line edit scrolls a text wider than itself and
// would show "20032,00" for 120032,00, with nothing to tell that a digit is missing.
int WholeTextWidth(const QWidget* box) {
    const auto* line = qobject_cast<const QLineEdit*>(box);
    if (!line)
        return box->sizeHint().width();
    QStyleOptionFrame panel;
    panel.initFrom(line);
    panel.lineWidth =
        line->hasFrame() ? line->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, line) : 0;
    const QRect contents = line->style()->subElementRect(QStyle::SE_LineEditContents, &panel, line);
    const QMargins margins = line->textMargins();
    // The line edit's own margin of 2 pixels each side, and its cursor after the text.
    const int inner = 2 * 2 + line->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, line) + 1;
    return line->width() - contents.width() + margins.left() + margins.right() + inner +
           qCeil(line->fontMetrics().horizontalAdvance(line->text()));
}

// A box at its place under the column, widened about its middle where its text needs it, and
// kept inside its window.
void PlaceBox(QWidget* box, int left, int top, int width) {
    box->resize(width, box->height());
    const int whole = WholeTextWidth(box);
    if (whole > width) {
        left -= (whole - width) / 2;
        width = whole;
        if (const QWidget* window = box->parentWidget())
            left = qMin(left, window->width() - width);
        left = qMax(left, 0);
    }
    box->setGeometry(left, top, width, box->height());
}

// Boxes of one row side by side overlap by a pixel or two by design; a widened box may cover more
// of its neighbour, whose text would then read as another number: the neighbour moves right.
void KeepBoxesApart(QList<QWidget*> boxes) {
    std::sort(boxes.begin(), boxes.end(), [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
    constexpr int designOverlap = 2;
    for (int i = 1; i < boxes.size(); ++i) {
        const QWidget* before = boxes.at(i - 1);
        QWidget* box = boxes.at(i);
        const int right = before->x() + before->width();
        if (box->y() < before->y() + before->height() && before->y() < box->y() + box->height() &&
            box->x() < right - designOverlap)
            box->move(right - designOverlap, box->y());
    }
}

// The list's SQL as a source of one aggregate row.
QString AggregateSource(const QString& source) {
    const QString trimmed = source.trimmed();
    if (trimmed.startsWith(QStringLiteral("SELECT"), Qt::CaseInsensitive))
        return QStringLiteral("(") + trimmed + QStringLiteral(")");
    return QStringLiteral("[") + trimmed + QStringLiteral("]");
}

// SQLite sums a text such as "12,5" as 12: the aggregate serves only columns that hold numbers.
bool NumericField(dao::Recordset& rs, const QString& field) {
    return IsNumberType(rs.Fields(field).Type());
}

// The record field a column shows.
QString FieldOf(const gridex::GridEXColumn& column) {
    return column.DataField().isEmpty() ? column.Key() : column.DataField();
}

// True when every summed column's field holds numbers; a field the records lack counts as not.
bool NumericFields(dao::Recordset& rs, const QList<gridex::GridEXColumn*>& columns) {
    bool numeric = true;
    const bool read = OnErrorResumeNext([&] {
        for (const gridex::GridEXColumn* column : columns)
            numeric = numeric && NumericField(rs, FieldOf(*column));
    });
    return read && numeric;
}

} // namespace

void CJanus::AddSum(const QString& Key, QWidget* txt) {
    auto sum = std::make_shared<CJanusSum>();
    sum->Key = Key;
    sum->txt = txt;
    m_Sums.Add(sum, Key);
}

void CJanus::AddSumLabel(QWidget* txt) { m_SumLabel = txt; }

void CJanus::CalculateSum() {
    if (m_Sums.Count() == 0)
        return;
    gridex::GridEX* grid = m_Bound.m_Janus;
    auto show = [&](int i, double total, bool takeHandlers) {
        const CJanusSumPtr& sum = m_Sums.Item(i);
        qint16 index = static_cast<qint16>(i);
        double reported = total;
        Q_EMIT BeforeCalculateSum(index, reported);
        sum->Value = takeHandlers ? reported : total;
        ShowText(sum->txt, SumText(sum->Value));
    };

    if (grid && grid->DataMode() == gridex::jgexUnbound && SumRecordSource.isEmpty()) {
        for (int i = 1; i <= m_Sums.Count(); ++i) {
            double total = 0;
            for (const CRowPtr& row : Rows)
                total += NumberOf(row->Fields.Item(m_Sums.Item(i)->Key)->Value);
            show(i, total, true);
        }
        PlaceSum(-1, 0);
        return;
    }

    if (!SumRecordSource.isEmpty()) {
        QString sql = SumRecordSource;
        if (m_FilterMode == 1 || CJanusFilter)
            sql = basCommon::AddWhereToUnion(sql, MakeWhere());
        const dao::RecordsetPtr rs = m_Database->OpenRecordset(sql, dao::dbOpenSnapshot);
        for (int i = 1; i <= m_Sums.Count(); ++i) {
            double total = 0;
            OnErrorResumeNext([&] {
                if (i > 1)
                    rs->MoveFirst();
                for (; !rs->EOF_(); rs->MoveNext())
                    OnErrorResumeNext([&] {
                        const QVariant v = rs->Fields(i - 1).Value();
                        if (!v.isNull())
                            if (const auto number = RegionalValue::Number(v))
                                total += *number;
                    });
            });
            OnErrorResumeNext([&] { show(i, total, false); });
        }
        OnErrorResumeNext([&] { rs->Close(); });
        OnErrorResumeNext([&] { PlaceSum(-1, 0); });
        return;
    }

    // The rows the grid shows are every record of the list: one aggregate over the list's SQL gives
    // their totals without reading them into the grid; the walk stays for a list it cannot answer and
    // for a text column, whose texts the common number parser reads.
    QList<double> totals;
    QList<gridex::GridEXColumn*> columns;
    for (const CJanusSumPtr& sum : m_Sums)
        columns.append(grid ? &grid->Columns().Item(sum->Key) : nullptr);
    const bool numeric = grid && grid->Recordset() && NumericFields(*grid->Recordset(), columns);
    const bool aggregated = numeric && OnErrorResumeNext([&] {
        QStringList parts;
        for (const gridex::GridEXColumn* column : columns)
            parts.append(QStringLiteral("Sum([%1])").arg(FieldOf(*column)));
        const dao::RecordsetPtr rs = m_Database->OpenRecordset(
            QStringLiteral("SELECT ") + parts.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                AggregateSource(grid->Recordset()->Name()),
            m_Source.Params, dao::dbOpenSnapshot);
        QList<double> read;
        for (int i = 0; i < columns.size(); ++i)
            read.append(rs->EOF_() ? 0 : NumberOf(rs->Fields(i).Value()));
        rs->Close();
        totals = read;
    });
    if (!aggregated) {
        totals = QList<double>(m_Sums.Count(), 0.0);
        if (grid) {
            grid->PrepareRowData();
            for (int p = 1; p <= grid->RowCount(); ++p) {
                if (grid->IsGroupItem(p))
                    continue;
                const gridex::GridEXRowData data = grid->GetRowData(p);
                for (int i = 0; i < columns.size(); ++i) {
                    const QVariant v = data.Value(columns.at(i)->Index());
                    if (!v.isNull())
                        totals[i] += NumberOf(v);
                }
            }
        }
    }
    for (int i = 1; i <= m_Sums.Count(); ++i)
        show(i, totals.at(i - 1), false);
    PlaceSum(-1, 0);
}

void CJanus::PlaceSum(qint16 Index, qint32 NewColWidth) {
    if (m_State.m_AutoSizing)
        return;
    gridex::GridEX* grid = m_Bound.m_Janus;
    if (!grid)
        return;
    const int below = grid->y() + grid->height();
    int delta = 0;
    int resizedPosition = 0;
    if (Index != -1) {
        const gridex::GridEXColumn& resized = grid->Columns().Item(static_cast<int>(Index));
        delta = NewColWidth - resized.Width();
        resizedPosition = resized.ColPosition();
    }
    QList<QWidget*> shown;
    for (const CJanusSumPtr& sum : m_Sums) {
        const gridex::GridEXColumn& column = grid->Columns().Item(sum->Key);
        QWidget* box = sum->txt;
        if (!box)
            continue;
        const int left = grid->ColumnLeft(column.ColPosition());
        if (Index != -1 && column.Index() == Index) {
            PlaceBox(box, grid->x() + left, box->y(), BoxWidth(NewColWidth));
        } else {
            const int shift = Index != -1 && column.ColPosition() > resizedPosition ? delta : 0;
            const int top = AutoVResize ? below : box->y();
            PlaceBox(box, grid->x() + left + shift, top, BoxWidth(grid->ColumnWidth(column.ColPosition())));
        }
        box->setVisible(left != 0 && column.Visible());
        if (!box->isHidden())
            shown.append(box);
    }
    KeepBoxesApart(shown);
    PlaceFilterControls(Index, NewColWidth);
    if (m_SumLabel) {
        m_SumLabel->resize(grid->width(), m_SumLabel->height());
        if (AutoVResize)
            m_SumLabel->move(m_SumLabel->x(), below);
    }
    PlaceNoDataCaption();
}

// A stored row: the list written by statements is read again; the totals and the no-data box follow.
void CJanus::m_Janus_AfterUpdate() {
    const QByteArray proc = (GridName() + QStringLiteral(".m_Janus_AfterUpdate")).toUtf8();
    OnErrorReport(proc.constData(), [&] {
        if (ExecuteSQL)
            Refresh(true, false, false);
        CalculateSum();
        PlaceNoDataCaption();
    });
}

void CJanus::m_Janus_ColResize(int colIndex, int newWidth, bool& /*cancel*/) {
    OnErrorResumeNext([&] { PlaceSum(static_cast<qint16>(colIndex), newWidth); });
    OnErrorResumeNext([&] { PlaceFilterControls(static_cast<qint16>(colIndex), newWidth); });
}

// Sideways scrolling or a moved column; a changed set of shown columns rebuilds the filter row first.
void CJanus::ColumnsPlaced(bool columnSetChanged) {
    if (m_State.m_LoadingLayout) {
        m_State.m_ColumnsChangedWhileLoading = m_State.m_ColumnsChangedWhileLoading || columnSetChanged;
        return;
    }
    if (m_State.m_Refreshing && !columnSetChanged) {
        m_State.m_ScrolledWhileRefreshing = true;
        return;
    }
    if (columnSetChanged)
        OnErrorResumeNext([&] { LoadFilterControls(); });
    OnErrorResumeNext([&] { PlaceFilterControls(-1, 0); });
    OnErrorResumeNext([&] { PlaceSum(-1, 0); });
}
