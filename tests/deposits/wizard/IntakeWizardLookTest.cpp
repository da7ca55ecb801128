#include "deposits/IntakeWizardFixture.h"

#include "support/ListHighlight.h"

#include <QComboBox>

// Every drop-down of the wizard, the required ones on their light yellow included, shows its
// highlighted entry on the system's highlight, its text readable on it.
TEST_F(IntakeWizard, EveryListsHighlightedEntryIsReadable) {
    dlgKreator& w = Load();
    const QColor paleYellow(255, 255, 225);
    QStringList seen;
    for (int step = 0; step < 3; ++step) {
        w.SetStep(step, 1);
        QApplication::processEvents();
        for (QComboBox* box : w.fraStep[step]->findChildren<QComboBox*>()) {
            if (!box->isVisible() || box->count() == 0 || seen.contains(box->objectName())) continue;
            seen << box->objectName();
            const testsupport::Highlight shown = testsupport::HighlightOf(*box);
            EXPECT_GE(shown.TextContrast, 3.0) << box->objectName().toStdString();
            EXPECT_GE(testsupport::Contrast(shown.Background, paleYellow), 2.0)
                << box->objectName().toStdString() << " highlights in "
                << shown.Background.name().toStdString();
        }
    }
    EXPECT_TRUE(seen.contains(QStringLiteral("dbModel"))) << seen.join(u' ').toStdString();
    EXPECT_TRUE(seen.contains(QStringLiteral("dbPPracownik"))) << seen.join(u' ').toStdString();
}
