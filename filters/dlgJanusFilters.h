#pragma once

#include "platform/vb/Collection.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <memory>

class CJanus;
class QComboBox;
class QGroupBox;
class QPushButton;
class QWidget;
namespace gridex {
class GridEX;
}

// "Zarządzanie filtrami i wybór aktywnego filtru": the saved filters of one list (own and common),
// the chosen one as one value per column, and applying, saving, deleting and the default.
class dlgJanusFilters : public QDialog {
    Q_OBJECT
public:
    explicit dlgJanusFilters(QWidget* parent = nullptr);
    ~dlgJanusFilters() override;

    // Keeps the list's grid manager and shows the dialog modally.
    void ShowDlg(::CJanus* CJanus);

    void Form_Load();
    void Form_Resize();
    void Form_KeyDown(int KeyCode, int Shift);
    void cbFiltry_Change();
    void cbFiltry_Click() { cbFiltry_Change(); }
    void OKButton_Click();
    void CancelButton_Click();
    void cmdDefault_Click();
    void cmdDelete_Click();
    void cmdSave_Click();
    void cmdSaveAs_Click();
    void cmdSaveAsCommon_Click();

    QComboBox* cbFiltry() const { return cbFiltry_; }
    gridex::GridEX* jgColumns() const { return jgColumns_; }
    ::CJanus* ColumnsJanus() const { return janus_.get(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void WczytajFiltry();
    void LoadColumns();
    void AddColumn(const QString& Caption, const QVariant& Value, const QString& Key);
    QString BuildFilterValue();
    bool SaveFilter(const QString& Name, int UserId);
    void ZapiszJako(int UserId);
    static bool TestSystemowy(const QString& Text);
    static QString WytnijNazwe(const QString& Text);
    static QString FilterKey(const QString& Name) { return QStringLiteral("K") + Name; }
    // A cell of the value grid as text: Null and the null marker are empty.
    static QString CellText(const QVariant& value);
    // The list's own and common filters (bound: the user id, then the grid key).
    static constexpr const char* OwnOrCommon = "(Isnull(user_id) OR user_id = ?) AND janus_nazwa = ?";

    // Selects an entry as the program does: the change handling runs at once.
    void SelectFiltr(int index);
    int SelectedId() const;
    void BuildLayout();

    QPointer<::CJanus> owner_;
    QString key_;
    std::unique_ptr<::CJanus> janus_;
    vb::Collection<QString> names_;
    bool inPlace_ = false;
    bool resizing_ = false;

    QComboBox* cbFiltry_ = nullptr;
    gridex::GridEX* jgColumns_ = nullptr;
    gridex::GridEX* jgDefault_ = nullptr;
    QWidget* picButtons_ = nullptr;
    QPushButton* cmdSaveAsCommon_ = nullptr;
    QPushButton* OKButton_ = nullptr;
    QPushButton* CancelButton_ = nullptr;
};
