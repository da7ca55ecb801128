/*
 * Builds the export dialog in code, placing each control in twips, and drives it through VB-style
 * handlers. The format buttons decide which of Show and Save apply and set the file name's
 * extension. "Eksportuj" checks the choices, the separator and the target file, then calls the
 * text or workbook export with the wait cursor shown. The exports read the grid that ShowFor
 * keeps. Errors in loading and showing are reported through OnErrorReport, and errors of an export
 * are caught in cmdOK_Click.
 */
#include "views/dlgExport.h"

#include "frame/ErrorGuard.h"
#include "frame/ProgramValues.h"
#include "frame/basCommonFiles.h"
#include "platform/dao/DBEngine.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/SystemReason.h"
#include "platform/forms/Twips.h"
#include "platform/forms/Ui.h"
#include "platform/gridex/GridEX.h"
#include "platform/vb/VbText.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

namespace {

// Every control's font is 8.25 points; the dialog is bold, and single controls clear bold for
// themselves.
QFont Font(const char* family, bool bold) {
    QFont font(QString::fromLatin1(family));
    font.setPointSizeF(8.25);
    font.setBold(bold);
    return font;
}

// Coordinates are in twips, converted by forms::TwipsRect.
template <typename W> W* Place(W* widget, const char* name, int left, int top, int width, int height) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(forms::TwipsRect(left, top, width, height));
    return widget;
}

QFrame* Line(QWidget* parent, const char* name, int top) {
    auto* line = Place(new QFrame(parent), name, 210, top, 6000, 30);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QCheckBox* Check(QWidget* parent, const char* name, const char* text, int left, int top, int width) {
    return Place(new QCheckBox(QString::fromUtf8(text), parent), name, left, top, width, 315);
}

// Indices into optTyp; XML, at index 2, has no constant because it is never enabled.
constexpr int TextType = 0;
constexpr int WorkbookType = 1;

} // namespace

dlgExport::dlgExport(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dlgExport"));
    setWindowTitle(QStringLiteral("Eksport danych"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(forms::TwipsToPixels(6345), forms::TwipsToPixels(4530));
    setFont(Font("Arial", true));

    optTyp[0] = Place(new QRadioButton(QStringLiteral("Tekst rozdzielany separatorem"), this), "optTyp(0)", 210, 210, 2925, 375);
    // Holds one character at most; the event filter lets eventFilter check it when the focus
    // leaves.
    txtSep = Place(new QLineEdit(QStringLiteral(";"), this), "txtSep", 3225, 255, 375, 285);
    txtSep->setAlignment(Qt::AlignCenter);
    txtSep->setMaxLength(1);
    txtSep->installEventFilter(this);
    optTyp[1] = Place(new QRadioButton(QStringLiteral("Excel"), this), "optTyp(1)", 210, 563, 840, 375);
    lblExcel = Place(new QLabel(QStringLiteral("Na tym komputerze Excel nie jest dostępny."), this), "lblExcel", 990, 645, 3915, 225);
    lblExcel->setStyleSheet(QStringLiteral("color: rgb(0, 128, 0);"));
    lblExcel->setAlignment(Qt::AlignCenter);
    lblExcel->hide();
    optTyp[2] = Place(new QRadioButton(QStringLiteral("XML"), this), "optTyp(2)", 210, 915, 2190, 375);
    optTyp[2]->setEnabled(false);
    // The text format is checked first, and Form_Load then sets the starting choice.
    optTyp[0]->setChecked(true);
    Line1 = Line(this, "Line1", 1320);

    chkNaglowki = Check(this, "chkNaglowki", "Z nagłówkami kolumn", 255, 1470, 2130);
    chkGrupy = Check(this, "chkGrupy", "Tylko wiersze wszystkich grup (bez danych szczegółówych)", 255, 1875, 5730);
    chkGrupySumy = Check(this, "chkGrupySumy", "Dodaj zawsze wiersz podsumowań dla grupy", 600, 2160, 5370);
    chkGrupySumy->setFont(Font("Arial", false));
    chkGrupySumy->setChecked(true);
    chkGrupySumy->setEnabled(false);
    Line2 = Line(this, "Line2", 2985);

    chkShow = Check(this, "chkShow", "Pokaż wynik", 240, 3120, 2130);
    chkShow->setChecked(true);
    chkSave = Check(this, "chkSave", "Zapisz wynik", 2400, 3120, 2130);
    lblFileOnly = Place(new QLabel(QStringLiteral(" Wybierz nazwę pliku do którego dane zostaną wyeksportowane"), this),
                        "lblFileOnly", 360, 3480, 4830, 240);
    lblFileOnly->setFont(Font("Arial", false));
    txtFileName = Place(new QLineEdit(this), "txtFileName", 360, 3720, 5475, 315);
    txtFileName->setReadOnly(true);
    txtFileName->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 225);"));
    cmdFileName = Place(new QPushButton(QStringLiteral("..."), this), "cmdFileName", 5880, 3720, 285, 285);
    cmdOK = Place(new QPushButton(QStringLiteral("Eksportuj"), this), "cmdOK", 1920, 4080, 1215, 375);
    cmdCancel = Place(new QPushButton(QStringLiteral("Zamknij"), this), "cmdCancel", 3255, 4080, 1215, 375);
    cmdHelp = Place(new QPushButton(QStringLiteral("Pomoc"), this), "cmdHelp", 5160, 120, 1092, 312);
    cmdHelp->setFont(Font("Tahoma", false));

    // Only the text and workbook buttons get a handler; the captured index picks the format in
    // optTyp_Click.
    for (int index = 0; index < 2; ++index)
        connect(optTyp[index], &QRadioButton::clicked, this, [this, index] { optTyp_Click(index); });
    connect(chkGrupy, &QCheckBox::clicked, this, &dlgExport::chkGrupy_Click);
    connect(cmdFileName, &QPushButton::clicked, this, &dlgExport::cmdFileName_Click);
    connect(cmdOK, &QPushButton::clicked, this, &dlgExport::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &dlgExport::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &dlgExport::cmdHelp_Click);

    // Runs last, after every control exists, because it sets their states.
    Form_Load();
}

void dlgExport::ShowFor(gridex::GridEX& g) {
    OnErrorReport("dlgExport.ShowFor", [&] {
        grid_ = &g;
        // Centred on the primary screen's work area; with no screen, the position stays as it was.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        forms::Ui().ExecDialog(*this);
    });
}

void dlgExport::Form_Load() {
    OnErrorReport("dlgExport.FormLoad_Error", [&] {
        // When the workbook format is available it is preselected; otherwise the label is shown,
        // the workbook button is disabled and text is chosen.
        if (!TestExcela()) {
            lblExcel->show();
            optTyp[WorkbookType]->setEnabled(false);
            optTyp[TextType]->setChecked(true);
            optTyp_Click(TextType);
        } else {
            optTyp[WorkbookType]->setChecked(true);
            optTyp_Click(WorkbookType);
        }
        // The default name is set after the format's handler, so it starts as a workbook name in
        // the home folder, stamped with the current date and time to the minute.
        txtFileName->setText(QDir::homePath() + QStringLiteral("/tarv_") +
                             QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm")) +
                             QStringLiteral(".xlsx"));
    });
}

// The workbook is written by the program itself, so the format is always there.
bool dlgExport::TestExcela() { return true; }

bool dlgExport::TextFormat() const { return optTyp[TextType]->isChecked(); }

// Text can only be saved, so Save is checked while Show is cleared and disabled; a workbook starts
// shown and not saved. Both cases then correct the file name's extension.
void dlgExport::optTyp_Click(int index) {
    const bool text = index == TextType;
    txtSep->setEnabled(text);
    chkShow->setChecked(!text);
    chkShow->setEnabled(!text);
    chkSave->setChecked(text);
    SprawdzNazwy();
}

void dlgExport::SprawdzNazwy() {
    const QString extension = TextFormat() ? QStringLiteral(".txt") : QStringLiteral(".xlsx");
    QString name = txtFileName->text();
    // The extension of either format is replaced, whatever its case, so that switching formats
    // never stacks extensions; any other name follows the common rule.
    for (const QLatin1String own : {QLatin1String(".xlsx"), QLatin1String(".xls"), QLatin1String(".txt")})
        if (name.size() > own.size() && name.endsWith(own, Qt::CaseInsensitive)) {
            name.chop(own.size());
            name += extension;
            break;
        }
    txtFileName->setText(basCommon::SetExtension(name, extension));
}

void dlgExport::cmdFileName_Click() {
    forms::FileDialogRequest request;
    // The filter is made of description|pattern pairs; index 1 starts the dialog on the chosen
    // format's own pair.
    request.Filter = (TextFormat() ? QStringLiteral("Pliki tekstowe (*.txt)|*.txt")
                                   : QStringLiteral("Arkusze Excela (*.xlsx)|*.xlsx")) +
                     QStringLiteral("|Wszystkie pliki (*.*)|*.*");
    request.FilterIndex = 1;
    // A cancelled dialog empties the name, so that saving asks for one.
    txtFileName->setText(forms::Ui().SaveFileName(request).value_or(QString()));
    SprawdzNazwy();
}

// The sums option can be edited only while the groups-only option is checked; disabling it does
// not change its checked state.
void dlgExport::chkGrupy_Click() { chkGrupySumy->setEnabled(chkGrupy->isChecked()); }

bool dlgExport::txtSep_Validate() {
    if (!vb::Trim(txtSep->text()).isEmpty())
        return true;
    forms::MsgBox(QStringLiteral("Pole separatora nie może być puste"), forms::vbExclamation);
    txtSep->setFocus();
    return false;
}

bool dlgExport::eventFilter(QObject* watched, QEvent* event) {
    // The separator is checked when the focus leaves it for another control of the dialog;
    // "Eksportuj" checks it itself before it writes anything.
    if (watched == txtSep && event->type() == QEvent::FocusOut) {
        // Window switches, popups and active-window changes are left out, so leaving the program
        // does not raise the message.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        const bool insideDialog = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                                  reason == Qt::MouseFocusReason || reason == Qt::OtherFocusReason;
        // A move to "Eksportuj" is skipped so that a blank separator is reported once, by
        // cmdOK_Click; the check is deferred so that the message box does not open inside the
        // focus change.
        if (insideDialog && QApplication::focusWidget() != cmdOK && vb::Trim(txtSep->text()).isEmpty())
            QTimer::singleShot(0, this, [this] { txtSep_Validate(); });
    }
    return QDialog::eventFilter(watched, event);
}

void dlgExport::cmdOK_Click() {
    try {
        // Each check stops the export with its own message, and nothing is written until all of
        // them pass.
        if (!chkSave->isChecked() && !chkShow->isChecked()) {
            forms::MsgBox(QStringLiteral("Musisz wybrać conajmniej jedną z opcji - Pokaż i/lub Zapisz skoroszyt !"));
            return;
        }
        if (chkSave->isChecked() && txtFileName->text().isEmpty()) {
            forms::MsgBox(QStringLiteral("Podaj nazwę pliku!"));
            return;
        }
        if (TextFormat() && !txtSep_Validate())
            return;
        // Writing over the database's own files, by their names or through a link, would destroy
        // them under the program; the check opens none of them.
        const QString target = txtFileName->text();
        // A text export always writes the named file, while a workbook that is only shown goes to
        // a new temporary file, so only these two cases are checked.
        if ((TextFormat() || chkSave->isChecked()) && dao::DBEngine::HoldsFile(target)) {
            forms::MsgBox(QStringLiteral("Nie można zapisać pliku „%1”: %2.")
                              .arg(QDir::toNativeSeparators(target), forms::OpenDatabaseReason()),
                          forms::vbCritical);
            return;
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The destructor restores the cursor on every way out of the try block, a thrown export
        // included.
        struct RestoreCursor {
            ~RestoreCursor() { QApplication::restoreOverrideCursor(); }
        } restore;
        if (TextFormat())
            ExportDoTekstu();
        else
            ExportDoExcela();
    } catch (...) {
        // The exception is stored in vb::Err() first, so that the report can read its description.
        vb::Err().SetFrom(std::current_exception());
        OnErrorResumeNext([] { basCommon::ReportError(QStringLiteral("dlgExport\r\n") + vb::Err().Description); });
    }
}

void dlgExport::cmdCancel_Click() { close(); }

void dlgExport::cmdHelp_Click() {
    // The synthetic F1 goes through keyPressEvent, so the button and the key open help the same
    // way.
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &f1);
}

void dlgExport::Form_KeyDown(int keyCode, int /*shift*/) {
    if (keyCode == forms::vbKeyF1)
        MainModule::ShowHelp();
}

void dlgExport::keyPressEvent(QKeyEvent* event) {
    // Passed on to QDialog afterwards, so that its own keys, such as Escape, still work.
    Form_KeyDown(forms::VbKeyCode(event->key()), forms::VbShift(event->modifiers()));
    QDialog::keyPressEvent(event);
}
