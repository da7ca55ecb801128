#include "deposits/IntakeWizardFixture.h"

#include "platform/navigator/DBCombo.h"

#include <QAbstractItemView>

using namespace forms;

namespace {

// F4 acts as "&Anuluj" on page 3 even with the focus in the car-model combo: the wizard takes the
// key before the combo, which would open its list with it.
TEST_F(IntakeWizard, F4InTheModelComboIsAnulujNotTheComboList) {
    const QString question = QStringLiteral("Czy jesteś pewien, że chcesz zamknąć okno kreatora bez zapisu ?");
    dlgKreator& w = Load();
    w.SetStep(2, 0);
    w.activateWindow();
    w.dbModel->setFocus();
    QTRY_VERIFY(w.dbModel->hasFocus());

    ui->MsgBoxAnswers = {vbNo};
    QTest::keyClick(w.dbModel, Qt::Key_F4);
    EXPECT_EQ(ui->Texts(), QStringList{question});
    EXPECT_FALSE(w.dbModel->view()->isVisible()) << "the combo's list stays closed";
    EXPECT_TRUE(w.isVisible());

    ui->MsgBoxAnswers = {vbYes};
    QTest::keyClick(w.dbModel, Qt::Key_F4);
    EXPECT_EQ(ui->Texts(), QStringList(2, question));
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.NumerMerwastu.isEmpty());
}

} // namespace
