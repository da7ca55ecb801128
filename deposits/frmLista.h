#pragma once

#include <QWidget>

// The deposit-list window (an MDI child); its grid comes with the deposits' own work.
class frmLista : public QWidget {
    Q_OBJECT
public:
    explicit frmLista(QWidget* parent = nullptr);

    // Warehouse mode: only the storage place of the selected deposit may be changed.
    bool OgraniczoneUprawnienia = false;
};
