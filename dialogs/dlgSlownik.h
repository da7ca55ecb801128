#pragma once

#include <QDialog>
#include <QString>

// The dictionary dialog (its editor and pick list come with the dictionaries).
class dlgSlownik : public QDialog {
    Q_OBJECT
public:
    explicit dlgSlownik(QWidget* parent = nullptr);

    // The pick list's query; empty puts the dialog into dictionary administration.
    QString Query;
};
