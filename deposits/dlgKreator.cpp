// The intake wizard: its window, the program's instance, the message of missing data and the keys.
#include "deposits/dlgKreator.h"

#include "frame/ErrorGuard.h"
#include "frame/ProgramValues.h"
#include "frame/modActions.h"
#include "grid/CJanus.h"
#include "platform/navigator/DBCombo.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/KeyPresses.h"
#include "platform/forms/Twips.h"
#include "platform/forms/Ui.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Not owned by a static object: a wizard left at the program's end is not destroyed after the
// application object.
QPointer<dlgKreator>& TheInstance() {
    static QPointer<dlgKreator> instance;
    return instance;
}

} // namespace

dlgKreator::dlgKreator(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dlgKreator"));
    // No close box and no minimize or maximize button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(forms::TwipsToPixels(9915), forms::TwipsToPixels(8415));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    setFont(font);
    setWindowTitle(QStringLiteral("Kreator"));
    BuildFrame();
    BuildClientPage();
    BuildItemsPage();
    BuildContractPage();
    ConnectClientPage();
    ConnectItemsPage();
    ConnectContractPage();
    qApp->installEventFilter(this);
    forms::KeyPresses::Watch();
}

dlgKreator::~dlgKreator() = default;

void dlgKreator::ShowWizard() {
    // The wizard stores a new contract: it opens only with the right to (the rights gate).
    if (!modActions::MayChange(nullptr, modActions::Change::Edit))
        return;
    if (!loaded_) {
        loaded_ = true;
        Form_Load();
    }
    if (ended_)
        return;
    if (!OnErrorResumeNext([&] { forms::Ui().ExecDialog(*this); })) {
        forms::MsgBox(QStringLiteral("dlgKreator.ShowWizard"));
        hide();
    }
}

dlgKreator& dlgKreator::Instance() {
    QPointer<dlgKreator>& instance = TheInstance();
    if (!instance)
        instance = new dlgKreator;
    return *instance;
}

dlgKreator* dlgKreator::Existing() { return TheInstance(); }

void dlgKreator::DropInstance() {
    QPointer<dlgKreator>& instance = TheInstance();
    delete instance.data();
    instance = nullptr;
}

void dlgKreator::IncompleteData(const QString& Prompt) {
    OnErrorReport("dlgKreator.IncompleteData", [&] {
        QApplication::beep();
        forms::MsgBox(Prompt, forms::vbInformation);
    });
}

void dlgKreator::Form_KeyDown(int KeyCode, int /*Shift*/) {
    OnErrorReport("dlgKreator.Form_KeyDown", [&] {
        if (KeyCode == forms::vbKeyF1)
            MainModule::ShowHelp();
    });
}

void dlgKreator::Form_KeyUp(int KeyCode, int Shift) {
    OnErrorReport("dlgKreator.Form_KeyUp", [&] {
        if (Shift != 0)
            return;
        if (KeyCode == forms::vbKeyF3)
            cmdNumer_Click();
        else if (KeyCode == forms::vbKeyF4)
            cmdNav_Click(1);
        else if (KeyCode == forms::vbKeyF12 && cmdNav[4]->isEnabled())
            cmdNav_Click(4);
    });
}

// Esc presses "&Anuluj", the window's cancel button.
void dlgKreator::reject() {
    if (cmdNav[1]->isEnabled())
        cmdNav_Click(1);
}

bool dlgKreator::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && watched->isWidgetType() && isVisible()) {
        auto* widget = static_cast<QWidget*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        // Each key once, at the control that has it first: a key passed on to the parents is the same event.
        const bool seen = key == lastKey_ && key->timestamp() == lastKeyTime_ && type == lastKeyType_;
        if (!seen && (widget == this || isAncestorOf(widget))) {
            lastKey_ = key;
            lastKeyTime_ = key->timestamp();
            lastKeyType_ = type;
            const forms::VbKey vb =
                type == QEvent::KeyPress ? forms::VbKeyFromEvent(*key) : forms::KeyPresses::KeyUp(*key, this);
            if (type == QEvent::KeyPress) {
                Form_KeyDown(vb.KeyCode, vb.Shift);
                // F4 is "&Anuluj" on its release: the window takes its press, so a combo box with
                // the focus does not open its list.
                if (vb.KeyCode == forms::vbKeyF4 && vb.Shift == 0)
                    return true;
            } else if (!key->isAutoRepeat()) {
                Form_KeyUp(vb.KeyCode, vb.Shift);
                // Then the control's own key-up handler.
                const QObject* control = watched;
                if (control == txtKlient)
                    txtKlient_KeyUp(vb.KeyCode, vb.Shift);
                else if (control == txtNIP)
                    txtNIP_KeyUp(vb.KeyCode, vb.Shift);
                else if (control == optKlient[0] || control == optKlient[1])
                    optKlient_KeyUp(control == optKlient[0] ? 0 : 1, vb.KeyCode, vb.Shift);
                else if (control == txtPrzedmiot)
                    txtPrzedmiot_KeyUp(vb.KeyCode, vb.Shift);
                else if (control == dbModel)
                    dbModel_KeyUp(vb.KeyCode, vb.Shift);
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
