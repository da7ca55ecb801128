#pragma once

#include <QWidget>

// The staff window (its record form and rights list come with the staff window).
class frmPracownik : public QWidget {
    Q_OBJECT
public:
    explicit frmPracownik(QWidget* parent = nullptr);
};
