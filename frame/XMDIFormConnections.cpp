#include "frame/XMDIForm.h"

#include "frame/ProgramConnections.h"
#include "platform/navigator/Data.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XNavigator.h"

#include <QMdiArea>
#include <QPointer>
#include <memory>

void XMDIForm::RegisterDataControls() {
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
            const auto controls = std::exchange(*closed, {});
            for (const QPointer<navigator::Data>& data : controls)
                if (data)
                    data->Refresh();
        },
        this);
}
