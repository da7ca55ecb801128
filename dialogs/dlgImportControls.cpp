/*
 * Builds the import dialog as a fixed-size window laid out in twips. It holds a title, a read-only
 * help text listing the expected columns, the path box with its chooser button, the header
 * checkbox with the read button, the grid and a bottom row of action buttons. The grid gets one
 * read-only text column per key in ColumnKeys, each bound to the data field of the same name, so
 * the rows ReadLine fills under those names appear in it. Every button's click is connected to its
 * handler, and the confirm and cancel buttons start hidden.
 */
#include "dialogs/dlgImport.h"

#include "platform/forms/Twips.h"
#include "platform/gridex/GridEX.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using forms::TwipsRect;

namespace {

// Help text for the read-only box, decoded as UTF-8 and joined with line breaks in BuildControls;
// the columns are listed in the order ReadLine takes the fields.
const char* const HelpLines[] = {
    "Ta funkcja pozwala zaimportować przedmioty z pliku tekstowego w formacie CSV (oddzielany średnikami). ",
    "Plik taki można łatwo uzyskać zapisując plik Excela.",
    "Plik musi zawierać KOLEJNO następujące kolumny:",
    "- typ np. opona zimowa/opona letnia",
    "- rozmiar: 135/70R13",
    "- producent: Dębica",
    "- model: Navigator",
    "- typ samochodu: osobowy",
    "- uwagi: ...",
};

// Each key is both the grid column's key and its bound data field; the names must match those
// ReadLine passes to UnboundAddField, including the status column it fills for every line.
const char* const ColumnKeys[] = {"typ", "rozmiar", "producent", "model", "samochod_model", "uwagi", "status"};

// Tooltips reused by several buttons below.
const QString SelectTip = QStringLiteral("Wybiera wiersz z listy (F12)");
const QString CancelTip = QStringLiteral("Anulacja (esc)");

// Creates a child push button with its object name, caption, tooltip and pixel geometry; the
// parent widget owns and deletes it.
QPushButton* Button(QWidget* parent, const char* name, const QString& caption, const QString& tip, QRect place) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(tip);
    button->setGeometry(place);
    return button;
}

} // namespace

void dlgImport::BuildControls() {
    // Only the size of this rectangle is used: the dialog is fixed at 9060 x 7440 twips, so the
    // absolute positions below never need to move.
    setFixedSize(TwipsRect(0, 0, 9060, 7440).size());

    auto* lblTytul = new QLabel(QStringLiteral("Import typów pozycji"), this);
    lblTytul->setObjectName(QStringLiteral("lblTytul"));
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPointSizeF(14.25);
    titleFont.setBold(true);
    lblTytul->setFont(titleFont);
    // The title is drawn in the palette's highlight colour rather than the normal text colour.
    lblTytul->setForegroundRole(QPalette::Highlight);
    lblTytul->setGeometry(TwipsRect(120, 120, 8700, 375));

    auto* Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    QStringList help;
    for (const char* line : HelpLines)
        help << QString::fromUtf8(line);
    Text1->setPlainText(help.join(u'\n'));
    Text1->setReadOnly(true);
    Text1->setGeometry(TwipsRect(120, 600, 8700, 1740));

    txtFile_ = new QLineEdit(this);
    txtFile_->setObjectName(QStringLiteral("txtFile"));
    // The path can't be typed in, so only code can set it.
    txtFile_->setReadOnly(true);
    txtFile_->setGeometry(TwipsRect(120, 2490, 7200, 315));
    auto* cmdFile = Button(this, "cmdFile", QStringLiteral("Wskaż"), SelectTip, TwipsRect(7440, 2460, 1380, 375));

    chkNaglowek_ = new QCheckBox(QStringLiteral("W pierwszym wierszu plik zawiera nagłówki"), this);
    chkNaglowek_->setObjectName(QStringLiteral("chkNaglowek"));
    chkNaglowek_->setGeometry(TwipsRect(120, 2940, 6000, 285));
    auto* cmdPobierz = Button(this, "cmdPobierz", QStringLiteral("Pobierz"), SelectTip, TwipsRect(7440, 2910, 1380, 375));

    jgImport_ = new gridex::GridEX(this);
    jgImport_->setObjectName(QStringLiteral("jgImport"));
    jgImport_->setGeometry(TwipsRect(120, 3420, 8700, 3300));
    jgImport_->SetGroupByBoxVisible(false);
    // Rows can't be edited in the grid, and each column is also added with jgexEditNone.
    jgImport_->SetAllowEdit(false);
    for (const char* key : ColumnKeys) {
        const QString k = QString::fromLatin1(key);
        jgImport_->Columns().Add(k, gridex::jgexText, gridex::jgexEditNone, k).SetDataField(k);
    }

    // Common top, in twips, of the bottom button row.
    const int bottom = 6870;
    auto* cmdSave =
        Button(this, "cmdSave", QStringLiteral("Zapisz do bazy danych"), QString(), TwipsRect(120, bottom, 2280, 375));
    cmdZatwierdz_ = Button(this, "cmdZatwierdz", QStringLiteral("Zatwierdź"), SelectTip, TwipsRect(2520, bottom, 1380, 375));
    cmdAnuluj_ = Button(this, "cmdAnuluj", QStringLiteral("Anuluj"), CancelTip, TwipsRect(4020, bottom, 1380, 375));
    cmdUsun_ = Button(this, "cmdUsun", QStringLiteral("Usuń nieużywane"), QString(), TwipsRect(5520, bottom, 1800, 375));
    auto* cmdExit = Button(this, "cmdExit", QStringLiteral("Wyjście"), CancelTip, TwipsRect(7440, bottom, 1380, 375));
    // Confirm and cancel belong to the pending state, in which a write waits to be confirmed or
    // withdrawn; in the idle state they stay hidden.
    cmdZatwierdz_->hide();
    cmdAnuluj_->hide();

    connect(cmdFile, &QPushButton::clicked, this, &dlgImport::cmdFile_Click);
    connect(cmdPobierz, &QPushButton::clicked, this, &dlgImport::cmdPobierz_Click);
    connect(cmdSave, &QPushButton::clicked, this, &dlgImport::cmdSave_Click);
    connect(cmdZatwierdz_, &QPushButton::clicked, this, &dlgImport::cmdZatwierdz_Click);
    connect(cmdAnuluj_, &QPushButton::clicked, this, &dlgImport::cmdAnuluj_Click);
    connect(cmdUsun_, &QPushButton::clicked, this, &dlgImport::cmdUsun_Click);
    connect(cmdExit, &QPushButton::clicked, this, &dlgImport::cmdExit_Click);
}
