// Column totals shown in the window's text boxes under their columns.
#include "grid/CJanus.h"

#include "frame/basCommonSql.h"
#include "grid/NullMarker.h"
#include "platform/dao/DaoTypes.h"
#include "platform/forms/Twips.h"
#include "platform/gridex/GridEX.h"

#include <QLineEdit>

namespace {

// A value as the common number parser reads it: the marker or a text gives 0.
double NumberOf(const QVariant& value) {
    if (value.isNull() || IsNullMarker(value))
        return 0;
    if (value.typeId() == QMetaType::QString)
        return basCommon::ParseNumber(value.toString());
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? number : 0;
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

} // namespace

void CJanus::AddSum(const QString& Key, QWidget* txt) {
    auto sum = std::make_shared<CJanusSum>();
    sum->Key = Key;
    sum->txt = txt;
    m_Sums.Add(sum);
}

void CJanus::AddSumLabel(QWidget* txt) { m_SumLabel = txt; }

void CJanus::CalculateSum() {
    if (m_Sums.Count() == 0)
        return;
    gridex::GridEX* grid = m_Bound.m_Janus;
    QList<double> totals;
    if (UnBoundMode && SumRecordSource.isEmpty()) {
        for (const CJanusSumPtr& sum : m_Sums) {
            double total = 0;
            for (const CRowPtr& row : Rows)
                if (row->Fields.Count() > 0)
                    for (const CFieldPtr& field : row->Fields)
                        if (field->Name.compare(sum->Key, Qt::CaseInsensitive) == 0)
                            total += NumberOf(field->Value);
            totals.append(total);
        }
    } else if (!SumRecordSource.isEmpty()) {
        const QString sql = basCommon::AddWhereToUnion(SumRecordSource, MakeWhere());
        dao::RecordsetPtr rs = m_Database->OpenRecordset(sql, dao::dbOpenSnapshot);
        for (int i = 0; i < m_Sums.Count(); ++i)
            totals.append(rs->EOF_() ? 0 : NumberOf(rs->Fields(i).Value()));
        rs->Close();
    } else {
        for (const CJanusSumPtr& sum : m_Sums) {
            double total = 0;
            if (grid)
                if (gridex::GridEXColumn* column = grid->Columns().Find(sum->Key))
                    for (int row = 1; row <= grid->RowCount(); ++row)
                        if (!grid->IsGroupItem(row))
                            total += NumberOf(grid->GetRowData(row).Value(column->Index()));
            totals.append(total);
        }
    }
    for (int i = 1; i <= m_Sums.Count(); ++i) {
        const CJanusSumPtr& sum = m_Sums.Item(i);
        qint16 index = static_cast<qint16>(i);
        double total = totals.at(i - 1);
        Q_EMIT BeforeCalculateSum(index, total);
        sum->Value = total;
        ShowText(sum->txt, SumText(total));
    }
    PlaceSum(-1, 0);
}

void CJanus::PlaceSum(qint16 Index, qint32 NewColWidth) {
    if (m_State.m_AutoSizing)
        return;
    gridex::GridEX* grid = m_Bound.m_Janus;
    if (!grid)
        return;
    const int below = grid->y() + grid->height();
    for (const CJanusSumPtr& sum : m_Sums) {
        QWidget* box = sum->txt;
        gridex::GridEXColumn* column = grid->Columns().Find(sum->Key);
        if (!box || !column)
            continue;
        if (!column->Visible()) {
            box->hide();
            continue;
        }
        const int width = Index != -1 && column->Index() == Index ? NewColWidth : column->Width();
        box->setGeometry(grid->x() + grid->ColumnLeft(column->ColPosition()), below,
                         width + forms::TwipsToPixels(20), box->height());
    }
    PlaceFilterControls(Index, NewColWidth);
    if (m_SumLabel) {
        m_SumLabel->resize(grid->width(), m_SumLabel->height());
        if (AutoVResize)
            m_SumLabel->move(m_SumLabel->x(), below);
    }
    PlaceNoDataCaption();
}
