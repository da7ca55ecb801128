// The intake wizard's client page: an existing client from the pick list, or a new one typed in.
#include "deposits/dlgKreator.h"

#include "deposits/PickList.h"
#include "frame/ErrorGuard.h"
#include "platform/forms/KeyCodes.h"

#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

void dlgKreator::ConnectClientPage() {
    for (int i = 0; i < 2; ++i) {
        // Each radio button passes its own index, but optKlient_Click ignores it and reads only
        // whether the "new client" button is checked.
        connect(optKlient[i], &QRadioButton::clicked, this, [this, i] { optKlient_Click(i); });
    }
    connect(cmdKlient, &QToolButton::clicked, this, &dlgKreator::cmdKlient_Click);
    connect(cmdNumer, &QPushButton::clicked, this, &dlgKreator::cmdNumer_Click);
}

void dlgKreator::SetKlientOption(bool bNowy) {
    // Choosing a new client enables the new-client frame and disables the pick button. A client
    // picked earlier is dropped (text cleared, klientID set to 0), so the save cannot use it
    // together with typed data.
    OnErrorReport("dlgKreator.SetKlientOption", [&] {
        fraKlientNowy->setEnabled(bNowy);
        cmdKlient->setEnabled(!bNowy);
        if (bNowy) {
            txtKlient->clear();
            klientID = 0;
            txtNIP->setFocus();
        } else {
            OnErrorResumeNext([&] { txtKlient->setFocus(); });
        }
    });
}

void dlgKreator::optKlient_Click(int /*Index*/) {
    OnErrorReport("dlgKreator.optKlient_Click", [&] { SetKlientOption(optKlient[1]->isChecked()); });
}

void dlgKreator::cmdKlient_Click() {
    OnErrorReport("dlgKreator.cmdKlient_Click", [&] {
        // With an earlier contract's id set, the pick button does not open the list; it pre-fills
        // the wizard from that contract.
        if (!sIDStarejUmowy.isEmpty()) {
            WypelnijFormatke();
            return;
        }
        const std::optional<PickedRow> client = PickList::Pick(this, QStringLiteral("Klienci"),
                                                               QStringLiteral("SELECT * FROM KLIENCI ORDER BY NIP"), false);
        // When the list is closed without a pick, the page switches to a new client and klientID
        // stays 0.
        if (!client) {
            txtKlient->clear();
            klientID = 0;
            optKlient[1]->setChecked(true);
            optKlient_Click(1);
            txtNIP->setFocus();
            return;
        }
        // The box shows "NIP / name", for example "1234567890 / Firma". Only klientID carries the
        // client to the save. The focus then moves to "Dalej >" (cmdNav[3]).
        txtKlient->setText(client->Text("NIP") + QStringLiteral(" / ") + client->Text("nazwa"));
        klientID = client->Value("klient_id").toInt();
        cmdNav[3]->setFocus();
    });
}

void dlgKreator::cmdNumer_Click() {
    OnErrorReport("dlgKreator.cmdNumer_Click", [&] {
        // The number is copied only while the new-client option is chosen. The proposed client
        // number from txtNR becomes the identifier.
        if (!optKlient[1]->isChecked())
            return;
        txtNIP->setText(txtNR->text());
        OnErrorResumeNext([&] { txtNazwa->setFocus(); });
    });
}

void dlgKreator::ClientPickKey(const char* procedure, int KeyCode, int Shift) {
    OnErrorReport(procedure, [&] {
        // Only F2 without Shift, Ctrl or Alt reacts.
        if (KeyCode != forms::vbKeyF2 || Shift != 0)
            return;
        // The existing-client option is switched on first, so cmdKlient is enabled before the list
        // opens.
        optKlient[0]->setChecked(true);
        optKlient_Click(0);
        cmdKlient_Click();
    });
}

void dlgKreator::txtKlient_KeyUp(int KeyCode, int Shift) { ClientPickKey("dlgKreator.txtKlient_KeyUp", KeyCode, Shift); }

void dlgKreator::txtNIP_KeyUp(int KeyCode, int Shift) { ClientPickKey("dlgKreator.txtNip_KeyUp", KeyCode, Shift); }

void dlgKreator::optKlient_KeyUp(int Index, int KeyCode, int Shift) {
    // Only the existing-client option opens the list on F2.
    if (Index == 0)
        ClientPickKey("dlgKreator.optKlient_KeyUp", KeyCode, Shift);
}
