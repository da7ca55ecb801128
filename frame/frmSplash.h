#pragma once

#include <QWidget>

class QLabel;

// The splash window shown while the program starts.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);

    QLabel* Label9;
    QLabel* lblVersion;

    void Form_Load();
    // Shows the window and paints it before returning: the start-up work that follows keeps the
    // event loop busy, and an unpainted splash would stay blank until it ends.
    void ShowPainted();
};
