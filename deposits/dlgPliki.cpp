/*
 * Lists, adds, deletes and opens the file links stored in table PLIKI for the merwastID the caller
 * sets. ShowModal runs Form_Load before the dialog executes. Form_Load creates the CJanus helper
 * over the grid and the hidden xfrmNull and disables the three action buttons when merwastID is
 * not positive. Every change ends in OdswiezGrida, which empties the grid's unbound rows and
 * rebuilds them from a snapshot query. Adding and deleting first pass modActions::MayChange for
 * editing; adding also asks ContractStored, when set, through StillStored. Opening hands the
 * platform's document opener only an existing absolute regular file.
 */
#include "deposits/dlgPliki.h"

#include "frame/ErrorGuard.h"
#include "frame/ProgramValues.h"
#include "frame/basCommonSql.h"
#include "frame/modActions.h"
#include "grid/CJanus.h"
#include "platform/forms/Twips.h"
#include "platform/forms/Ui.h"
#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXConstants.h"
#include "platform/navigator/XForm.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <cmath>

namespace {

// Limits that Fits applies before the INSERT: 50 characters for opis and 255 for sciezka.
constexpr int OpisLength = 50;
constexpr int SciezkaLength = 255;

// Every bottom-row button shares top 3960, width 1215 and height 375 twips, so only the left edge
// differs. For example, cmdOpen spans 60 to 1275 and cmdAdd starts at 1395, which leaves a
// 120-twip gap; the same gap separates cmdAdd from cmdDelete.
QPushButton* Button(QWidget* parent, const char* name, const QString& caption, int left) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(forms::TwipsToPixels(left), forms::TwipsToPixels(3960), forms::TwipsToPixels(1215),
                        forms::TwipsToPixels(375));
    return button;
}

} // namespace

dlgPliki::dlgPliki(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dlgPliki"));
    setWindowTitle(QStringLiteral("Pliki merwastu"));
    resize(forms::TwipsToPixels(7560), forms::TwipsToPixels(4500));
    // Form_Load is not run here but by ShowModal, so merwastID, merwastNr and ContractStored set
    // after construction are the values it reads.
    BuildControls();
}

dlgPliki::~dlgPliki() = default;

void dlgPliki::BuildControls() {
    using namespace gridex;
    jgPliki = new GridEX(this);
    jgPliki->setObjectName(QStringLiteral("jgPliki"));
    jgPliki->setGeometry(forms::TwipsToPixels(60), forms::TwipsToPixels(60), forms::TwipsToPixels(7440),
                         forms::TwipsToPixels(3780));
    // The hidden plik_id column keeps each row's id, which cmdDelete_Click reads through
    // Janus_->Value.
    jgPliki->Columns().Add(QStringLiteral("plik_id"), jgexText, jgexEditNone, QStringLiteral("plik_id")).SetVisible(false);
    jgPliki->Columns().Add(QStringLiteral("opis"), jgexText, jgexEditNone, QStringLiteral("opis")).SetWidth(160);
    jgPliki->Columns().Add(QStringLiteral("ścieżka"), jgexText, jgexEditNone, QStringLiteral("sciezka")).SetWidth(320);
    jgPliki->SetRowHeaders(true);
    jgPliki->SetGroupByBoxVisible(false);

    // xfrmNull is never shown. It is handed to Janus_->Init and otherwise only gets merwastNr as
    // its caption.
    xfrmNull = new navigator::XForm(this);
    xfrmNull->setObjectName(QStringLiteral("xfrmNull"));
    xfrmNull->hide();

    cmdOpen = Button(this, "cmdOpen", QStringLiteral("Otwórz"), 60);
    cmdAdd = Button(this, "cmdAdd", QStringLiteral("Dodaj"), 1395);
    cmdDelete = Button(this, "cmdDelete", QStringLiteral("Usuń"), 2730);
    cmdExit = Button(this, "cmdExit", QStringLiteral("Zamknij"), 6285);
    connect(cmdOpen, &QPushButton::clicked, this, &dlgPliki::cmdOpen_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &dlgPliki::cmdAdd_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &dlgPliki::cmdDelete_Click);
    connect(cmdExit, &QPushButton::clicked, this, &dlgPliki::cmdExit_Click);
}

void dlgPliki::ShowModal() {
    // The grid is filled before ExecDialog, which returns only once the dialog has closed.
    Form_Load();
    OnErrorReport("dlgPliki.ShowModal", [&] { forms::Ui().ExecDialog(*this); });
}

void dlgPliki::Form_Load() {
    OnErrorReport("dlgPliki.Form_Load", [&] {
        // A fresh CJanus replaces any earlier one, which unique_ptr destroys. OdswiezGrida and
        // every handler need Janus_, so Form_Load must run first.
        Janus_ = std::make_unique<CJanus>();
        Janus_->Init(jgPliki, xfrmNull, QString(), false, true, nullptr, nullptr, -1, false, QString(), false,
                     QString());
        // A zero or negative merwastID leaves only Zamknij usable, yet the grid is still refreshed
        // by the query for that id.
        if (merwastID <= 0) {
            forms::MsgBox(QStringLiteral("Nie określono merwastu!"), forms::vbCritical | forms::vbOKOnly);
            cmdAdd->setEnabled(false);
            cmdDelete->setEnabled(false);
            cmdOpen->setEnabled(false);
        } else {
            xfrmNull->SetCaption(merwastNr);
        }
        OdswiezGrida();
    });
}

void dlgPliki::OdswiezGrida() {
    OnErrorReport("dlgPliki.OdswiezGrida", [&] {
        // Old rows are removed first, so repeated refreshes never duplicate rows.
        Janus_->UnboundRowsRemove();
        const dao::RecordsetPtr rs = MainModule::dbMain->OpenRecordset(
            QStringLiteral("SELECT * FROM PLIKI WHERE merwast_id = ") + QString::number(merwastID), dao::dbOpenSnapshot);
        // Counts inserted rows for UnboundRefresh; three records in PLIKI give 3, and an empty
        // result gives 0.
        int count = 0;
        while (!rs->EOF_()) {
            CRow row;
            Janus_->UnboundAddField(row, rs->Fields(QStringLiteral("plik_id")).Value(), QStringLiteral("plik_id"));
            Janus_->UnboundAddField(row, rs->Fields(QStringLiteral("opis")).Value(), QStringLiteral("opis"));
            Janus_->UnboundAddField(row, rs->Fields(QStringLiteral("sciezka")).Value(), QStringLiteral("sciezka"));
            Janus_->UnboundInsertRow(row, false);
            ++count;
            rs->MoveNext();
        }
        rs->Close();
        Janus_->UnboundRefresh(count);
    });
}

// The boundary value passes: exactly 50 characters fit, while 51 show the refusal and return
// false. The length is QString::size, counted in UTF-16 code units.
bool dlgPliki::Fits(const QString& value, int length, const QString& refusal) {
    if (value.size() <= length)
        return true;
    forms::MsgBox(refusal, forms::vbExclamation | forms::vbOKOnly);
    return false;
}

void dlgPliki::cmdAdd_Click() {
    // Links are the contract's data: changed only with the right to edit it (the rights gate).
    if (!modActions::MayChange(this, modActions::Change::Edit))
        return;
    // StillStored runs before the file dialog opens, so the user is not asked for a file that
    // could not be linked. When it fails, the dialog is already closed.
    OnErrorReport("dlgPliki.cmdAdd_Click", [&] {
        // A link to a contract another workstation deleted could not be stored: said before a file is chosen.
        if (!StillStored())
            return;
        forms::FileDialogRequest request;
        const std::optional<QString> chosen = forms::Ui().OpenFileName(request);
        // A cancelled pick yields an empty path. That skips the insert, but the grid is still
        // refreshed.
        const QString path = chosen.value_or(QString());
        if (!path.isEmpty() &&
            Fits(path, SciezkaLength, QStringLiteral("Ścieżka pliku może mieć najwyżej 255 znaków."))) {
            // An over-long description would not be stored as typed: refused, never cut, and the box
            // stays open with it for correction.
            const QString opis = forms::InputBox(QStringLiteral("Podaj opis dodawanego pliku."), QString(), QString(),
                                                 [](const QString& text) {
                                                     return Fits(text, OpisLength,
                                                                 QStringLiteral("Opis pliku może mieć najwyżej 50 znaków."));
                                                 });
            // opis and path are bound as parameters in order; merwastID is written into the
            // statement as a number, and plik_id is not given.
            MainModule::dbMain->Execute(QStringLiteral("INSERT INTO PLIKI (merwast_id, opis, sciezka) VALUES (") +
                                            QString::number(merwastID) + QStringLiteral(", ?, ?)"),
                                        QVariantList{opis, path}, 0);
            // The statement skips a row whose contract went while the file was chosen.
            if (MainModule::dbMain->RecordsAffected() == 0 && !StillStored())
                return;
        }
        // Reached after an insert and after a cancelled or refused path; it is skipped only when
        // StillStored has closed the dialog.
        OdswiezGrida();
    });
}

bool dlgPliki::StillStored() {
    // With no ContractStored set, the check always passes.
    const bool stored = !ContractStored || ContractStored();
    if (!stored)
        close();
    return stored;
}

void dlgPliki::cmdDelete_Click() {
    if (!modActions::MayChange(this, modActions::Change::Edit))
        return;
    OnErrorReport("dlgPliki.cmdDelete_Click", [&] {
        QString idText;
        QString opis;
        // Errors while reading the current row are swallowed, leaving idText and opis empty.
        OnErrorResumeNext([&] {
            if (jgPliki->Row() <= 0)
                return;
            idText = Janus_->Value(QStringLiteral("plik_id")).toString();
            opis = Janus_->Value(QStringLiteral("opis")).toString();
        });
        // The text is parsed and rounded by llround, so "12" gives id 12. An id of 0 ends the
        // handler without asking.
        const auto id = static_cast<qint64>(std::llround(basCommon::ParseNumber(idText)));
        if (id == 0)
            return;
        // Any answer other than Yes leaves the link in place.
        if (forms::MsgBox(QStringLiteral("Czy jesteś pewien, że chcesz usunąć powiązanie z plikiem: ") + opis,
                          forms::vbYesNo | forms::vbQuestion) != forms::vbYes)
            return;
        // Only the PLIKI row is deleted; the file named by sciezka is not touched.
        MainModule::dbMain->Execute(QStringLiteral("DELETE FROM PLIKI WHERE plik_id = ") + QString::number(id));
        OdswiezGrida();
    });
}

// The file is handed to the desktop's opener only when it is a regular file: never a folder or
// anything else the stored text might name, and always by its absolute path.
void dlgPliki::cmdOpen_Click() {
    OnErrorReport("dlgPliki.cmdOpen_Click", [&] {
        if (jgPliki->Row() <= 0)
            return;
        const QString sciezka = Janus_->Value(QStringLiteral("sciezka")).toString();
        if (sciezka.isEmpty())
            return;
        const QFileInfo file(sciezka);
        // A relative stored path is refused even if it names a file relative to the working
        // directory.
        if (!file.isAbsolute() || !file.isFile()) {
            forms::MsgBox(QStringLiteral("Nie znalazłem pliku o podanej ścieżce!"), forms::vbCritical);
            return;
        }
        const QString path = file.absoluteFilePath();
        // Nothing else shows that no program takes the file; the opener may tell it only later.
        const auto tell = [path] {
            OnErrorReport("dlgPliki.cmdOpen_Click", [&] {
                forms::MsgBox(QStringLiteral("Nie można otworzyć pliku %1: nie znaleziono programu, który może go otworzyć.")
                                  .arg(QDir::toNativeSeparators(path)),
                              forms::vbExclamation);
            });
        };
        // A false result from OpenDocument reports the failure at once. Otherwise the opener may
        // call tell later, or not at all.
        if (!forms::Ui().OpenDocument(path, tell))
            tell();
    });
}

void dlgPliki::cmdExit_Click() { close(); }
