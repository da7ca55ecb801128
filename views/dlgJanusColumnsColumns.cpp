// The column list, the print look and "Zastosuj" of the columns-and-views dialog.
#include "views/dlgJanusColumns.h"

#include "frame/ErrorGuard.h"
#include "grid/CJanus.h"
#include "platform/forms/Ui.h"
#include "platform/gridex/GridEX.h"
#include "platform/vb/VbColor.h"
#include "views/FontAttributes.h"

#include <QComboBox>

namespace {

// Builds one unbound field from a value and its DAO type code; every row of the column list is
// made of five such fields.
CFieldPtr Field(const QVariant& value, qint32 type) {
    auto field = std::make_shared<CField>();
    field->Value = value;
    field->DBType = type;
    return field;
}

} // namespace

// A click does the same work as a change of the selected entry.
void dlgJanusColumns::cbWidoki_Click() { cbWidoki_Change(); }

void dlgJanusColumns::cbWidoki_Change() {
    OnErrorReport("dlgJanusColumns.cbWidoki_Change", [&] {
        const QString text = cbWidoki->currentText();
        // WczytajWidoki leaves the entry empty while it fills the list (index -1), so nothing is
        // cleared or loaded then.
        if (text.isEmpty())
            return;
        // The list is emptied first, the chosen view's stored layout is loaded into the preview,
        // and then the list is rebuilt from the preview. For example, the entry "Moj (wspólny)
        // (domyślny)" is cut to "Moj" and looked up under the key "KMoj".
        WyczyscJGColumns();
        LoadPreview(m_Layouts.Item(ViewKey(WytnijNazwe(text))));
        SetColumns(*jgPreview);
    });
}

// Design order and captions; only columns visible in the design and present in the grid.
void dlgJanusColumns::SetColumns(gridex::GridEX& grid) {
    OnErrorReport("dlgJanusColumns.SetColumns", [&] {
        // jgDefault is reloaded from the design layout on each call, so the order and the captions
        // always come from the design and never from the view.
        jgDefault->LoadLayoutString(m_Janus->GetDefaultLayout());
        for (const gridex::GridEXColumn* design : jgDefault->Columns().InPositionOrder()) {
            // A column hidden in the design is never listed, even when the view shows it.
            if (!design->Visible())
                continue;
            const gridex::GridEXColumn* shown = grid.Columns().Find(design->Key());
            if (!shown)
                continue;
            // An empty design caption falls back to the key. The index passed is the design index,
            // while the two boxes take their state from the shown grid.
            AddColumn(design->Key(), design->Caption().isEmpty() ? design->Key() : design->Caption(), design->Index(),
                      shown->Visible(), shown->WordWrap());
        }
    });
}

// The field names given here are the names that jgColumns_Change and TestKolumn look up.
void dlgJanusColumns::AddColumn(const QString& column, const QString& caption, int index, bool visible,
                                bool WordWrap) {
    OnErrorReport("dlgJanusColumns.AddColumn", [&] {
        auto row = std::make_shared<CRow>();
        row->Fields.Add(Field(column, dao::dbText), QStringLiteral("column"));
        row->Fields.Add(Field(caption, dao::dbText), QStringLiteral("caption"));
        row->Fields.Add(Field(index, dao::dbInteger), QStringLiteral("index"));
        row->Fields.Add(Field(visible, dao::dbBoolean), QStringLiteral("visible"));
        row->Fields.Add(Field(WordWrap, dao::dbBoolean), QStringLiteral("WordWrap"));
        m_Columns->Rows.Add(row);
        // The list is refreshed after each added row, so the row appears at once.
        m_Columns->UnboundRefresh(1, true);
    });
}

void dlgJanusColumns::WyczyscJGColumns() {
    OnErrorReport("dlgJanusColumns.WyczyscJGColumns", [&] {
        // Rows are removed from the last down to row 1, so each removal leaves the positions of
        // the rows still to be removed unchanged.
        for (int i = jgColumns->RowCount(); i >= 1; --i)
            m_Columns->Rows.Remove(i);
        m_Columns->Refresh(true, false, false);
    });
}

void dlgJanusColumns::jgColumns_Change() {
    OnErrorReport("dlgJanusColumns.jgColumns_Change", [&] {
        // The name of the field under the edited cell decides whether the edit touches the
        // preview.
        const QString field = m_Columns->Fields.Item(jgColumns->Col())->Name;
        // Only the two boxes act on the preview; a caption being typed stays in its editor.
        if (field != QLatin1String("visible") && field != QLatin1String("WordWrap"))
            return;
        // Update commits the box's new value into the row before the value is read below.
        jgColumns->Update();
        const CRowPtr& row = m_Columns->Rows.Item(jgColumns->Row());
        // The preview's column by key: the design index need not be the preview's.
        gridex::GridEXColumn& column = jgPreview->Columns().Item(row->Fields.Item("column")->Value.toString());
        if (field == QLatin1String("visible"))
            column.SetVisible(row->Fields.Item("visible")->Value.toBool());
        else
            column.SetWordWrap(row->Fields.Item("WordWrap")->Value.toBool());
    });
}

bool dlgJanusColumns::TestKolumn() {
    // An empty list counts as having no visible column.
    bool visible = false;
    const bool done = OnErrorReport("dlgJanusColumns.TestKolumn", [&] {
        for (const CRowPtr& row : m_Columns->Rows)
            if (row->Fields.Item("visible")->Value.toBool())
                visible = true;
        if (!visible)
            forms::MsgBox(QStringLiteral("Przynajmniej jedna kolumna musi być widoczna "), forms::vbExclamation);
    });
    // The result is true only when the check ran without error and at least one row is marked
    // visible.
    return done && visible;
}

void dlgJanusColumns::cmdFont_Click() {
    // Nothing is returned when the choice is cancelled.
    const auto choice = ChooseFontAndColor(jgPreview->Font(), jgPreview->ForeColor());
    if (!choice)
        return;
    // Font and colour are applied in separate guards, so a failure setting the font still lets the
    // colour be set.
    OnErrorResumeNext([&] { jgPreview->SetFont(WithFontAttributes(jgPreview->Font(), choice->first)); });
    OnErrorResumeNext([&] { jgPreview->SetForeColor(choice->second); });
}

void dlgJanusColumns::cmdPageSetup_Click() {
    OnErrorReport("dlgJanusColumns.cmdPageSetup_Click", [&] { jgPreview->PrinterProperties().ShowPageSetup(this); });
}

void dlgJanusColumns::OKButton_Click() {
    OnErrorReport("dlgJanusColumns.OKButton_Click", [&] {
        // A box still being edited is committed first, so its last tick counts in TestKolumn.
        jgColumns->Update();
        if (!TestKolumn())
            return;
        // The list grid takes the preview's layout, then gets back the manager's screen colour and
        // font, while the preview's colour and font become the print look.
        m_Grid->LoadLayoutString(PreviewLayout());
        m_Grid->SetForeColor(vb::ColorFromLong(m_Janus->DefaultForeColor));
        m_Grid->SetFont(WithFontAttributes(m_Grid->Font(), m_Janus->DefaultFont));
        m_Janus->PrintForeColor = vb::LongFromColor(jgPreview->ForeColor());
        // The preview font's attributes are applied over the stored print font, or over the
        // preview font itself when no print font is stored.
        m_Janus->PrintFont = WithFontAttributes(m_Janus->PrintFont.value_or(jgPreview->Font()), jgPreview->Font());
        m_Janus->FillValueLists();
        accept();
        // The grid refetches its data only after the dialog has been accepted.
        m_Grid->Refetch();
    });
}
