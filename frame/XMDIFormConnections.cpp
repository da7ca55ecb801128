/*
 * Registers under one name a pair of callbacks: the first disconnects each Data control under the
 * MDI area that owns its connection and records it in a shared list, and the second refreshes the
 * recorded controls.
 */
#include "frame/XMDIForm.h"

#include "frame/ProgramConnections.h"
#include "platform/navigator/Data.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XNavigator.h"

#include <QMdiArea>
#include <QPointer>
#include <exception>
#include <memory>

void XMDIForm::RegisterDataControls() {
    // The list is shared by both callbacks. A control deleted between them leaves a null QPointer,
    // which the check below skips.
    auto closed = std::make_shared<QList<QPointer<navigator::Data>>>();
    ProgramConnections::Register(
        QStringLiteral("XMDIForm.DataControls"),
        [this, closed] {
            for (navigator::Data* data : mdiArea_->findChildren<navigator::Data*>())
                if (data->OwnsConnection()) {
                    data->Disconnect();
                    closed->append(data);
                }
        },
        [closed] {
            // Every control is tried; the first failure goes on afterwards.
            std::exception_ptr first;
            // The list is emptied before any refresh, so a later call never refreshes the same
            // controls twice, even if this one throws.
            const auto controls = std::exchange(*closed, {});
            for (const QPointer<navigator::Data>& data : controls) {
                try {
                    if (data)
                        data->Refresh();
                } catch (...) {
                    if (!first)
                        first = std::current_exception();
                }
            }
            if (first)
                std::rethrow_exception(first);
        },
        this);
}
