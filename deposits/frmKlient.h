#pragma once

#include "platform/navigator/XField.h"

#include <QList>
#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class XJanus;

namespace gridex {
class GridEX;
}
namespace navigator {
class Data;
class XForm;
} // namespace navigator

// "Klient": the clients, one at a time in the record form xfrmKlient over V_KLIENCI, with their
// short list XJanusShort. A new client gets the next number of the client template; the employee
// who adds a client is stamped on it.
class frmKlient : public QWidget {
    Q_OBJECT
public:
    explicit frmKlient(QWidget* parent = nullptr);

    // The columns of the short list: field, caption, width in twips.
    static QList<navigator::ShortField> ShortListFields();

    navigator::XForm* XfrmKlient() const { return xfrmKlient_; }
    XJanus* XJanusShort() const { return XJanusShort_; }

    void Form_Load();
    void Form_KeyDown(int KeyCode, int Shift);
    void Form_KeyUp(int KeyCode, int Shift);
    void cmdNumer_Click();
    void cmdGIODO_Click();
    void XJanusShort_GotFocus();
    void XfrmKlient_AfterNew();
    void XfrmKlient_BeforeUpdate(bool& Cancel);
    void xfrmKlient_LockControl(QWidget* control, bool locked);
    // The record form's event with two arguments: it has left new or edit mode.
    void xfrmKlient_EditEnded(int oldMode, int newMode);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();

    navigator::Data* datKlienci_ = nullptr;
    navigator::XForm* xfrmKlient_ = nullptr;
    QLineEdit* txtNumer_ = nullptr;
    QLineEdit* txtNIP_ = nullptr;
    QLineEdit* txtNazwa_ = nullptr;
    QPlainTextEdit* Text1_ = nullptr;
    QPushButton* cmdNumer_ = nullptr;
    QPushButton* cmdGIODO_ = nullptr;
    XJanus* XJanusShort_ = nullptr;
    gridex::GridEX* jgShort_ = nullptr;
};
