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
};
