// The dictionary dialog's lookup columns: a dictionary column holding a key of another table is
// edited through a drop-down grid of that table's rows and shows their text.
#include "dialogs/dlgSlownik.h"

#include "frame/ErrorGuard.h"
#include "platform/dao/Database.h"
#include "platform/dao/DaoTypes.h"
#include "platform/forms/Twips.h"
#include "platform/gridex/GridEX.h"
#include "platform/navigator/Data.h"
#include "platform/vb/VbError.h"

namespace {

int Px(int twips) { return forms::TwipsToPixels(twips); }
qint64 Tw(int pixels) { return forms::PixelsToTwips(pixels); }

// The dictionary grid's column of exactly that key, letter case included.
gridex::GridEXColumn& ExactColumn(gridex::GridEX& grid, const QString& key) {
    for (int c = 1; c <= grid.Columns().Count(); ++c)
        if (grid.Columns().Item(c).Key() == key)
            return grid.Columns().Item(c);
    throw vb::VbError(5, QStringLiteral("dlgSlownik"), QStringLiteral("Kolumna \"") + key + QStringLiteral("\" nie istnieje."));
}

QString Text(dao::Recordset& rs, const char* field) {
    return rs.Fields(QString::fromLatin1(field)).Value().toString();
}

} // namespace

// A drop-down grid as the hidden template is designed: no headers, not editable, no group-by box.
gridex::GridEX* dlgSlownik::LoadDropDown(int index) {
    auto* grid = new gridex::GridEX(this);
    grid->setObjectName(QStringLiteral("jgColumn") + QString::number(index));
    grid->SetColumnHeaders(false);
    grid->SetAllowEdit(false);
    grid->SetAllowAddNew(false);
    grid->SetAllowDelete(false);
    grid->SetGroupByBoxVisible(false);
    grid->resize(Px(2595), Px(3075));
    grid->hide();
    return grid;
}

// Step 6 of SetupDictionary: one lookup column per SLOWNIKI_RELACJE row of the dictionary. A
// failure ends the set-up; the lookups built before it stay.
void dlgSlownik::BuildLookupColumns(const QVariant& slownikId) {
    dao::DatabasePtr db = datSlowniki->Database();
    if (!db)
        throw vb::VbError(91, QStringLiteral("dlgSlownik"));
    dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM SLOWNIKI_RELACJE WHERE slownik_id = ") +
                                             QString::number(slownikId.toLongLong()));
    colLookupColumns.Clear();
    for (int n = 0; !rs->EOF_(); ++n, rs->MoveNext()) {
        if (!IsControlInArray(jgColumn, n)) {
            while (jgColumn.size() <= n)
                jgColumn.append(nullptr);
            jgColumn[n] = LoadDropDown(n);
        }
        gridex::GridEX& drop = *jgColumn[n];
        drop.SetDatabaseName(datSlowniki->DatabaseName());
        const QString boundColumn = Text(*rs, "BoundColumn");
        const QString rowField = Text(*rs, "RowField");
        const QString dataField = Text(*rs, "DataField");
        const QString shownColumn = Text(*rs, "Column_");

        dao::RecordsetPtr rows = db->OpenRecordset(Text(*rs, "sql"));
        drop.Columns().Clear();
        drop.SetRecordset(rows);
        for (int c = 1; c <= drop.Columns().Count(); ++c) {
            gridex::GridEXColumn& column = drop.Columns().Item(c);
            // The key stays out of sight when another column shows the text.
            if (boundColumn != shownColumn && boundColumn == column.DataField())
                column.SetVisible(false);
            column.SetTextAlignment(gridex::jgexAlignLeft);
        }
        const qint64 rowHeight = Tw(drop.RowHeight());
        drop.resize(drop.width(), Px(int(rowHeight * qMin(drop.RowCount(), 8) + 35)));

        gridex::GridEXColumn& shown = ExactColumn(*jgSlowniki, shownColumn);
        if (shownColumn != dataField)
            shown.SetVisible(false);
        drop.SetBoundColumn(boundColumn);
        drop.SetReplaceColumn(rowField);
        gridex::GridEXColumn& target = ExactColumn(*jgSlowniki, dataField);
        target.SetEditType(gridex::jgexEditDropDown);
        target.SetCaption(shown.Caption());
        target.SetWidth(shown.Width());
        target.SetTextAlignment(gridex::jgexAlignLeft);
        target.SetDropDown(&drop);

        auto lookup = std::make_shared<CCol>();
        lookup->key1 = target.Key();
        lookup->key2 = shown.Key();
        lookup->idx = qint16(n);
        colLookupColumns.Add(lookup, lookup->key1);
    }
    rs->Close();
}

// The lookup of the dictionary column at that index; none for another column.
std::shared_ptr<CCol> dlgSlownik::LookupOf(int ColIndex) const {
    std::shared_ptr<CCol> lookup;
    OnErrorResumeNext([&] { lookup = colLookupColumns.Item(jgSlowniki->Columns().Item(ColIndex).Key()); });
    return lookup;
}

void dlgSlownik::jgSlowniki_ColResize(int ColIndex, int NewColWidth, bool& /*Cancel*/) {
    const std::shared_ptr<CCol> lookup = LookupOf(ColIndex);
    if (!lookup)
        return;
    OnErrorReport("dlgSlownik.jgSlowniki_ColResize", [&] {
        gridex::GridEX& drop = *jgColumn.at(lookup->idx);
        drop.resize(NewColWidth, drop.height());
    });
}

// The drop-down opens as wide as its visible columns; the sum is wide enough for any list.
void dlgSlownik::jgSlowniki_DropList(int ColIndex) {
    const std::shared_ptr<CCol> lookup = LookupOf(ColIndex);
    if (!lookup)
        return;
    OnErrorReport("dlgSlownik.jgSlowniki_DropList", [&] {
        gridex::GridEX& drop = *jgColumn.at(lookup->idx);
        qint64 width = 0;
        for (int c = 1; c <= drop.Columns().Count(); ++c) {
            gridex::GridEXColumn& column = drop.Columns().Item(c);
            if (Autosize)
                column.AutoSize();
            if (column.Visible())
                width += Tw(column.Width());
        }
        drop.resize(Px(int(qMin<qint64>(width + 300, 1 << 30))), drop.height());
    });
}

// A typed value that is not in the list stays only in a column that shows its own values.
void dlgSlownik::jgSlowniki_NotInList(int ColIndex, const QString& /*Text*/, bool& Refuse) {
    const std::shared_ptr<CCol> lookup = LookupOf(ColIndex);
    if (lookup && lookup->key2 == lookup->key1)
        Refuse = false;
}
