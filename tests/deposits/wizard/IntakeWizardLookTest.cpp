#include "deposits/IntakeWizardFixture.h"

#include "support/ListHighlight.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QStyle>
#include <QStyleOptionComboBox>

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

// The car model's drop-down shows every model it offers whole once chosen: "Ford Transit
// (dostawczy)" is not cut to "Ford Transit (dostawc".
TEST_F(IntakeWizard, TheModelShowsTheChosenModelWhole) {
    dlgKreator& w = Load();
    w.SetStep(2, 1);
    QApplication::processEvents();
    for (QComboBox* box : {static_cast<QComboBox*>(w.dbModel)}) {
        ASSERT_TRUE(box->isVisible());
        ASSERT_GE(box->count(), 5);
        const QFontMetrics metrics(box->font());
        for (int i = 0; i < box->count(); ++i) {
            box->setCurrentIndex(i);
            QStyleOptionComboBox option;
            option.initFrom(box);
            option.editable = box->isEditable();
            option.currentText = box->currentText();
            const QRect field =
                box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
            EXPECT_LE(metrics.horizontalAdvance(box->currentText()), field.width())
                << box->objectName().toStdString() << ": " << box->currentText().toStdString();
        }
    }
    // The pick button beside it, both within the page and clear of the other controls.
    const QRect model = w.dbModel->geometry();
    const QRect pick = w.cmdModel->geometry();
    EXPECT_FALSE(model.intersects(pick));
    EXPECT_LE(w.dbModel->mapTo(w.fraStep[2], QPoint(model.width(), 0)).x(), w.lstTypoweUwagi2->x());
    EXPECT_FALSE(w.cmdUwagiPrzyjeciaAdd->geometry().intersects(w.lstTypoweUwagi2->geometry()));
}
