#pragma once

#include <QWidget>

// The company-settings window (its record form comes with the company settings).
class frmFirma : public QWidget {
    Q_OBJECT
public:
    explicit frmFirma(QWidget* parent = nullptr);
};
