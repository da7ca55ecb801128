#pragma once

#include <QWidget>

// The stored-items list window (an MDI child); its grid comes with the deposits' own work.
class frmPrzedmioty : public QWidget {
    Q_OBJECT
public:
    explicit frmPrzedmioty(QWidget* parent = nullptr);
};
