// The grid's hotkeys and the pick-dialog buttons. The whole key table comes with the key work; the
// pick-dialog keys and the filter row's key are here.
#include "grid/CJanus.h"

#include "platform/gridex/GridEX.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XNavigator.h"
#include "platform/vb/VbError.h"

#include <QAction>
#include <QDialog>
#include <QMdiSubWindow>

void CJanus::m_Janus_KeyDown(qint16& KeyCode, qint16& Shift) {
    // A pick dialog: Enter or the navigator's "ok" key chooses, Esc or its "cancel" key closes;
    // only for an employee who may edit, as every grid key.
    navigator::XNavigator* navi = m_Bound.XNavi;
    if (navi && navi->AllowEdit() && m_State.m_AllowFilter && SelectDialog == 0 && !FormIsMdiChild() &&
        m_State.m_Mode == 0) {
        if (KeyCode == 13 || KeyCode == navi->ActionKey(QStringLiteral("ok"))) {
            cmdOK_Click();
            return;
        }
        if (KeyCode == 27 || KeyCode == navi->ActionKey(QStringLiteral("cancel"))) {
            cmdCancel_Click();
            return;
        }
    }
    // Ctrl+F3: the filter row, in browse mode while no cell is edited and the button can be pressed.
    if (KeyCode == 114 && (Shift & 2) && m_State.m_Mode == 0 && m_Bound.m_Janus && m_Bound.m_Janus->EditMode() == 0) {
        QAction* filter = ToolbarButton(QStringLiteral("filter"));
        if (filter && filter->isEnabled() && filter->isVisible())
            FilterCommand(false);
    }
}

// Chooses the current row: its key into BoundText, its values into Columns, then the dialog closes.
void CJanus::cmdOK_Click() {
    if (CancelOK)
        return;
    if (m_Bound.XForm && FormIsMdiChild())
        return;
    gridex::GridEX* grid = m_Bound.m_Janus;
    if (!grid)
        throw vb::VbError(91, GridName(), QStringLiteral("Object variable or With block variable not set"));
    if (grid->Row() <= 0) {
        Columns.Clear();
        BoundText = QStringLiteral("-1");
    } else {
        gridex::GridEXColumn* bound = grid->Columns().Find(DataField);
        if (!bound)
            throw vb::VbError(5, GridName(), QStringLiteral("Invalid procedure call or argument"));
        const QVariant key = grid->Value(bound->Index());
        // A row without key cannot be the choice: the dialog stays open.
        if (key.isNull())
            return;
        vb::Collection<QVariant> chosen;
        for (int c = 1; c <= grid->Columns().Count(); ++c) {
            const gridex::GridEXColumn& column = grid->Columns().Item(c);
            // Two columns of one data field: the first one's value; a column without one is left out.
            if (!column.DataField().isEmpty() && !chosen.Contains(column.DataField()))
                chosen.Add(grid->Value(c), column.DataField());
        }
        BoundText = key.toString();
        Columns = chosen;
    }
    bool cancel = false;
    Q_EMIT BeforeUnloadDialog(cancel);
    if (!cancel && SelectDialog == 0)
        UnloadFormWindow();
}

// Nothing chosen; the dialog closes.
void CJanus::cmdCancel_Click() {
    BoundText = QStringLiteral("-1");
    Columns.Clear();
    UnloadFormWindow();
}

bool CJanus::FormIsMdiChild() const {
    return m_Bound.Form && qobject_cast<QMdiSubWindow*>(m_Bound.Form->parentWidget()) != nullptr;
}

void CJanus::UnloadFormWindow() {
    if (auto* dialog = qobject_cast<QDialog*>(m_Bound.Form.data()))
        dialog->done(QDialog::Rejected);
    else if (m_Bound.Form)
        m_Bound.Form->close();
}
