#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <memory>

class CJanus;
class RangeAppointments;
class QLineEdit;
class QPushButton;

namespace forms {
class DateBox;
}
namespace gridex {
class GridEX;
}
namespace navigator {
class Data;
class DBCombo;
class XForm;
} // namespace navigator

// The calendar window (an MDI child): the rows of every station and day of the chosen range, the
// appointments in hour order with the free slots between them, held as the grid manager's
// in-memory rows.
class frmTerminy : public QWidget {
    Q_OBJECT
public:
    explicit frmTerminy(QWidget* parent = nullptr);
    ~frmTerminy() override;

    forms::DateBox* dtpTDataOd;
    forms::DateBox* dtpTDataDo;
    QPushButton* cmdDataDzis;
    QPushButton* cmdNext;
    QPushButton* cmdDataTydzien;
    QPushButton* cmdDataTydzienPlus;
    navigator::Data* datStanowiska;
    navigator::DBCombo* dbcTStanowisko;
    QPushButton* cmdSzukaj;
    QPushButton* cmdWolny;
    QPushButton* cmdEdytuj;
    QPushButton* cmdObsluz;
    QPushButton* cmdDrukuj;
    QPushButton* cmdExport;
    gridex::GridEX* jgLista;
    QLineEdit* txtSuma;
    navigator::XForm* xfrmNull;
    std::unique_ptr<CJanus> Janus;

    // Creates the grid manager over jgLista for in-memory rows (once for the window's life).
    void InitJanus();

    // Rebuilds all rows from the station box, the two dates and the working hours as they are now.
    void ShowTerminy();
    qint32 BuildStation(qint32 stationId, const QString& stationName);
    qint32 BuildDay(const QDate& day, qint32 stationId, QString& stationName);
    // True when the row was added (only added rows are counted).
    bool AddFreeSlot(qint32 stationId, const QDate& day, const QDateTime& start, qint16 minutes,
                     const QString& stationName);
    // One row of the fifteen values; true when it was added.
    bool AddTermin(qint32 termin_id, qint32 klient_id, qint32 merwast_o_id, qint32 stanowisko_id,
                   const QDateTime& data, const QDateTime& godzina, qint16 dlugosc, const QString& uwagi,
                   const QString& stanowisko_nazwa, const QString& nazwa, const QString& telefon1,
                   const QString& numer, const QString& samochod_rejestracja,
                   const QString& miejsce_przechowywania, qint16 obsluzony);

    void Form_Load();
    void cmdDataDzis_Click();
    void cmdNext_Click();
    void cmdDataTydzien_Click();
    void cmdDataTydzienPlus_Click();
    void cmdSzukaj_Click();
    void cmdWolny_Click();
    void cmdEdytuj_Click();
    void cmdObsluz_Click();
    void cmdDrukuj_Click();
    void cmdExport_Click();
    void jgLista_DblClick();
    void Janus_BeforeDelete(bool& Cancel, bool& Response);
    bool FindFirstFree(bool showMessage = true);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Where the person is in the list, found again after a rebuild: the current row (an appointment
    // by its id, a free slot or an appointment gone by its station, day and hour) and the scroll.
    struct Place {
        bool Record = false;
        qint32 TerminId = 0;
        qint32 StanowiskoId = 0;
        QVariant Data;
        QVariant Godzina;
        int FirstRow = 0;
        int ScrollLeft = 0;
    };
    Place TakePlace() const;
    // The place of the first row after the current one that is no header: where the list stands
    // once the current appointment is found deleted elsewhere.
    Place FollowerPlace() const;
    Place PlaceOf(int row) const;
    // StoredRecord::StillStored for the current appointment; when it is gone, the list is built
    // again and stands on the row that followed it.
    bool StillStored(qint32 terminId);
    // As ShowTerminy, the rebuilt list then at that place.
    void ShowTerminy(const Place& place);
    void PutPlace(const Place& place);
    int FindRow(const Place& place) const;

    void SetRange(const QDate& from, const QDate& to);
    void AddFormatConditions();
    void StationCountRule();
    void AddDefaultStation();

    // The release of each key the key-up handlers last acted on.
    struct KeyUp {
        const QEvent* Event = nullptr;
        quint64 Time = 0;
    };
    QHash<int, KeyUp> keysUp_;
    // The appointments read for the rebuild under way.
    std::unique_ptr<RangeAppointments> appointments_;
};
