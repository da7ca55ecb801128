// The dictionary dialog's load, the choice of a dictionary and the grid manager's events.
#include "dialogs/dlgSlownik.h"

#include "filters/CJanusFilterControl.h"
#include "frame/ErrorGuard.h"
#include "frame/ProgramValues.h"
#include "frame/XMDIForm.h"
#include "frame/modUprawnienia.h"
#include "grid/CJanus.h"
#include "platform/navigator/XForm.h"
#include "platform/dao/Database.h"
#include "platform/dao/DaoTypes.h"
#include "platform/dao/SqliteFailure.h"
#include "platform/forms/ScreenFit.h"
#include "platform/gridex/GridEX.h"
#include "platform/navigator/DBCombo.h"
#include "platform/navigator/Data.h"
#include "platform/navigator/XNavigator.h"
#include "platform/vb/VbError.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>

namespace {

const char* const DictionariesSql = "SELECT * FROM SLOWNIKI order by sortkey, name";

void HideFilterControls(const FilterControls& controls) {
    for (const auto& criterion : controls)
        for (QWidget* w : {static_cast<QWidget*>(criterion->txtFilter()), static_cast<QWidget*>(criterion->cbFilter()),
                           static_cast<QWidget*>(criterion->cmdFilter())})
            if (w)
                w->hide();
}

} // namespace

// Runs inside OnErrorReport, so a failure at any step ends the load there and is reported. With an
// empty Query the dialog edits the SLOWNIKI dictionaries; otherwise it is the pick list of Query's
// rows.
void dlgSlownik::Form_Load() {
    OnErrorReport("dlgSlownik.Form_Load", [&] {
        bFirstActivation = true;
        // The dialog opens at the top-left corner of ScreenFit's area.
        move(forms::ScreenFit::Area().topLeft());
        // A pick list never allows deleting. It allows adding and editing only when CRUDDisabled
        // is false and the user holds RightObsluga.
        if (!Query.isEmpty()) {
            // Adding and editing a pick list's rows needs the right to edit, as everywhere else.
            bAllowAddNew = !CRUDDisabled && modUprawnienia::HasRight(modUprawnienia::RightObsluga);
            bAllowEdit = bAllowAddNew;
            bAllowDelete = false;
        } else {
            bAllowAddNew = modUprawnienia::HasRight(modUprawnienia::RightObsluga);
            bAllowEdit = bAllowAddNew;
            bAllowDelete = modUprawnienia::HasRight(modUprawnienia::RightUsuwanie);
            // The dictionary editor ignores CRUDDisabled and takes adding, editing and deleting
            // from the user's rights alone.
            tlbSlowniki->setEnabled(false);
        }
        XMDIForm* main = MainModule::MDIMain;
        // Without the main form or its navigator there is no database to open, so the load fails
        // with error 91.
        if (!main || !main->XNavi)
            throw vb::VbError(91, QStringLiteral("dlgSlownik"));
        datSlowniki->SetDatabaseName(main->XNavi->DatabaseName());

        JanusSlowniki = std::make_unique<CJanus>();
        JanusSlowniki->JanusAutoDefaultLayout = false;
        JanusSlowniki->WorkSpaceName = QStringLiteral("dlgSlownik");
        // Connected before Init, so events raised from Init onward reach this dialog's handlers.
        ConnectJanusEvents();
        JanusSlowniki->Init(jgSlowniki, nullptr, QString(), AllowFilter, false, tlbSlowniki, nullptr, -1, bAllowAddNew,
                            QString(), bAllowEdit, QString());
        JanusSlowniki->AutoPrimary = true;
        JanusSlowniki->SelectDialog = 0;
        // The three Allow flags are set again after Init, which takes only the add and edit rights
        // as arguments.
        JanusSlowniki->AllowDelete = bAllowDelete;
        JanusSlowniki->AllowAddNew = bAllowAddNew;
        JanusSlowniki->AllowEdit = bAllowEdit;
        for (const char* key : {"customize", "table"})
            if (QAction* button = JanusSlowniki->ToolbarButton(QString::fromLatin1(key)))
                button->setVisible(false);
        JanusSlowniki->SetToolbarMode(0);

        if (Query.isEmpty()) {
            // datSlowniki reads the same query that DictionaryRow searches, so each dbLista
            // entry's key names a row DictionaryRow can find.
            datSlowniki->SetRecordSource(QString::fromLatin1(DictionariesSql));
            datSlowniki->Refresh();
            dbLista->ReFill();
            // No dictionary is chosen at first; the choice comes through dbLista_Change.
            dbLista->setCurrentIndex(-1);
            dbLista->show();
            cmdSelect->hide();
            // No dictionary chosen yet: nothing to do on the list.
            JanusSlowniki->EnableToolbar(false);
        } else {
            datSlowniki->SetRecordSource(QString());
            lblTytul->setText(DictName);
            lblTytul->adjustSize();
            dbLista->hide();
            cmdSelect->show();
            JanusSlowniki->SetRecordSource(Query);
            // The old columns are cleared so that Refresh builds the grid's columns from Query's
            // fields.
            jgSlowniki->Columns().Clear();
            JanusSlowniki->NotHoldFields = true;
            JanusSlowniki->Refresh(true, false, false);
            JanusSlowniki->LoadFilterControls();
            // Runs after LoadFilterControls, so the filter row it places is the one just loaded.
            SetupColumns();
        }
        // Lays out the controls for whichever branch ran.
        Form_Resize();
    });
}

void dlgSlownik::ConnectJanusEvents() {
    CJanus* j = JanusSlowniki.get();
    const auto direct = Qt::DirectConnection;
    // Every connection is direct: the handler runs inside CJanus's emit. Values a handler writes
    // into reference arguments (Column, Value, jMode, Cancel) are therefore seen by CJanus when
    // the emit returns.
    connect(j, &CJanus::AfterRefresh, this, &dlgSlownik::JanusSlowniki_AfterRefresh, direct);
    connect(j, &CJanus::AfterFilterModeChanged, this, &dlgSlownik::JanusSlowniki_AfterFilterModeChanged, direct);
    connect(j, &CJanus::BeforeMakeWhere, this, &dlgSlownik::JanusSlowniki_BeforeMakeWhere, direct);
    connect(j, &CJanus::AfterMakeWhere, this, &dlgSlownik::JanusSlowniki_AfterMakeWhere, direct);
    connect(j, &CJanus::BeforeModeCahnged, this, &dlgSlownik::JanusSlowniki_BeforeModeCahnged, direct);
    connect(j, &CJanus::AfterModeChanged, this, &dlgSlownik::JanusSlowniki_AfterModeChanged, direct);
    connect(j, &CJanus::BeforeUnloadDialog, this, &dlgSlownik::JanusSlowniki_BeforeUnloadDialog, direct);
}

dao::RecordsetPtr dlgSlownik::DictionaryRow() const {
    bool ok = false;
    // dbLista's bound text must parse as an integer. A non-numeric text fails with error 13 before
    // the database is touched.
    const qint64 id = dbLista->BoundText().toLongLong(&ok);
    if (!ok)
        throw vb::VbError(13, QStringLiteral("dlgSlownik"));
    dao::DatabasePtr db = datSlowniki->Database();
    if (!db)
        throw vb::VbError(91, QStringLiteral("dlgSlownik"));
    dao::RecordsetPtr rs = db->OpenRecordset(QString::fromLatin1(DictionariesSql), dao::dbOpenDynaset);
    // The row is found by slownik_id among all dictionaries. For example, bound text "7" searches
    // "slownik_id = 7", and no such row gives error 3021.
    rs->FindFirst(QStringLiteral("slownik_id = ") + QString::number(id));
    if (rs->NoMatch())
        throw vb::VbError(3021, QStringLiteral("DAO.Recordset"), dao::JetDescription(3021));
    return rs;
}

// Shows the chosen dictionary: its rows in the list, with a filter row of its own columns.
void dlgSlownik::dbLista_Change() {
    if (!JanusSlowniki)
        return;
    // The wait cursor is restored on both the success path and the error path.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        CJanus& j = *JanusSlowniki;
        if (!dbLista->BoundText().isEmpty()) {
            dao::RecordsetPtr rs = DictionaryRow();
            const QString query = rs->Fields(QStringLiteral("query")).Value().toString();
            // A query holding SELECT anywhere, in any letter case, is used as it stands. Any other
            // text is taken as a table name, for example KRAJE becomes "SELECT * FROM KRAJE".
            const QString source =
                query.toUpper().contains(QLatin1String("SELECT")) ? query : QStringLiteral("SELECT * FROM ") + query;
            rs->Close();
            j.SetRecordSource(source);
            // The static source is set to the same text, so the new dictionary replaces the old
            // one in both.
            j.SetStaticRecordSource(source);
            jgSlowniki->Columns().Clear();
            j.NotHoldFields = true;
            // The old dictionary's criteria are emptied before they are dropped, so no typed value
            // carries over into the new Refresh.
            for (const auto& criterion : j.colFilterControls) {
                if (criterion->txtFilter())
                    criterion->txtFilter()->clear();
                if (criterion->cbFilter())
                    criterion->cbFilter()->setEditText(QString());
            }
            // The old dictionary's boxes go out of sight with their criteria.
            HideFilterControls(j.colFilterControls);
            j.colFilterControls = FilterControls();
            j.Refresh(true, false, false);
            // Hides whatever criteria Refresh left in colFilterControls, so none shows before
            // LoadFilterControls sets up the row for the new columns.
            HideFilterControls(j.colFilterControls);
            j.LoadFilterControls();
            j.EnableToolbar(true);
        } else {
            // An empty choice empties the list and disables the toolbar.
            j.SetRecordSource(QString());
            j.Refresh(true, false, false);
            j.EnableToolbar(false);
        }
    } catch (...) {
        vb::Err().SetFrom(std::current_exception());
        // The cursor is restored before the report, so it is not left waiting while the report is
        // shown.
        QApplication::restoreOverrideCursor();
        OnErrorResumeNext([] { basCommon::ReportError(QStringLiteral("dlgSlownik.dbLista_Change")); });
        return;
    }
    QApplication::restoreOverrideCursor();
}

void dlgSlownik::JanusSlowniki_AfterRefresh() {
    // The pick list and the dictionary editor have different column set-ups. Both run after each
    // refresh because the refresh rebuilds the columns.
    if (!Query.isEmpty())
        SetupColumns();
    else
        SetupDictionary();
    if (jgSlowniki->Columns().Count() > 0)
        JanusSlowniki->DataField = jgSlowniki->Columns().Item(1).DataField();
    GridTakesTheKeys();
}

// With the filter row shown the keys go to the grid: Down and Enter act on the rows at once.
void dlgSlownik::GridTakesTheKeys() {
    if (JanusSlowniki && JanusSlowniki->FilterMode() == 1)
        OnErrorResumeNext([&] { jgSlowniki->setFocus(); });
}

void dlgSlownik::JanusSlowniki_AfterFilterModeChanged() {
    // The dictionary cannot be switched while the filter row is shown; dbLista is enabled only in
    // filter mode 0.
    dbLista->setEnabled(JanusSlowniki->FilterMode() == 0);
}

// The multi-word search: every word of the typed text must occur in the column.
void dlgSlownik::JanusSlowniki_BeforeMakeWhere(QString& Column, QString& Value) {
    if (!SearchExt)
        return;
    QStringList parts;
    // Each space-separated word becomes its own like-term, with single quotes doubled. For
    // example, Column NAZWA and Value "ab c" give "(NAZWA like '*ab*') AND (NAZWA like '*c*')".
    for (QString word : Value.split(QLatin1Char(' '))) {
        word.replace(QLatin1Char('\''), QStringLiteral("''"));
        parts << QStringLiteral("(") + Column + QStringLiteral(" like '*") + word + QStringLiteral("*')");
    }
    strSearchWhere = parts.join(QStringLiteral(" AND "));
}

void dlgSlownik::JanusSlowniki_AfterMakeWhere(QString& /*Column*/, QString& strWhere) {
    if (!SearchExt || strSearchWhere.isEmpty())
        return;
    // The stored clause replaces the one CJanus built and is then cleared, so it is used for one
    // MakeWhere only.
    strWhere = strSearchWhere;
    strSearchWhere.clear();
}

// The dictionary cannot change under a pending edit.
void dlgSlownik::JanusSlowniki_BeforeModeCahnged(qint32& jMode) {
    OnErrorReport("dlgSlownik.JanusSlowniki_BeforeModeCahnged",
                  [&] { dbLista->setEnabled(jMode != 1 && jMode != 2); });
}

void dlgSlownik::JanusSlowniki_AfterModeChanged(qint32& /*jMode*/) {}

// A choice also lands in RetId, so that a caller reading it gets the chosen key.
void dlgSlownik::JanusSlowniki_BeforeUnloadDialog(bool& /*Cancel*/) {
    bool ok = false;
    // A bound text of "12" gives RetId 12, and a non-numeric text gives -1.
    const qint32 id = JanusSlowniki->BoundText.toInt(&ok);
    RetId = ok ? id : -1;
}
