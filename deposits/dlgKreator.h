#pragma once

#include <QDialog>
#include <QString>
#include <QVariant>
#include <array>
#include <memory>

class CJanus;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolButton;

namespace dao {
class Database;
}
namespace forms {
class DateBox;
}
namespace gridex {
class GridEX;
}
namespace navigator {
class Data;
class DBCombo;
} // namespace navigator

// The intake wizard: client, stored items and contract data on three pages, saved in one
// transaction. It never prints: its caller reads the results, prints and drops the instance.
class dlgKreator : public QDialog {
    Q_OBJECT
public:
    explicit dlgKreator(QWidget* parent = nullptr);
    ~dlgKreator() override;

    // Pre-fill: the id of an earlier contract to copy from, and whether its items come too.
    QString sIDStarejUmowy;
    QVariant bWszystkieDane;
    // Results of a saved run: the contract number ("" when nothing was saved) and the print options.
    QString NumerMerwastu;
    int NumerEtykiet = 0;
    int BezposrednioDrukarka = 0;
    int DwieKopieUmowy = 0;
    int merwastID = 0;

    // Shows the wizard modally (its load step first); returns when it has been hidden.
    void ShowWizard();
    // Writes client, contract and items in one transaction and tells the employee the outcome;
    // false when nothing was stored.
    bool SaveWizard();

    // The program's wizard instance: the one prepared by a caller, else a new one.
    static dlgKreator& Instance();
    // The prepared instance, or none.
    static dlgKreator* Existing();
    // Unloads the wizard and drops its instance, so that the next run starts empty.
    static void DropInstance();

    // ---- the frame ----
    QFrame* picNav = nullptr;
    std::array<QPushButton*, 5> cmdNav{}; // 1 "&Anuluj", 2 "< &Cofnij", 3 "&Dalej >", 4 "&Zapisz"
    QStackedWidget* pages = nullptr;
    std::array<QWidget*, 3> fraStep{};

    // ---- page 1: the client ----
    std::array<QRadioButton*, 2> optKlient{};
    QGroupBox* fraKlientWybierz = nullptr;
    QLineEdit* txtKlient = nullptr;
    QToolButton* cmdKlient = nullptr;
    QGroupBox* fraKlientNowy = nullptr;
    QLineEdit* txtNR = nullptr;
    QPushButton* cmdNumer = nullptr;
    QLineEdit* txtNIP = nullptr;
    QLineEdit* txtNazwa = nullptr;
    QLineEdit* txtUlica = nullptr;
    QLineEdit* txtKod = nullptr;
    QLineEdit* txtMiasto = nullptr;
    QLineEdit* txtTelefon1 = nullptr;
    QLineEdit* txtTelefon2 = nullptr;
    QLineEdit* txtFax = nullptr;
    QPlainTextEdit* txtNotatka = nullptr;

    // ---- page 2: the stored items ----
    QLineEdit* txtPrzedmiot = nullptr;
    QToolButton* cmdPrzedmioty = nullptr;
    QLineEdit* txtIlosc = nullptr;
    QLineEdit* txtNumerPozycji = nullptr;
    QLineEdit* txtStan = nullptr;
    QLineEdit* txtRok = nullptr;
    QPlainTextEdit* txtUwagiPOzycji = nullptr;
    QListWidget* lstTypoweUwagi1 = nullptr;
    QPushButton* cmdUwagiAdd = nullptr;
    QPushButton* cmdPozycjeAdd = nullptr;
    QPushButton* cmdPozycjeDel = nullptr;
    QPushButton* cmdPozycjeEdit = nullptr;
    gridex::GridEX* jgPozycje = nullptr;

    // ---- page 3: the contract ----
    QLineEdit* txtNumer = nullptr;
    forms::DateBox* dpData = nullptr;
    QLineEdit* txtCena = nullptr;
    navigator::DBCombo* dbModel = nullptr;
    QToolButton* cmdModel = nullptr;
    navigator::DBCombo* dbRejestracja = nullptr;
    forms::DateBox* dtpPData = nullptr;
    navigator::DBCombo* dbMiejsceP = nullptr;
    QPlainTextEdit* txtPUwagi = nullptr;
    QListWidget* lstTypoweUwagi2 = nullptr;
    QPushButton* cmdUwagiPrzyjeciaAdd = nullptr;
    QLineEdit* txtPKlient = nullptr;
    navigator::DBCombo* dbPPracownik = nullptr;
    QCheckBox* chkDrukarka = nullptr;
    QCheckBox* chkKopiaUmowy = nullptr;
    QCheckBox* chkEtykieta = nullptr;
    navigator::DBCombo* dbDefEtykieta = nullptr;
    navigator::Data* datModele = nullptr;
    navigator::Data* datRejestracje = nullptr;
    navigator::Data* datPracownicy = nullptr;
    navigator::Data* datDefEtykiety = nullptr;
    navigator::Data* datMiejscePrzechowywania = nullptr;

    // The grid manager of the item grid; its in-memory rows are the items.
    CJanus* JanusPozycje() const { return JanusPozycje_.get(); }
    int CurrentStep() const { return currentStep; }
    bool ItemsChecked() const { return bItemsChecked; }
    int KlientID() const { return klientID; }
    int ModelID() const { return modelID; }
    int TypPrzedmiotuID() const { return typPrzedmiotuID; }

    // ---- the frame's procedures ----
    void Form_Load();
    void SetStep(int Index, int Direction);
    void SetCaption(int Index);
    void SetNavBtns(int Index);
    void BeforeStep(int Index);
    void cmdNav_Click(int Index);
    bool ValidateStep1();
    bool ValidateStep2();
    bool ValidateStep3();
    void IncompleteData(const QString& Prompt);
    void Form_KeyDown(int KeyCode, int Shift);
    void Form_KeyUp(int KeyCode, int Shift);

    // ---- the client page ----
    void SetKlientOption(bool bNowy);
    void optKlient_Click(int Index);
    void cmdKlient_Click();
    void cmdNumer_Click();
    void txtKlient_KeyUp(int KeyCode, int Shift);
    void txtNIP_KeyUp(int KeyCode, int Shift);
    void optKlient_KeyUp(int Index, int KeyCode, int Shift);

    // ---- the items page ----
    void cmdPrzedmioty_Click();
    void txtPrzedmiot_KeyUp(int KeyCode, int Shift);
    void cmdPozycjeAdd_Click();
    // One item row: its seven fields, in this order, from the texts as typed.
    void AddPozycje(int TypPrzedmiotuId, const QString& Przedmiot, const QString& Ilosc, const QString& Numer,
                    const QString& Stan, const QString& Uwagi, const QString& Rok);
    void cmdPozycjeEdit_Click();
    void cmdPozycjeDel_Click();
    void JanusPozycje_BeforeDelete(bool& Cancel, bool& Response);
    void cmdUwagiAdd_Click();
    void lstTypoweUwagi1_Click();

    // ---- the contract page ----
    void cmdModel_Click();
    void dbModel_KeyUp(int KeyCode, int Shift);
    void dbModel_Change();
    // Ids as text, taken as whole numbers; a registration given is selected, else the first.
    void FillRejestracjaCombo(const QString& KlientId, const QString& ModelId, const QString& Rejestracja);
    // The contract page's lists read again as stored now, after a save they refused: an entry deleted
    // elsewhere is offered and chosen no more; what is still listed, or typed, stays.
    void ReadListsAgain();
    void cmdUwagiPrzyjeciaAdd_Click();
    void lstTypoweUwagi2_Click();

    // ---- the pre-fill from an earlier contract ----
    void WypelnijFormatke();

protected:
    // Key preview: the window sees every key of its controls first.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void BuildFrame();
    void BuildClientPage();
    void BuildItemsPage();
    void BuildContractPage();
    void ConnectClientPage();
    void ConnectItemsPage();
    void ConnectContractPage();
    // False, after the item message, while an item has no quantity (one copied from an earlier contract).
    bool ItemsHaveQuantities();
    // The main navigator's database, on which the checks and the pre-fill run.
    static dao::Database& NavigatorDatabase();
    // The date-change guard: true when the program has to end.
    bool DateChanged();
    // The save's steps; their failures pass to SaveWizard. False: the client's or the contract's
    // number is taken, nothing of the step written.
    bool SaveClient();
    bool SaveContract();
    // The refusals of a number another contract or client has, by the check or the save.
    void RefuseTakenNumber(const QString& number);
    void RefuseTakenClientNumber();
    void SavePositions();
    QString NextContractNumber() const;
    // F2 released in one of the client page's pick fields.
    void ClientPickKey(const char* procedure, int KeyCode, int Shift);

    std::unique_ptr<CJanus> JanusPozycje_;
    int currentStep = 0;
    bool bItemsChecked = false;
    int klientID = 0;
    int modelID = 0;
    int typPrzedmiotuID = 0;
    bool bEdycjaPozycji = false;
    // The earlier contract's items are copied once per wizard.
    bool itemsCopied_ = false;
    QString saveStage;
    // The contract page's number check that found the number free, and the other connections' commit
    // version before it: while that is unchanged, the save need not read the contracts again.
    struct NumberCheck {
        const dao::Database* Db = nullptr;
        quint64 Version = 0;
        QString Number;
    };
    NumberCheck numberFree_;
    bool loaded_ = false;
    const QEvent* lastKey_ = nullptr;
    quint64 lastKeyTime_ = 0;
    int lastKeyType_ = 0;
    bool ended_ = false;
};
