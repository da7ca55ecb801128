/*
 * Builds a record dialog over the demo table POZYCJE in the same way each test dialog here is
 * built. The layout holds the base's Toolbar1 above a record form, and the form holds two line
 * edits. The form is tied to a data control on POZYCJE with pozycja_id as its key field, and a
 * field list binds each line edit by object name to its column and caption. Form_Load runs last
 * and hands the configured form to LoadRecordForm.
 */
#pragma once

#include "dialogs/RecordDialog.h"
#include "platform/navigator/Data.h"
#include "platform/navigator/XForm.h"

#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

// A small record dialog over the demo table POZYCJE (positions of a contract), built as every
// record dialog of the program: its own navigator and toolbar, a data control, a record form.
class DemoDialog : public RecordDialog {
public:
    // noUnload is passed on unchanged as the third argument of RecordDialog; by default it is
    // false.
    explicit DemoDialog(bool noUnload = false)
        : RecordDialog(QStringLiteral("dlgDemo"), QStringLiteral("XDialogWorkspaceDemo"), noUnload) {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(Toolbar1);
        datPozycje = new navigator::Data(this);
        datPozycje->setObjectName(QStringLiteral("datPozycje"));
        datPozycje->SetRecordSource(QStringLiteral("POZYCJE"));
        xfrmDane = new navigator::XForm(this);
        // The field list finds its controls by object name, so each name set here must match the
        // first entry of its SetXFields row.
        xfrmDane->setObjectName(QStringLiteral("xfrmDane"));
        layout->addWidget(xfrmDane);
        auto* fields = new QVBoxLayout(xfrmDane);
        txtOpis = new QLineEdit(xfrmDane);
        txtOpis->setObjectName(QStringLiteral("txtOpis"));
        fields->addWidget(txtOpis);
        txtMerwastId = new QLineEdit(xfrmDane);
        txtMerwastId->setObjectName(QStringLiteral("txtMerwastId"));
        fields->addWidget(txtMerwastId);
        xfrmDane->SetData(datPozycje);
        xfrmDane->SetCaption(QStringLiteral("Przechowywany przedmiot"));
        xfrmDane->SetDataField(QStringLiteral("pozycja_id"));
        xfrmDane->SetXFields({
            {QStringLiteral("txtOpis"), QStringLiteral("opis"), QStringLiteral("Opis"), 2, false, 10},
            {QStringLiteral("txtMerwastId"), QStringLiteral("merwast_id"), QStringLiteral("Merwast"), 0, true, 4},
        });
        // Loading must come after the data control, caption, key field and field list are all set,
        // because LoadRecordForm receives the form in its final configuration.
        Form_Load();
    }

    navigator::Data* datPozycje;
    navigator::XForm* xfrmDane;
    QLineEdit* txtOpis;
    QLineEdit* txtMerwastId;

private:
    void Form_Load() { LoadRecordForm(*xfrmDane); }
};
