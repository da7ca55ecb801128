#pragma once

#include <QWidget>

// The client window (an MDI child); its record form comes with the clients' own work.
class frmKlient : public QWidget {
    Q_OBJECT
public:
    explicit frmKlient(QWidget* parent = nullptr);
};
