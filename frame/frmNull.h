#pragma once

#include <QWidget>

// An empty window far outside the screen. Showing it and giving it the focus brings the input focus
// back to the program after an outside program has run.
class frmNull : public QWidget {
    Q_OBJECT
public:
    explicit frmNull(QWidget* parent = nullptr);
};
