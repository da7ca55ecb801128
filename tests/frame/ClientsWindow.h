/*
 * Test window holding a navigator::Data with record source KLIENCI and a navigator::XForm bound to
 * it on klient_id, with one QLineEdit per field, each named after that field's Control.
 */
#pragma once

#include "platform/navigator/Data.h"
#include "platform/navigator/XField.h"
#include "platform/navigator/XForm.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

// A record window over KLIENCI with the fields given.
class ClientsWindow : public QWidget {
public:
    // The editors are children of xfrm, which Qt parent ownership deletes along with the window.
    // They exist before SetXFields is called.
    explicit ClientsWindow(const QList<navigator::XField>& fields) {
        setObjectName(QStringLiteral("frmTestKlienci"));
        datKlienci = new navigator::Data(this);
        datKlienci->setObjectName(QStringLiteral("datKlienci"));
        datKlienci->SetRecordSource(QStringLiteral("KLIENCI"));
        xfrm = new navigator::XForm(this);
        xfrm->setObjectName(QStringLiteral("xfrmKlient"));
        auto* layout = new QVBoxLayout(xfrm);
        for (const navigator::XField& field : fields) {
            auto* edit = new QLineEdit(xfrm);
            edit->setObjectName(field.Control);
            layout->addWidget(edit);
        }
        xfrm->SetData(datKlienci);
        xfrm->SetDataField(QStringLiteral("klient_id"));
        xfrm->SetXFields(fields);
    }
    navigator::Data* datKlienci;
    navigator::XForm* xfrm;
};
