/*
 * Wraps every event delivered on the interface thread in a catch-all. A failure is stored as the
 * current error and then reported under a name that EscapedFrom builds from the receiver's window,
 * the receiver and the event type. The event then counts as unhandled.
 */
#include "frame/ProgramApplication.h"

#include "frame/basCommonErrors.h"
#include "platform/vb/ErrObject.h"

#include <QEvent>
#include <QMetaEnum>
#include <QPointer>
#include <QThread>
#include <QWidget>

namespace {

QString NameOf(const QObject* object) {
    // An unnamed object goes by its class, so an unnamed QPushButton is named "QPushButton".
    return object->objectName().isEmpty() ? QString::fromLatin1(object->metaObject()->className())
                                          : object->objectName();
}

QString EventSuffix(int eventType) {
    const char* event = QMetaEnum::fromType<QEvent::Type>().valueToKey(eventType);
    // A type that has no name in QEvent::Type, such as a registered custom type, gives its number
    // after the underscore.
    return QLatin1Char('_') + (event ? QString::fromLatin1(event) : QString::number(eventType));
}

} // namespace

ProgramApplication::ProgramApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool ProgramApplication::notify(QObject* receiver, QEvent* event) {
    // Other threads (the file dialogs' own) have no message boxes to report through.
    if (QThread::currentThread() != thread())
        return QApplication::notify(receiver, event);
    // These are taken before delivery because the handler may delete the receiver; after that only
    // the saved class name and type can be used.
    const QPointer<QObject> reached = receiver;
    const char* kind = receiver->metaObject()->className();
    const int type = event->type();
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        vb::Err().SetFrom(std::current_exception());
    }
    try {
        // A receiver its own handler deleted is named by its class.
        basCommon::ReportError(reached ? EscapedFrom(reached, type) : QString::fromLatin1(kind) + EventSuffix(type));
    } catch (...) {
        // The report itself failed: nothing more can be shown.
    }
    // False: the failed event counts as not handled.
    return false;
}

QString ProgramApplication::EscapedFrom(const QObject* receiver, int eventType) {
    const QObject* holder = receiver;
    // A receiver that is not a widget, such as a timer owned by a form, is named under the window
    // of its nearest widget ancestor.
    while (holder && !holder->isWidgetType())
        holder = holder->parent();
    const QWidget* window = holder ? static_cast<const QWidget*>(holder)->window() : nullptr;
    // The window itself is named "Form", so a failure in a Close event of window dlgItem gives
    // "dlgItem.Form_Close".
    const QString control = receiver == window ? QStringLiteral("Form") : NameOf(receiver);
    // With no widget ancestor there is no window prefix, so an unnamed timer gives just
    // "QTimer_Timer".
    return (window ? NameOf(window) + QLatin1Char('.') : QString()) + control + EventSuffix(eventType);
}
