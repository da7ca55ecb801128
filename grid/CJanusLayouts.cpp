// The design layout and the saved default view of a grid, and the print, export and column-dialog
// hooks of a list.
#include "grid/CJanus.h"

#include "filters/CJanusFilterControl.h"
#include "frame/ErrorGuard.h"
#include "frame/ProgramValues.h"
#include "frame/basCommonErrors.h"
#include "platform/dao/DaoTypes.h"
#include "platform/forms/Ui.h"
#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXPrinterSettings.h"
#include "platform/navigator/XForm.h"
#include "platform/vb/ErrObject.h"
#include "platform/vb/VbColor.h"
#include "views/dlgExport.h"
#include "views/dlgJanusColumns.h"
#include "views/dlgPrint.h"

#include <QApplication>
#include <vector>

namespace {

// A font copied property by property: name, size, bold, italic, strikethrough, underline.
void CopyFont(const QFont& from, QFont& to) {
    to.setFamily(from.family());
    to.setPointSizeF(from.pointSizeF());
    to.setBold(from.bold());
    to.setItalic(from.italic());
    to.setStrikeOut(from.strikeOut());
    to.setUnderline(from.underline());
}

// The statement of the default views of one grid key; the key itself is bound as its parameter.
QString DefaultViewsStatement() {
    const QString& name = MainModule::strDefaultViewsName;
    const QString user = QString::number(MainModule::JanusUserId);
    if (name.isEmpty())
        return QStringLiteral("SELECT JANUS_WIDOKI_DOMYSLNE.user_id, JANUS_WIDOKI.janus_widok_id, "
                              "JANUS_WIDOKI.janus_nazwa, JANUS_WIDOKI.widok_nazwa, JANUS_WIDOKI.wartoscMEMO FROM "
                              "JANUS_WIDOKI INNER JOIN JANUS_WIDOKI_DOMYSLNE ON JANUS_WIDOKI.janus_widok_id = "
                              "JANUS_WIDOKI_DOMYSLNE.janus_widok_id WHERE JANUS_WIDOKI_DOMYSLNE.janus_nazwa = ? AND "
                              "(JANUS_WIDOKI_DOMYSLNE.user_id = ") +
               user + QStringLiteral(" OR isnull(JANUS_WIDOKI_DOMYSLNE.user_id))");
    const QString select =
        name.contains(QStringLiteral("SELECT"), Qt::CaseInsensitive) ? name : QStringLiteral("SELECT * FROM ") + name;
    return select + QStringLiteral(" WHERE janus_nazwa = ? AND (user_id = ") + user +
           QStringLiteral(" OR isnull(user_id))");
}

// A design column as it was before a layout was applied.
struct DesignColumn {
    QString Key, Caption, DataField;
    int ColumnType = 0;
    int EditType = 0;
};

} // namespace

QString CJanus::GridKey() const { return WindowName() + QLatin1Char('.') + GridName(); }

void CJanus::LoadDefaultLayout() {
    gridex::GridEX* grid = m_Bound.m_Janus;
    // These steps fail to Init.
    m_State.m_DefaultLayoutLoaded = true;
    m_DesignLayout = grid->LayoutString();
    // A design without a fore colour of its own keeps none, or its layout would never be the design's.
    const QColor designForeColor = grid->ForeColor();
    DefaultForeColor = vb::LongFromColor(designForeColor);
    CopyFont(grid->Font(), DefaultFont);

    const QString key = GridKey();
    try {
        vb::Collection<QString>& cache = MainModule::colDefaultLayouts;
        QString layout = m_DesignLayout;
        QString viewName;
        if (cache.Contains(key)) {
            layout = cache.Item(key);
        } else if (MainModule::dbMain) {
            dao::RecordsetPtr rs = MainModule::dbMain->OpenRecordset(DefaultViewsStatement(), QVariantList{key});
            // A Null layout counts as none stored.
            if (!rs->EOF_() && !rs->Fields(QStringLiteral("wartoscMEMO")).Value().isNull()) {
                layout = rs->Fields(QStringLiteral("wartoscMEMO")).Value().toString();
                viewName = rs->Fields(QStringLiteral("widok_nazwa")).Value().toString();
            }
            rs->Close();
            cache.Add(layout, key);
        }
        // Without the main database (no store opened yet) the design layout stays and nothing is cached.

        std::vector<DesignColumn> design;
        for (int i = 1; i <= grid->Columns().Count(); ++i) {
            const gridex::GridEXColumn& c = grid->Columns().Item(i);
            if (!c.Key().isEmpty())
                design.push_back({c.Key(), c.Caption(), c.DataField(), c.ColumnType(), c.EditType()});
        }

        // Until the design columns are back, the column notifications only note a change.
        m_State.m_ColumnsChangedWhileLoading = false;
        m_State.m_LoadingLayout = true;
        struct LoadingEnds {
            bool& flag;
            ~LoadingEnds() { flag = false; }
        } loadingEnds{m_State.m_LoadingLayout};
        try {
            grid->LoadLayoutString(layout);
        } catch (const vb::VbError& e) {
            // A layout the grid cannot read or apply counts as none stored: the design one stays,
            // cached, and the store is left as it is.
            if (e.Number() != 380) {
                if (layout == m_DesignLayout)
                    throw;
                grid->LoadLayoutString(m_DesignLayout);
                forms::MsgBox(QStringLiteral("Nie można zastosować widoku \"%1\" listy %2 (%3, %4). Lista pokazuje "
                                             "układ podstawowy.")
                                  .arg(viewName, key, QString::number(e.Number()), e.Description()),
                              forms::vbExclamation);
            }
            if (cache.Contains(key)) {
                cache.Remove(key);
                cache.Add(m_DesignLayout, key);
            }
        }

        bool added = false;
        for (const DesignColumn& c : design) {
            OnErrorResumeNext([&] {
                if (grid->Columns().Find(c.Key))
                    return;
                gridex::GridEXColumn& column = grid->Columns().Add(c.Caption, c.ColumnType, c.EditType, c.Key);
                added = true;
                column.SetDataField(c.DataField);
                column.SetVisible(false);
            });
        }
        m_State.m_LoadingLayout = false;
        if (added)
            LoadFilterControls();
        else if (m_State.m_ColumnsChangedWhileLoading)
            ColumnsPlaced(true);

        PrintForeColor = vb::LongFromColor(grid->ForeColor());
        QFont print = grid->Font();
        CopyFont(grid->Font(), print);
        PrintFont = print;

        grid->SetForeColor(designForeColor.isValid() ? vb::ColorFromLong(DefaultForeColor) : designForeColor);
        QFont screen = grid->Font();
        CopyFont(DefaultFont, screen);
        grid->SetFont(screen);

        FillValueLists();
    } catch (...) {
        vb::Err().SetFrom(std::current_exception());
        OnErrorResumeNext([&] { basCommon::ReportError(key); });
    }
}

// Each failing step is skipped.
void CJanus::DefaultLayout() {
    gridex::GridEX* grid = m_Bound.m_Janus;
    if (!grid)
        return;
    const bool edit = grid->AllowEdit();
    const bool addNew = grid->AllowAddNew();
    const bool del = grid->AllowDelete();
    OnErrorResumeNext([&] { grid->LoadLayoutString(m_DesignLayout); });
    OnErrorResumeNext([&] { FillValueLists(); });
    OnErrorResumeNext([&] { grid->SetAllowEdit(edit); });
    OnErrorResumeNext([&] { grid->SetAllowAddNew(addNew); });
    OnErrorResumeNext([&] { grid->SetAllowDelete(del); });
}

void CJanus::Export(bool popuptest) {
    if (popuptest && !m_State.m_PopupOpen)
        return;
    gridex::GridEX* grid = m_Bound.m_Janus;
    if (!grid)
        return;
    // A fresh dialog for every call, released when it returns.
    dlgExport dialog(grid->window());
    dialog.ShowFor(*grid);
}

void CJanus::PrintGrid() {
    gridex::GridEX* grid = m_Bound.m_Janus;
    if (!grid)
        return;
    gridex::GridEXPrinterSettings& printer = grid->PrinterProperties();
    QString title = printer.HeaderString(1);
    Q_EMIT PrintHeader(title);

    // Every filter item gives its line, in the order of the items.
    QString filterText;
    if (navigator::XForm* form = m_Bound.XForm) {
        for (const navigator::FilterItem& item : form->FilterItems()) {
            const QString control = GetXFieldsControl(item.FieldName);
            QString caption;
            for (const navigator::XField& field : form->XFields())
                if (field.Control == control) {
                    caption = field.Caption;
                    break;
                }
            filterText += caption + QStringLiteral(" : ") + item.Value + QStringLiteral("\r\n");
        }
    }
    Q_EMIT PrintFilter(filterText);

    QString footer;
    for (const CJanusSumPtr& sum : m_Sums) {
        const gridex::GridEXColumn& column = grid->Columns().Item(sum->Key);
        if (!column.Visible())
            continue;
        footer += footer.isEmpty() ? QStringLiteral("Podsumowanie : ") : QStringLiteral("   ");
        footer += column.Caption() + QStringLiteral(" = ") + (sum->txt ? sum->txt->property("text").toString() : QString());
        QFont bold = printer.FooterFont();
        bold.setBold(true);
        printer.SetFooterFont(bold);
    }
    printer.SetFooterString(2, footer);
    printer.SetHeaderString(1, title);
    if (!filterText.isEmpty())
        printer.SetHeaderString(2, filterText);

    dlgPrint dialog(grid->window());
    dialog.ShowPreview(grid, this);
}

void CJanus::mnuColumns_Click() {
    if (!m_State.m_PopupOpen)
        return;
    gridex::GridEX* grid = m_Bound.m_Janus;
    if (!grid)
        return;
    const QString where = m_State.m_AllowFilter ? MakeWhere() : QString();
    dlgJanusColumns dialog(grid->window());
    dialog.Init(grid, this);
    for (const auto& criterion : colFilterControls)
        for (QWidget* w : {static_cast<QWidget*>(criterion->txtFilter()), static_cast<QWidget*>(criterion->cbFilter()),
                           static_cast<QWidget*>(criterion->cmdFilter())})
            if (w)
                w->hide();
    // The rebuild takes over what was typed from the criteria it replaces: the list stays filtered
    // by them, so the boxes must go on showing them.
    if (m_State.m_AllowFilter)
        LoadFilterControls();
    else
        colFilterControls.Clear();
    // A filtered column hidden took its criterion with it: the list is read again by what the boxes
    // show now.
    if (m_State.m_AllowFilter && MakeWhere() != where)
        Refresh(true, false, false);
    QApplication::processEvents();
    PlaceSum(-1, 0);
    PlaceFilterControls(-1, 0);
    Q_EMIT AfterCustomizeColumns();
}

// Exact case: a field name differing only in case is not the field.
QString CJanus::GetXFieldsControl(const QString& Name) {
    navigator::XForm* form = m_Bound.XForm;
    if (!form)
        throw vb::VbError(91, QStringLiteral("Velmora"));
    for (const navigator::XField& field : form->XFields())
        if (field.FieldName == Name)
            return field.Control;
    return QString();
}
