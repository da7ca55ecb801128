#pragma once

#include <QWidget>

// The calendar window (an MDI child); its grid comes with the calendar's own work.
class frmTerminy : public QWidget {
    Q_OBJECT
public:
    explicit frmTerminy(QWidget* parent = nullptr);
};
