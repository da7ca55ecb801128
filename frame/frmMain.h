#pragma once

#include <QWidget>

// The start page (an MDI child); its log-on comes with the start page's own work.
class frmMain : public QWidget {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
};
