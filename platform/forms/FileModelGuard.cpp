#include "platform/forms/FileModelGuard.h"

#include "platform/forms/ApplicationFilter.h"
#include "platform/forms/DatabaseFileGuard.h"
#include "platform/forms/NameOnlyIconProvider.h"

#include <QApplication>
#include <QChildEvent>
#include <QFileDialog>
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
                    auto* model = qobject_cast<QFileSystemModel*>(child.data());
                    if (!model)
                        return;
                    if (model->iconProvider() != NameOnlyIconProvider::Instance())
                        model->setIconProvider(NameOnlyIconProvider::Instance());
                    // Qt's own file dialogs (its print dialogs open them) offer to delete and rename too.
                    if (auto* dialog = qobject_cast<QFileDialog*>(model->parent()))
                        DatabaseFileGuard::Attach(*dialog);
                },
                Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace forms
