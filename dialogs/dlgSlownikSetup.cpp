// The dictionary dialog's column set-up after every refresh: the pick list's and the dictionary's.
#include "dialogs/dlgSlownik.h"

#include "frame/ErrorGuard.h"
#include "frame/basCommonErrors.h"
#include "grid/CJanus.h"
#include "platform/navigator/XForm.h"
#include "platform/dao/DaoTypes.h"
#include "platform/dao/Field.h"
#include "platform/forms/Twips.h"
#include "platform/forms/Ui.h"
#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXTableView.h"
#include "platform/navigator/DBCombo.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <algorithm>
#include <vector>

namespace {

int Px(int twips) { return forms::TwipsToPixels(twips); }

const int FittedRows = 100;

// A failed set-up leaves the list as it is and tells why in a plain box.
template <typename Body>
void SetupStep(Body&& body) {
    try {
        body();
    } catch (...) {
        vb::Err().SetFrom(std::current_exception());
        OnErrorResumeNext([] { forms::MsgBox(basCommon::GetErrorDescription(), forms::vbOKOnly); });
    }
}

// A count column of the dictionary row: 0 when the column is missing, Null or unreadable.
int CountOf(dao::Recordset& row, const QString& name) {
    int count = 0;
    OnErrorResumeNext([&] {
        const QVariant v = row.Fields(name).Value();
        count = v.isNull() ? 0 : v.toInt();
    });
    return count;
}

} // namespace

void dlgSlownik::PlaceFilterRowAfterSetup() {
    jgSlowniki->Refetch();
    if (JanusSlowniki && JanusSlowniki->FilterMode() == 1) {
        QCoreApplication::processEvents();
        JanusSlowniki->PlaceFilterControls(-1, 0);
    }
}

void dlgSlownik::FitColumnsToTexts() {
    gridex::GridEXColumns& columns = jgSlowniki->Columns();
    QTableView& table = jgSlowniki->Table();
    // The texts of the rows a screen or two shows, not of every row of a long list, each of which
    // would be read for it.
    QHeaderView& header = *table.horizontalHeader();
    const int precision = header.resizeContentsPrecision();
    header.setResizeContentsPrecision(FittedRows);
    std::vector<gridex::GridEXColumn*> shown;
    for (int c = 1; c <= columns.Count(); ++c) {
        gridex::GridEXColumn& column = columns.Item(c);
        if (!column.Visible())
            continue;
        column.AutoSize();
        shown.push_back(&column);
    }
    header.setResizeContentsPrecision(precision);
    if (shown.empty())
        return;
    int room = table.viewport()->width();
    // Rows that will not fit the height bring the vertical scroll bar, which takes its width.
    if (!table.verticalScrollBar()->isVisible() && table.verticalHeader()->length() > table.viewport()->height())
        room -= table.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &table);
    // The widest are cut to one share of what the narrower leave.
    std::vector<int> widths;
    for (const gridex::GridEXColumn* column : shown)
        widths.push_back(column->Width());
    std::sort(widths.begin(), widths.end());
    int left = room;
    int share = -1;
    for (size_t i = 0; i < widths.size(); ++i) {
        const int rest = int(widths.size() - i);
        if (widths[i] * rest > left) {
            share = std::max(left / rest, Px(3000));
            break;
        }
        left -= widths[i];
    }
    if (share < 0)
        return;
    for (gridex::GridEXColumn* column : shown)
        if (column->Width() > share)
            column->SetWidth(share);
}

// The pick list: the key hidden, the other columns at most 3000 twips when sized to their contents;
// then every column as its texts need, as far as the grid has room.
void dlgSlownik::SetupColumns() {
    SetupStep([&] {
        gridex::GridEXColumns& columns = jgSlowniki->Columns();
        columns.Item(1).SetVisible(false);
        for (int c = 2; c <= columns.Count(); ++c) {
            if (!Autosize)
                continue;
            gridex::GridEXColumn& column = columns.Item(c);
            column.AutoSize();
            if (column.Width() > Px(3000))
                column.SetWidth(Px(3000));
        }
        FitColumnsToTexts();
        if (columns.Count() == 2 && !columns.Item(1).Visible())
            columns.Item(2).SetWidth(std::max(Px(6000), columns.Item(2).Width()));
        PlaceFilterRowAfterSetup();
    });
}

// The dictionary: its leading hidden and read-only columns, AutoNumber keys hidden, lookups.
void dlgSlownik::SetupDictionary() {
    if (dbLista->BoundText().isEmpty())
        return;
    SetupStep([&] {
        dao::RecordsetPtr row = DictionaryRow();
        gridex::GridEXColumns& columns = jgSlowniki->Columns();
        const int hidden = CountOf(*row, QStringLiteral("hidden_count"));
        for (int p = 1; p <= hidden; ++p)
            columns.ItemByPosition(p).SetVisible(false);
        const int locked = CountOf(*row, QStringLiteral("enabled_count"));
        for (int p = 1; p <= locked; ++p)
            columns.ItemByPosition(p).SetEditType(gridex::jgexEditNone);
        dao::RecordsetPtr list = jgSlowniki->Recordset();
        for (int c = 1; c <= columns.Count(); ++c) {
            gridex::GridEXColumn& column = columns.Item(c);
            if (Autosize)
                column.AutoSize();
            if (list && (list->Fields(column.DataField()).Attributes() & dao::dbAutoIncrField))
                column.SetVisible(false);
        }
        // Fitted before the lookups, which take the widths of the columns they show.
        FitColumnsToTexts();
        const QVariant id = row->Fields(QStringLiteral("slownik_id")).Value();
        row->Close();
        BuildLookupColumns(id);
        if (columns.Count() == 2 && !columns.Item(1).Visible())
            columns.Item(2).SetWidth(std::max(Px(6000), columns.Item(2).Width()));
        PlaceFilterRowAfterSetup();
    });
}
