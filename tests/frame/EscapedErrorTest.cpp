// A failure no handler caught reaches the application's last guard over events: it is reported as an
// unexpected error, and the program goes on.
#include "frame/ProgramApplication.h"
#include "platform/forms/Ui.h"
#include "platform/vb/VbError.h"
#include "support/Mouse.h"
#include "support/ScriptedUiSeam.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QString Box(const QString& where, const QString& third) {
    return QStringLiteral("Wystąpił nieoczekiwany błąd w module : ") + where + QStringLiteral("\r\n\r\n") + third +
           QStringLiteral("\r\nZgłoś błąd administratorowi systemu, a jeśli będzie się powtarzał prosimy o "
                          "zgłoszenie jego wystąpienia u producenta.");
}

// A window whose button's handler fails without a guard of its own, and a box typed into.
class UnguardedWindow : public QWidget {
public:
    UnguardedWindow() {
        setObjectName(QStringLiteral("frmProba"));
        button = new QPushButton(QStringLiteral("Zapisz"), this);
        button->setObjectName(QStringLiteral("cmdZapisz"));
        box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtNazwa"));
        box->move(0, 40);
        QObject::connect(button, &QPushButton::clicked, this,
                         [] { throw vb::VbError(13, QStringLiteral("frmProba")); });
    }
    QPushButton* button;
    QLineEdit* box;
};

} // namespace

// Two clicks in the application's own loop, each failing: each is reported with where it came from,
// and the loop goes on (a timer after them still runs, the typed text stays).
TEST(EscapedError, AFailureNoHandlerCaughtIsReportedAndTheProgramGoesOn) {
    ScopedScriptedUi ui;
    UnguardedWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.box->setText(QStringLiteral("wpisane"));
    bool after = false;
    QTimer::singleShot(0, [&] {
        for (int click = 0; click < 2; ++click) {
            testsupport::mouse::Down(window.button, window.button->rect().center());
            testsupport::mouse::Up(window.button, window.button->rect().center());
        }
        QTimer::singleShot(0, [&] {
            after = true;
            QCoreApplication::exit(0);
        });
    });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_TRUE(after);
    const QString report = Box(QStringLiteral("frmProba.cmdZapisz_MouseButtonRelease"),
                               QStringLiteral("Opis błędu : 13, Niezgodność typów"));
    EXPECT_EQ(ui->Texts().join(u'|').toStdString(), QStringList({report, report}).join(u'|').toStdString());
    EXPECT_EQ(ui->Messages.value(0).Icon(), forms::vbCritical);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.box->text(), QStringLiteral("wpisane"));
}

TEST(EscapedError, IsNamedByTheWindowTheControlAndTheEvent) {
    QWidget window;
    window.setObjectName(QStringLiteral("dlgItem"));
    auto* unnamed = new QWidget(&window);
    auto* timer = new QTimer(unnamed);
    QObject alone;
    EXPECT_EQ(ProgramApplication::EscapedFrom(&window, QEvent::Close), QStringLiteral("dlgItem.Form_Close"));
    EXPECT_EQ(ProgramApplication::EscapedFrom(unnamed, QEvent::KeyRelease), QStringLiteral("dlgItem.QWidget_KeyRelease"));
    EXPECT_EQ(ProgramApplication::EscapedFrom(timer, QEvent::Timer), QStringLiteral("dlgItem.QTimer_Timer"));
    EXPECT_EQ(ProgramApplication::EscapedFrom(&alone, QEvent::MetaCall), QStringLiteral("QObject_MetaCall"));
}
