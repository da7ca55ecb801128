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
#include "platform/navigator/DBCombo.h"

#include <QCoreApplication>

namespace {

int Px(int twips) { return forms::TwipsToPixels(twips); }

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

// The pick list: the key hidden, the other columns at most 3000 twips when sized to their contents.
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
        if (columns.Count() == 2 && !columns.Item(1).Visible())
            columns.Item(2).SetWidth(Px(6000));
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
        const QVariant id = row->Fields(QStringLiteral("slownik_id")).Value();
        row->Close();
        BuildLookupColumns(id);
        if (columns.Count() == 2 && !columns.Item(1).Visible())
            columns.Item(2).SetWidth(Px(6000));
        PlaceFilterRowAfterSetup();
    });
}
