#include "platform/forms/MessageBoxTitles.h"

#include "platform/forms/ApplicationFilter.h"
#include "platform/forms/TitleBarWidth.h"

#include <QEvent>
#include <QMessageBox>
#include <QPointer>

namespace forms {

void MessageBoxTitles::Install() {
    static QPointer<MessageBoxTitles> filter;
    InstallOnApplication(filter, [] { return new MessageBoxTitles; });
}

bool MessageBoxTitles::eventFilter(QObject* watched, QEvent* event) {
    // Before the box's own handling of its showing, where it sizes itself by its layout.
    if (event->type() == QEvent::Show)
        if (auto* box = qobject_cast<QMessageBox*>(watched))
            KeepTitleWhole(*box);
    return QObject::eventFilter(watched, event);
}

} // namespace forms
