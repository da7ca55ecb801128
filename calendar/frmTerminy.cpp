#include "calendar/frmTerminy.h"

#include "grid/CJanus.h"
#include "platform/forms/DatePicker.h"
#include "platform/gridex/GridEX.h"
#include "platform/navigator/DBCombo.h"
#include "platform/navigator/Data.h"

namespace {

// The fifteen columns of a calendar row: key and caption.
const char* const Columns[][2] = {
    {"stanowisko_id", "stanowisko_id"},
    {"stanowisko_nazwa", "stanowisko"},
    {"termin_id", "termin_id"},
    {"data", "data"},
    {"godzina", "godzina"},
    {"dlugosc", "minut"},
    {"uwagi", "uwagi"},
    {"klient_id", "klient_id"},
    {"merwast_o_id", "merwast_o_id"},
    {"nazwa", "nazwa klienta"},
    {"telefon1", "telefon"},
    {"numer", "nr mrw."},
    {"samochod_rejestracja", "nr.rej."},
    {"miejsce_przechowywania", "miejsce przech."},
    {"obsluzony", "obsł."},
};

} // namespace

frmTerminy::frmTerminy(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmTerminy"));
    setWindowTitle(QStringLiteral("Terminarz"));
    setMinimumSize(480, 320);
    dtpTDataOd = new forms::DatePicker(this);
    dtpTDataOd->setObjectName(QStringLiteral("dtpTDataOd"));
    dtpTDataDo = new forms::DatePicker(this);
    dtpTDataDo->setObjectName(QStringLiteral("dtpTDataDo"));
    datStanowiska = new navigator::Data(this);
    datStanowiska->setObjectName(QStringLiteral("datStanowiska"));
    datStanowiska->SetRecordSource(QStringLiteral("STANOWISKA"));
    datStanowiska->hide();
    dbcTStanowisko = new navigator::DBCombo(this);
    dbcTStanowisko->setObjectName(QStringLiteral("dbcTStanowisko"));
    dbcTStanowisko->SetRowSource(datStanowiska);
    dbcTStanowisko->SetListField(QStringLiteral("stanowisko_nazwa"));
    dbcTStanowisko->SetBoundColumn(QStringLiteral("stanowisko_id"));
    jgLista = new gridex::GridEX(this);
    jgLista->setObjectName(QStringLiteral("jgLista"));
}

frmTerminy::~frmTerminy() = default;

void frmTerminy::InitJanus() {
    if (Janus)
        return;
    for (const auto& column : Columns)
        jgLista->Columns().Add(QString::fromUtf8(column[1]), gridex::jgexText, gridex::jgexEditTextBox,
                               QString::fromLatin1(column[0]));
    Janus = std::make_unique<CJanus>();
    Janus->Init(jgLista, nullptr, QString(), false, true);
    Janus->NoDataVisible = false;
}
