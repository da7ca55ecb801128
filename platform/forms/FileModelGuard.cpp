#include "platform/forms/FileModelGuard.h"

#include "platform/forms/ApplicationFilter.h"
#include "platform/forms/NameOnlyIconProvider.h"

#include <QApplication>
#include <QChildEvent>
#include <QFileSystemModel>
#include <QPointer>

namespace forms {

void FileModelGuard::Install() {
    static QPointer<FileModelGuard> watch;
    InstallOnApplication(watch, [] { return new FileModelGuard; });
}

bool FileModelGuard::eventFilter(QObject* watched, QEvent* event) {
    // A child is announced while it is still being made, so its class is known only later.
    if (event->type() == QEvent::ChildAdded) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child && !child->isWidgetType()) {
            QMetaObject::invokeMethod(
                this,
                [child = QPointer<QObject>(child)] {
                    if (auto* model = qobject_cast<QFileSystemModel*>(child.data());
                        model && model->iconProvider() != NameOnlyIconProvider::Instance())
                        model->setIconProvider(NameOnlyIconProvider::Instance());
                },
                Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace forms
