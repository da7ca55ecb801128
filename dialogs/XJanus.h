#pragma once

#include "platform/forms/Hourglass.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

class CJanus;
class QAction;
class QToolBar;
class QToolButton;

namespace gridex {
class GridEX;
}
namespace navigator {
class XForm;
}

// The short list of a record window: a container for one grid, placed on the window next to the
// record form that names it in its Short setting. While the record form is in its short-list mode
// the control takes the window, lists the form's records under its filter in a read-only grid with
// a filter row, and a double click or F12 takes the chosen row back into the record form.
class XJanus : public QWidget {
    Q_OBJECT
public:
    explicit XJanus(QWidget* parent = nullptr);
    ~XJanus() override;

    // The list's query; empty: the record form's current record source.
    QString RecordSource() const { return recordSource_; }
    void SetRecordSource(const QString& sql) { recordSource_ = sql; }
    // 0: the short list of the record form that names the control; any other value leaves it passive.
    qint32 JanusMode() const { return janusMode_; }
    void SetJanusMode(qint32 mode) { janusMode_ = mode; }
    // The control's own constituent controls (the filter button).
    QList<QWidget*> Controls() const;
    // The grid manager of the inner grid, created on first use.
    ::CJanus* CJanus();
    // Runs the list's query again with the filter row applied.
    void ApplyFilter();

    // The host window's events the control follows (the host's load is its first showing).
    void Form_Load();
    void Form_Resize();
    void Form_Activate();
    void Form_KeyDown(int KeyCode, int Shift);
    // The record form's switches into and out of its short-list mode (the mode being left).
    void XForm_BeforeShortSwitch(int modeLeft);
    void XForm_AfterShortSwitch(int modeLeft);
    void Janus_DblClick();
    void Toolbar_ButtonClick(QAction* Button);

    gridex::GridEX* Janus() const;
    navigator::XForm* ShortXForm() const;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool FindGrid();
    bool FindShortXForm();
    void BuildShortColumns();
    void SetBooleanColumns();
    void ChooseRow();
    void FillHost();
    void PlaceGrid();
    void SetPrinterEnabled(bool enabled);
    QString ShortListQuery() const;
    QString FilterDescription();
    void HookHost();

    QString recordSource_;
    qint32 janusMode_ = 0;
    QToolButton* cmdFiltruj_ = nullptr;
    std::unique_ptr<::CJanus> janus_manager_;
    QPointer<QWidget> form_;
    QPointer<navigator::XForm> xform_;
    QPointer<gridex::GridEX> janus_;
    QPointer<QToolBar> toolbar_;
    bool loaded_ = false;
    bool bShortColumnsBuilt = false;
    bool bBooleanColumnsSet = false;
    bool bChosenFromList = false;
    // From before the switch to after it.
    std::optional<forms::Hourglass> hourglass_;
};
