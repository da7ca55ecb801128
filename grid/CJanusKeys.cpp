// The grid's hotkeys (also reached from the filter boxes): the pick-dialog keys, then the list's
// commands, each only through a toolbar button that is there, enabled and visible.
#include "grid/CJanus.h"

#include "frame/ErrorGuard.h"
#include "platform/gridex/GridEX.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XNavigator.h"

#include <QAction>
#include <QToolBar>

namespace {

// A list without any navigator (none in tests) uses the keys the program gives the navigator's actions.
int StartupKey(const char* action) {
    const QString key = QString::fromLatin1(action);
    const struct {
        const char* action;
        int code;
    } keys[] = {{"edit", 113}, {"del", 119}, {"new", 118}, {"ok", 123}, {"filter", 114}};
    for (const auto& k : keys)
        if (key == QLatin1String(k.action))
            return k.code;
    return 0;
}

constexpr qint16 KeyEnter = 13, KeyEsc = 27, KeyF2 = 113, KeyF5 = 116, KeyF6 = 117, KeyF9 = 120, KeyF11 = 122;

} // namespace

bool CJanus::IsToolbarButtonActive(const QString& Key) const {
    QAction* button = ToolbarButton(Key);
    return button && button->isEnabled() && button->isVisible();
}

bool CJanus::InPickDialog() const {
    return m_State.m_AllowFilter && SelectDialog == 0 && m_Bound.m_Janus &&
           !IsMdiChild(OwnerWindow(m_Bound.m_Janus));
}

// A failure while a key is handled ends that action and is reported in the common way. A key the
// list acts on is taken (KeyCode 0): the navigator's key table must not act on it a second time.
void CJanus::m_Janus_KeyDown(qint16& KeyCode, qint16& Shift) {
    const QString where = GridName() + QStringLiteral(".m_Janus_KeyDown");
    OnErrorReport(where.toUtf8().constData(), [&] { HandleKey(KeyCode, Shift); });
}

void CJanus::HandleKey(qint16& KeyCode, qint16 Shift) {
    gridex::GridEX* grid = m_Bound.m_Janus;
    navigator::XNavigator* navi = m_Bound.XNavi;
    if (!grid || (navi && !navi->AllowEdit()))
        return;
    // The navigator's keys are read at each key: the program may give its actions other keys.
    const auto navKey = [navi](const char* action) {
        return navi ? navi->ActionKey(QString::fromLatin1(action)) : StartupKey(action);
    };
    const qint16 key = KeyCode;
    const auto is = [key](int code) { return code != 0 && key == code; };
    const bool ctrl = (Shift & 2) != 0;
    const int mode = m_State.m_Mode;
    const auto take = [&KeyCode] { KeyCode = 0; };

    if (InPickDialog() && mode == 0) {
        if (key == KeyEnter || is(navKey("ok"))) {
            take();
            cmdOK_Click();
            return;
        }
        if (key == KeyEsc || is(navKey("cancel"))) {
            take();
            cmdCancel_Click();
            return;
        }
    }
    // While the list edits its rows, Enter (a cell's editor has committed it) stays in the grid: the
    // window's navigator would take it for its record form and read the rows being edited again.
    if (key == KeyEnter && mode != 0) {
        take();
        return;
    }
    if (!m_Bound.Toolbar)
        return;

    const bool notEditingCell = grid->EditMode() == 0;
    // A browse-mode command: its button active, no cell being edited, mode 0.
    const auto browseCommand = [&](const char* key, bool fromKey = false) {
        const QString command = QString::fromLatin1(key);
        if (IsToolbarButtonActive(command) && notEditingCell && mode == 0) {
            take();
            Command(command, false, fromKey);
        }
    };
    if (key == KeyF2 || (ctrl && is(navKey("edit")))) {
        if (!IsToolbarButtonActive(QStringLiteral("edit")))
            return;
        take();
        const int column = grid->Col();
        if (notEditingCell && mode == 0)
            Command(QStringLiteral("edit"), false, false);
        OnErrorResumeNext([&] { RestoreEditColumn(column); });
    } else if (ctrl && is(navKey("new"))) {
        browseCommand("new");
    } else if (ctrl && is(navKey("del"))) {
        browseCommand("del");
    } else if (ctrl && key == KeyF5) {
        browseCommand("refresh");
    } else if (ctrl && is(navKey("filter")) && m_State.m_AllowFilter) {
        browseCommand("filter", true);
    } else if (ctrl && key == KeyF11) {
        browseCommand("export");
    } else if (ctrl && key == KeyF9) {
        browseCommand("print");
    } else if (ctrl && key == KeyF6) {
        browseCommand("customize");
    } else if (is(navKey("ok"))) {
        if (IsToolbarButtonActive(QStringLiteral("ok")) && (mode == 1 || mode == 2)) {
            take();
            Command(QStringLiteral("ok"), false, false);
        }
    } else if (key == KeyEsc && !grid->DataChanged()) {
        if (IsToolbarButtonActive(QStringLiteral("cancel")) && notEditingCell && (mode == 1 || mode == 2)) {
            take();
            Command(QStringLiteral("cancel"), false, false);
        }
    }
}

// After F2 the cursor is back in its column, or in the first visible editable one when it had none;
// in an edit, typing goes into a cell that takes it.
void CJanus::RestoreEditColumn(int column) {
    gridex::GridEX* grid = m_Bound.m_Janus;
    if (!grid)
        return;
    if (grid->Col() != 0)
        grid->SetCol(m_State.m_Mode == 1 ? grid->EditColumn(column) : column);
    if (grid->Col() != 0)
        return;
    for (int i = 1; i <= grid->Columns().Count(); ++i) {
        const gridex::GridEXColumn& c = grid->Columns().Item(i);
        if (c.Visible() && c.EditType() != gridex::jgexEditNone) {
            grid->SetCol(i);
            return;
        }
    }
}
