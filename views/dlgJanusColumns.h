#pragma once

#include <QDialog>
#include <QPointer>

class CJanus;

namespace gridex {
class GridEX;
}

// The column and view dialog of one list. Placeholder: shows an empty modal window.
class dlgJanusColumns : public QDialog {
    Q_OBJECT
public:
    explicit dlgJanusColumns(QWidget* parent = nullptr);

    // Keeps the grid and its grid manager and shows the dialog modally.
    void Init(gridex::GridEX* Grid, CJanus* ClassJanus);

private:
    QPointer<gridex::GridEX> m_Grid;
    QPointer<CJanus> m_Janus;
};
