// The deposit list's keys after a contract is found by its filter box: the keys stay in the box, the
// row found is drawn as current, and every key of the list acts on it.
#include "DepositListFixture.h"

#include "deposits/dlgItem.h"
#include "deposits/dlgItem2.h"
#include "filters/CJanusFilterControl.h"
#include "platform/forms/KeyCodes.h"
#include "support/Keyboard.h"
#include "support/Mouse.h"

#include <QApplication>
#include <QLineEdit>

using namespace testsupport;

namespace {

// The contract a dialog of the list was opened on, by the dialog's kind.
QString OpenedOn(QDialog& d) {
    if (auto* edit = qobject_cast<dlgItem*>(&d))
        return d.objectName() + QStringLiteral(" ") + QString::number(edit->cDlg.mId);
    if (auto* release = qobject_cast<dlgItem2*>(&d))
        return d.objectName() + QStringLiteral(" ") + QString::number(release->cDlg.mId);
    if (auto* wizard = qobject_cast<dlgKreator*>(&d))
        return d.objectName() + QStringLiteral(" ") + wizard->sIDStarejUmowy;
    return d.objectName();
}

// "nr mrw." clicked, a contract's number typed and Enter: one row shows, the keys still in the box.
// F6 opens that contract's release, F3 a new contract from it, F2 its edit, as pressed in the rows.
TEST_F(DepositList, TheKeysActOnTheContractFoundByTheFilterBox) {
    const struct {
        const char* name;
        Qt::Key key;
        QList<int> answers;
        const char* events;
    } keys[] = {
        {"F6", Qt::Key_F6, {}, "dlgItem2 5"},
        {"F3", Qt::Key_F3, {forms::vbNo}, "Czy chcesz przepisać przedmioty ze starej umowy? dlgKreator 5"},
        {"F2", Qt::Key_F2, {}, "dlgItem 5"},
    };
    QStringList refreshes;
    ASSERT_NO_FATAL_FAILURE(OpenActive({2, 3}, refreshes));
    const QString number = Scalar(QStringLiteral("SELECT numer FROM MERWASTY WHERE merwast_id = 5")).toString();
    QLineEdit* box = list->Janus()->colFilterControls.Item(QStringLiteral("numer"))->txtFilter();
    ASSERT_TRUE(box && box->isVisible());
    ASSERT_GT(grid->RowCount(), 1);
    mouse::Down(box, QPoint(4, 4));
    mouse::Up(box, QPoint(4, 4));
    keyboard::Type(number);
    keyboard::Press(Qt::Key_Return);
    ASSERT_EQ(grid->RowCount(), 1);
    ASSERT_EQ(QApplication::focusWidget(), box);

    for (const auto& key : keys) {
        SCOPED_TRACE(key.name);
        QStringList opened;
        ui->Messages.clear();
        ui->MsgBoxAnswers = {key.answers.begin(), key.answers.end()};
        for (int i = 0; i < 2; ++i) // room for a second action, which the test would then see
            ui->DialogHandlers.push_back([&opened](QDialog& d) {
                opened << OpenedOn(d);
                return int(QDialog::Rejected);
            });
        ASSERT_EQ(QApplication::focusWidget(), box);
        keyboard::Press(key.key);
        dlgKreator::DropInstance();
        EXPECT_EQ((ui->Texts() + opened).join(u' ').toStdString(), key.events);
        ui->DialogHandlers.clear();
        EXPECT_EQ(box->text(), number);
    }
}

} // namespace
