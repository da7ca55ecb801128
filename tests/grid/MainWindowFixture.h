#pragma once

#include "frame/ProgramValues.h"
#include "frame/XMDIForm.h"
#include "grid/CJanus.h"

#include <QAction>
#include <QMenu>
#include <functional>
#include <memory>

// A fixture with the main window for the shared context menu and the main navigation; the popup
// chooses the item named `choice`.
template <typename Base> class WithMainWindow : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        main = std::make_unique<XMDIForm>();
        MainModule::MDIMain = main.get();
        previousPopup = CJanus::PopupMenu();
        CJanus::PopupMenu() = [this](QMenu& menu) {
            if (QAction* item = menu.findChild<QAction*>(choice))
                item->trigger();
        };
    }
    void TearDown() override {
        CJanus::PopupMenu() = previousPopup;
        Base::TearDown();
        main.reset();
    }

    std::unique_ptr<XMDIForm> main;
    std::function<void(QMenu&)> previousPopup;
    QString choice = QStringLiteral("mnuRefresh");
};
