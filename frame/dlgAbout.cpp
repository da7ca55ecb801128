/*
 * Builds the fixed-size About dialog in code and places each widget by twips converted to pixels.
 * Form_Load then shows the version text, the database path from MainModule::strDBPath and a
 * remarks note whose e-mail address is read from the installation settings file. The OK button
 * closes the dialog with accept.
 */
#include "frame/dlgAbout.h"

#include "frame/InstallationSettings.h"
#include "frame/ProgramValues.h"
#include "platform/registry/PrivateProfile.h"
#include "platform/forms/Twips.h"
#include "resources/AppIcons.h"

#include <QFrame>
#include <QLabel>
#include <QTextCursor>
#include <QTextEdit>
#include <QPushButton>

namespace {

QFont Font(const char* family, double points, bool bold) {
    QFont font(QString::fromLatin1(family));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// A label sized to its text and centred on the given horizontal middle.
void CentreOn(QLabel* label, int middleX, int top) {
    label->adjustSize();
    // The halving is integer: a 201-pixel label centred on 250 starts at 150.
    label->move(middleX - label->width() / 2, top);
}

} // namespace

dlgAbout::dlgAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dlgAbout"));
    setWindowTitle(QStringLiteral("O programie ..."));
    setWindowIcon(resources::ProgramIcon());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(forms::TwipsToPixels(7530), forms::TwipsToPixels(4500));

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setGeometry(forms::TwipsRect(60, 0, 7410, 4005));

    auto* picture = new QLabel(frame);
    picture->setPixmap(resources::ProgramIcon().pixmap(32, 32));
    picture->setGeometry(forms::TwipsRect(465, 285, 480, 480));

    auto* name = new QLabel(QStringLiteral("Velmora"), frame);
    name->setObjectName(QStringLiteral("lblName"));
    name->setFont(Font("Arial", 15.75, true));
    name->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128);"));
    name->setAlignment(Qt::AlignCenter);
    name->setGeometry(forms::TwipsRect(1095, 345, 5520, 390));

    lblVersion = new QLabel(frame);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setFont(Font("Tahoma", 8.25, true));
    lblBD = new QLabel(frame);
    lblBD->setObjectName(QStringLiteral("lblBD"));
    lblBD->setFont(Font("Tahoma", 8.25, true));

    Text1 = new QTextEdit(frame);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setAcceptRichText(false);
    Text1->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 221);"));
    Text1->setGeometry(forms::TwipsRect(728, 1200, 6075, 2415));
    // The text box stays hidden until Form_Load has filled it and aligned it.
    Text1->hide();

    lblPlatform = new QLabel(QStringLiteral("Windows XP/Vista/7/8/10"), frame);
    lblPlatform->setObjectName(QStringLiteral("lblPlatform"));
    lblPlatform->setFont(Font("Tahoma", 8.25, true));
    lblPlatform->setAlignment(Qt::AlignRight);
    lblPlatform->adjustSize();
    // The label is right-aligned by hand: once adjustSize has fitted it to its text, its right
    // edge is put at 7015 twips.
    lblPlatform->move(forms::TwipsToPixels(5115 + 1900) - lblPlatform->width(), forms::TwipsToPixels(3705));

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(forms::TwipsRect(6150, 4095, 1305, 375));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &dlgAbout::cmdOK_Click);

    // Form_Load runs inside the constructor, after every widget it uses has been created, so the
    // texts are set before the dialog is first shown.
    Form_Load();
}

void dlgAbout::Form_Load() {
    // This is half of the frame's 7410-twip width, because the labels are children of the frame
    // and are centred within it.
    const int middle = forms::TwipsToPixels(7410 / 2);
    lblVersion->setText(MainModule::VersionTextWithRevision(MainModule::App));
    CentreOn(lblVersion, middle, forms::TwipsToPixels(720));
    lblBD->setText(QStringLiteral("Używana baza danych: ") + MainModule::strDBPath);
    CentreOn(lblBD, middle, forms::TwipsToPixels(960));

    Text1->setPlainText(RemarksNote(RemarksEmail()));
    // setAlignment acts on the selected paragraphs, so the whole text is selected first; moving
    // the cursor to the start then clears the selection.
    Text1->selectAll();
    Text1->setAlignment(Qt::AlignHCenter);
    Text1->moveCursor(QTextCursor::Start);
    Text1->show();
}

void dlgAbout::cmdOK_Click() { accept(); }

QString dlgAbout::RemarksNote(const QString& email) {
    // Without an address the note is just the blank lines and the greeting.
    const QString greeting = QStringLiteral("\n\nSzanowni Państwo,\n\n");
    // A sentence ending in a bare colon would point nowhere.
    if (email.trimmed().isEmpty())
        return greeting;
    return greeting + QStringLiteral("Uwagi prosimy przekazywać na adres poczty elektronicznej:\n") + email +
           QStringLiteral("\n");
}

QString dlgAbout::RemarksEmail() {
    // value_or turns a missing value into empty text, so RemarksNote leaves out the address
    // sentence.
    return registry::ReadProfileValue(InstallationSettings::FilePath(), QStringLiteral("Installation"),
                                      QStringLiteral("RemarksEmail"))
        .value_or(QString());
}
