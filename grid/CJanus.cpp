/*
 * Sets up and tears down the grid manager and serves its simplest requests. The constructor takes
 * its defaults from program-wide values and stores every default tooltip. SetToolTip then changes
 * both that store and the bound toolbar's button. The event filter turns resizes of the containers
 * and of the owning window into placing, and the window's deferred deletion into its unload. The
 * destructor disconnects, rolls back this list's own transaction and closes connections of its
 * own.
 */
#include "grid/CJanus.h"

#include "frame/ErrorGuard.h"
#include "frame/ProgramValues.h"
#include "grid/CJanusValueList.h"
#include "platform/gridex/GridEX.h"

#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QToolBar>

namespace {

// The default tooltips, in the order they are stored.
const char* const DefaultToolTips[][2] = {
    {"ok", "Zatwierdź zmiany"},
    {"cancel", "Anuluj zmiany"},
    {"new", "Nowy element"},
    {"edit", "Edycja listy"},
    {"del", "Usuń bieżący element na liście"},
    {"refresh", "Odśwież listę"},
    {"print", "Drukuj listę ..."},
    {"export", "Eksportuj zawartość listy do pliku ..."},
    {"filter", "Filtruj listę ..."},
    {"customize", "Dostosuj kolumny listy ..."},
    {"open", "Otwórz ..."},
    {"table", "Zmień widok"},
};

} // namespace

CJanus::CJanus(QObject* parent) : QObject(parent) {
    JanusAutoDefaultLayout = MainModule::DefJanusAutoDefaultLayout;
    AllowEditRowColChange = true;
    AllowCustomize = true;
    NoDataVisible = true;
    SelectDialog = MainModule::DefSelectDialog;
    MatchingType = MainModule::DefMatchingType;
    // Each default key is stored here, so SetToolTip can find it later.
    for (const auto& tip : DefaultToolTips)
        AddToolTip(QString::fromUtf8(tip[0]), QString::fromUtf8(tip[1]));
}

CJanus::~CJanus() {
    for (const auto& connection : m_Connections)
        disconnect(connection);
    // The QPointer reads null once the box was destroyed elsewhere, so it is never deleted twice.
    if (m_NoDataBox)
        delete m_NoDataBox.data();
    // An edit left open would hold the shared connection's transaction for the rest of the run.
    OnErrorResumeNext([&] { EndOwnTransaction(false); });
    FreePanelsOfMode();
    if (!WorkSpaceName.isEmpty()) {
        // The common connection is never closed by an instance; its own one is.
        if (m_Workspace)
            OnErrorResumeNext([&] { m_Workspace->Close(); });
        // This close is guarded apart from the workspace's, so one failure still lets the other
        // run and nothing leaves the destructor.
        if (m_Database)
            OnErrorResumeNext([&] { m_Database->Close(); });
    }
}

void CJanus::AddToolTip(const QString& Key, const QString& Value) {
    auto tip = std::make_shared<CValue>();
    tip->Key = Key;
    tip->Value = Value;
    m_ToolTips.Add(tip, Key);
}

// A key that the store or the list's toolbar lacks fails to the caller.
void CJanus::SetToolTip(const QString& Key, const QString& Value) {
    // The store changes first: an unknown key fails before the toolbar is touched. A key missing
    // only from the toolbar leaves the store changed when error 35601 is thrown.
    m_ToolTips.Item(Key)->Value = Value;
    if (!m_Bound.Toolbar)
        return;
    QAction* button = ToolbarButton(Key);
    if (!button)
        throw vb::VbError(35601, QStringLiteral("Velmora"));
    button->setToolTip(Value);
}

QAction* CJanus::ToolbarButton(const QString& key) const {
    if (!m_Bound.Toolbar)
        return nullptr;
    for (QAction* button : m_Bound.Toolbar->actions())
        if (button->objectName() == key)
            return button;
    return nullptr;
}

QVariant CJanus::Value(const QString& strColumn) const {
    // Error 91 comes when no grid is bound, either before Init or after the grid was destroyed and
    // the QPointer cleared.
    if (!m_Bound.m_Janus)
        throw vb::VbError(91, QStringLiteral("Velmora"));
    return m_Bound.m_Janus->Value(strColumn);
}

void CJanus::SetValue(const QString& strColumn, const QVariant& value) {
    if (!m_Bound.m_Janus)
        throw vb::VbError(91, QStringLiteral("Velmora"));
    m_Bound.m_Janus->SetValue(strColumn, value);
}

dao::RecordsetPtr CJanus::Recordset() const {
    // In unbound mode there is no recordset, even with a grid bound.
    if (UnBoundMode || !m_Bound.m_Janus)
        return nullptr;
    return m_Bound.m_Janus->Recordset();
}

gridex::GridEX* CJanus::Grid() const { return m_Bound.m_Janus; }

QLabel* CJanus::NoDataBox() const { return m_NoDataBox; }

QString CJanus::GridName() const { return m_Bound.m_Janus ? m_Bound.m_Janus->objectName() : QString(); }

std::function<void(QMenu&)>& CJanus::PopupMenu() {
    // One function serves every instance, so replacing it changes every list's menu. The default
    // blocks in exec at the cursor until the menu closes.
    static std::function<void(QMenu&)> popup = [](QMenu& menu) { menu.exec(QCursor::pos()); };
    return popup;
}

bool CJanus::eventFilter(QObject* watched, QEvent* event) {
    // A container may be the owning window itself: both notifications then arrive.
    if ((watched == m_Bound.JanusContainer || watched == m_Bound.JanusFormContainer) &&
        event->type() == QEvent::Resize)
        ContainerResize();
    if (watched == m_Bound.Form) {
        // Resize errors are swallowed; the window's deferred deletion (deleteLater) runs its
        // unload.
        if (event->type() == QEvent::Resize)
            OnErrorResumeNext([&] { Form_Resize(); });
        else if (event->type() == QEvent::DeferredDelete)
            Form_Unload();
    }
    return QObject::eventFilter(watched, event);
}

// The arguments go by reference: handlers may change them, and the caller then reads the changed
// values.
void CJanus::RaiseAfterLoadFilterControls(FilterControls& col) { Q_EMIT AfterLoadFilterControls(col); }
void CJanus::RaiseBeforeMakeWhere(QString& Column, QString& Value) { Q_EMIT BeforeMakeWhere(Column, Value); }
void CJanus::RaiseAfterMakeWhere(QString& Column, QString& strWhere) { Q_EMIT AfterMakeWhere(Column, strWhere); }
