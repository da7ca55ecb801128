#include "deposits/dlgKreator.h"

#include "frame/ErrorGuard.h"
#include "platform/forms/Ui.h"

#include <QPointer>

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
    setWindowTitle(QStringLiteral("Krok 1 - Klient"));
}

dlgKreator::~dlgKreator() = default;

void dlgKreator::ShowWizard() {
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
