#include "NavigatorFixture.h"

#include "platform/forms/Ui.h"

#include <QTest>

using navigator::XForm;

namespace {

using RecordRightsTest = NavigatorFixture;

enum class Path { Key, Menu, Toolbar };

// Every way to a record command obeys the record form's permission, whether or not the menu item
// or the button is shown or enabled: the handlers are called directly too.
TEST_F(RecordRightsTest, EachCommandByEveryPathObeysTheRecordFormsPermission) {
    const struct {
        const char* command;
        void (XForm::*allow)(bool);
        Qt::Key key; // in the key table, or 0
        Qt::KeyboardModifiers modifiers;
    } commands[] = {{"new", &XForm::SetAllowAddNew, Qt::Key(0), Qt::NoModifier},
                    {"edit", &XForm::SetAllowEdit, Qt::Key_F10, Qt::NoModifier},
                    {"del", &XForm::SetAllowDelete, Qt::Key_Delete, Qt::ControlModifier}};
    ASSERT_TRUE(main->XNavi->Logon());
    for (const auto& c : commands) {
        for (Path path : {Path::Key, Path::Menu, Path::Toolbar}) {
            if (path == Path::Key && c.key == 0)
                continue;
            for (bool allowed : {false, true}) {
                const std::string name =
                    std::string(c.command) + " path " + std::to_string(int(path)) + (allowed ? " allowed" : " denied");
                auto* w = new ClientWindow;
                ASSERT_TRUE(main->XNavi->ShowForm(w));
                (w->xfrm->*c.allow)(allowed);
                const QString command = QString::fromLatin1(c.command);
                QAction* item = nullptr;
                for (QAction* a : main->editMenu->actions())
                    if (a->data().toString() == command)
                        item = a;
                QAction* button = main->toolbar->findChild<QAction*>(command);
                ASSERT_TRUE(item && button) << name;
                EXPECT_EQ(item->isEnabled(), allowed) << name;
                EXPECT_EQ(button->isEnabled(), allowed) << name;
                const int rows = int(klienci->Rows.size());
                ui->MsgBoxAnswers = {forms::vbYes};

                if (path == Path::Key)
                    QTest::keyClick(w->txtNazwa, c.key, c.modifiers);
                else if (path == Path::Menu)
                    main->XNavi->MenuClick(item);
                else
                    Q_EMIT button->triggered();

                const int mode = command == "new" ? 1 : command == "edit" ? 3 : 0;
                EXPECT_EQ(w->xfrm->Mode(), allowed ? mode : 0) << name;
                EXPECT_EQ(klienci->Rows.size(), rows - (allowed && command == "del" ? 1 : 0)) << name;
                EXPECT_EQ(ui->Messages.size(), allowed && command == "del" ? 1 : 0) << name << ui->Texts().join("|").toStdString();
                ui->Messages.clear();
                if (w->xfrm->Mode() != 0)
                    main->XNavi->Command("cancel");
                main->XNavi->CloseChildForm(w);
            }
        }
    }
}

// The program hides the "del" button of every navigator: the right is the record form's, so an
// employee with it still deletes with Ctrl+Delete, and one without it by no path at all.
TEST_F(RecordRightsTest, AHiddenDeleteButtonLeavesTheKeyToTheRight) {
    for (bool allowed : {true, false}) {
        ClientWindow* w = OpenClients();
        main->XNavi->SetActionShown("del", false);
        w->xfrm->SetAllowDelete(allowed);
        const int rows = int(klienci->Rows.size());
        ui->MsgBoxAnswers = {forms::vbYes, forms::vbYes};
        Q_EMIT main->toolbar->findChild<QAction*>("del")->triggered();
        EXPECT_EQ(klienci->Rows.size(), rows) << "a hidden button does nothing";
        QTest::keyClick(w->txtNazwa, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(klienci->Rows.size(), allowed ? rows - 1 : rows);
        main->XNavi->CloseChildForm(w);
    }
}

// The navigator's edit permission (right 2) covers adding and editing; deleting follows the record
// form's own (right 3), as for an administrator who deletes employees without right 2.
TEST_F(RecordRightsTest, DeletingDoesNotNeedTheNavigatorsEditPermission) {
    ClientWindow* w = OpenClients();
    main->XNavi->SetAllowEdit(false);
    EXPECT_FALSE(main->XNavi->Command("edit"));
    EXPECT_FALSE(main->XNavi->Command("new"));
    ui->MsgBoxAnswers = {forms::vbYes};
    QTest::keyClick(w->txtNazwa, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(klienci->Rows.size(), 2);
}

} // namespace
