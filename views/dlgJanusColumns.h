#pragma once

#include "platform/vb/Collection.h"
#include "views/JanusViewStore.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <memory>

class CJanus;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace gridex {
class GridEX;
}

// "Zarządzanie widokami i wybór widoku": shapes one grid's layout in a preview grid and a column
// list, applies it to the grid, and lists, saves, chooses, makes default and deletes the grid's
// saved views. Members are defined in files by concern (dlgJanusColumns*.cpp).
class dlgJanusColumns : public QDialog {
    Q_OBJECT
public:
    explicit dlgJanusColumns(QWidget* parent = nullptr);
    ~dlgJanusColumns() override;

    // Opens the dialog for the grid and its grid manager, modally; returns when it has closed.
    void Init(gridex::GridEX* Grid, ::CJanus* ClassJanus);

    // The layout cache's key of a view name.
    static QString ViewKey(const QString& name);
    // The view name of a list entry: the text up to the first "(", trimmed.
    static QString WytnijNazwe(const QString& text);
    static bool TestPodstawowy(const QString& text);
    static bool TestBiezacy(const QString& text);
    static bool TestWspolny(const QString& text);
    static bool TestSystemowy(const QString& text);

    // The visible-column check: false (after its warning) when no column of the list is visible.
    bool TestKolumn();
    void WczytajWidoki(bool SelectDefault, bool RefreshDefault);
    // Writes the preview's layout as the view of that name (owner 0: common); true when written.
    bool SaveView(const QString& name, qint32 owner);
    void ZapiszJako(qint32 owner);

    void Form_Load();
    void Form_Resize();
    void cbWidoki_Click();
    void cbWidoki_Change();
    void SetColumns(gridex::GridEX& grid);
    void AddColumn(const QString& column, const QString& caption, int index, bool visible, bool WordWrap);
    void WyczyscJGColumns();
    void jgColumns_Change();
    void OKButton_Click();
    void CancelButton_Click();
    void cmdFont_Click();
    void cmdPageSetup_Click();
    void cmdSave_Click();
    void cmdSaveAs_Click();
    void cmdSaveAsCommon_Click();
    void cmdDefault_Click();
    void cmdDelete_Click();

    // The layout being worked on. The preview shows it under its own design settings (the group-by
    // box); the layout given back carries the loaded layout's own.
    QString PreviewLayout();

    // The column list's own grid manager.
    ::CJanus& ColumnsJanus() const { return *m_Columns; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildWindow();
    void LoadPreview(const QString& layout);
    void BuildButtons();
    // Fills the view list and the layout cache; returns the entry to select.
    int FillViewList(bool SelectDefault, bool RefreshDefault);
    // Selects the entry whose text is the name, else the name as a default, else as a common default.
    void SelectSaved(const QString& name);

    QLabel* Label1;
    QComboBox* cbWidoki;
    gridex::GridEX* jgPreview;
    gridex::GridEX* jgColumns;
    gridex::GridEX* jgDefault;
    QWidget* picButtons;
    QGroupBox* Frame1;
    QGroupBox* Frame2;
    QGroupBox* Frame3;
    QGroupBox* Frame4;
    QPushButton* cmdDefault;
    QPushButton* cmdSave;
    QPushButton* cmdSaveAs;
    QPushButton* cmdSaveAsCommon;
    QPushButton* cmdDelete;
    QPushButton* cmdPageSetup;
    QPushButton* cmdFont;
    QPushButton* OKButton;
    QPushButton* CancelButton;

    QPointer<gridex::GridEX> m_Grid;
    QPointer<::CJanus> m_Janus;
    std::unique_ptr<::CJanus> m_Columns;
    JanusViewStore m_Store;
    // One layout string per entry of the view list, keyed by ViewKey of its view name.
    vb::Collection<QString> m_Layouts;
    qint32 m_DefaultId = 0;
    // Set only while "Zapisz" saves.
    bool m_Saving = false;
    bool m_LoadedGroupByBox = false;
    QString m_LoadedGroupByBoxText;
};
