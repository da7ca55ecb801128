#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

class CJanus;
class QLineEdit;
class QPushButton;

namespace gridex {
class GEXPreview;
class GridEX;
} // namespace gridex

// "Drukowanie": the print preview of one list's grid, with its title, print font and fit of the
// columns. The grid's layout is changed for printing and put back when the window closes.
class dlgPrint : public QDialog {
    Q_OBJECT
public:
    explicit dlgPrint(QWidget* parent = nullptr);

    // The grid manager that owns the grid.
    QPointer<::CJanus> CJanus;

    // Shows the grid's preview modally; returns when the window has closed and the layout is back.
    // The caller fills the page texts before.
    void ShowPreview(gridex::GridEX* Grid, ::CJanus* Janus);

    void Form_Load();
    void Form_Unload();
    void txtTitle_Validate();
    void cmdFont_Click();
    void cmdDefaultFont_Click();
    void cmdDopasuj_Click();
    void cmdExport_Click();
    void jgPreview_PageSetupChanged(bool& Cancel);
    void jgPreview_Closing();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PrepareGrid();
    void RefreshPreview();
    // Draws the pages again after a change of the grid's look.
    void Redraw();
    // After every drawing of the pages: the title they show, or, when "Anuluj" undid the change,
    // that title back in the title box.
    void AfterDrawing();
    void RestoreLayout();
    void Form_Resize();
    void ApplyFont(const QFont& font, const QColor& color);

    QLineEdit* txtTitle;
    gridex::GEXPreview* jgPreview;
    QPushButton* cmdDefaultFont;
    QPushButton* cmdFont;
    QPushButton* cmdDopasuj;
    QPushButton* cmdExport;

    QPointer<gridex::GridEX> m_Grid;
    QString m_SavedLayout;
    bool m_Rebuild = false;
    QString m_ShownTitle;            // the title the pages show
    bool m_TitleLeftByMouse = false; // the title box lost the focus to a mouse press
    bool m_TitlePending = false;     // a new title waits for the end of that click
    bool m_DrawingTitle = false;     // the pages are being drawn for a new title
};
