/*
 * Checks the program's font seam against Qt's real font dialog under the Polish texts. For each
 * font in the table, an answer set up before ChooseFont is called records the font the dialog
 * opened on and accepts it. That font and the one handed back are compared with the face and style
 * the font is actually drawn in, as QFontInfo reports them, not with the requested family. The
 * second test rejects the dialog and expects no font back.
 */
#include "platform/forms/QtUiSeam.h"
#include "platform/forms/StandardTexts.h"
#include "support/ModalAnswer.h"

#include <QFontDialog>
#include <QFontInfo>
#include <gtest/gtest.h>

// The real font dialog, under the program's Polish texts, opens on the face, style and size a font
// is drawn in, and OK without a change gives that font back.
TEST(FontDialog, OpensOnTheDrawnFaceStyleAndSizeAndOkUnchangedChangesNothing) {
    ASSERT_TRUE(forms::UsePolishStandardTexts());
    const struct {
        const char* Family;
        bool Bold;
        bool Italic;
        double Size;
    } cases[] = {{"Arial", false, false, 8},
                 {"Arial", true, false, 8},
                 {"Arial", false, true, 10},
                 {"Arial", true, true, 12},
                 {"Liberation Sans", false, false, 8.25},
                 {"DejaVu Sans", true, false, 9},
                 {"DejaVu Sans", false, true, 9},
                 {"Times New Roman", false, false, 12}};
    for (const auto& c : cases) {
        QFont font(QString::fromLatin1(c.Family));
        font.setPointSizeF(c.Size);
        font.setBold(c.Bold);
        font.setItalic(c.Italic);
        // The drawn face can differ from the requested family when that family is not installed,
        // so the expectations follow what QFontInfo reports.
        const QFontInfo drawn(font);
        SCOPED_TRACE(
            QStringLiteral("%1 %2 %3").arg(drawn.family(), drawn.styleName()).arg(c.Size).toStdString());

        QFont opened;
        bool asked = false;
        testsupport::AnswerNextModal([&](QDialog& dialog) {
            auto* fonts = qobject_cast<QFontDialog*>(&dialog);
            // If the modal that opens is not a font dialog, asked stays false and the assert after
            // ChooseFont fails.
            asked = fonts;
            if (!fonts) return;
            opened = fonts->currentFont();
            fonts->accept();
        });
        forms::QtUiSeam seam;
        const std::optional<QFont> chosen = seam.ChooseFont(font);
        ASSERT_TRUE(asked);
        EXPECT_EQ(opened.family().toStdString(), drawn.family().toStdString());
        EXPECT_EQ(opened.styleName().toStdString(), drawn.styleName().toStdString());
        // The dialog holds a whole point size, so 8.25 is compared as qRound(8.25) = 8, while the
        // chosen font below must keep 8.25 exactly.
        EXPECT_EQ(opened.pointSize(), qRound(c.Size));

        ASSERT_TRUE(chosen.has_value());
        EXPECT_EQ(QFontInfo(*chosen).family().toStdString(), drawn.family().toStdString());
        EXPECT_EQ(QFontInfo(*chosen).styleName().toStdString(), drawn.styleName().toStdString());
        EXPECT_EQ(chosen->bold(), c.Bold);
        EXPECT_EQ(chosen->italic(), c.Italic);
        EXPECT_EQ(chosen->pointSizeF(), c.Size);
        // A later change of weight still tells.
        QFont bolder = *chosen;
        bolder.setBold(true);
        EXPECT_TRUE(QFontInfo(bolder).bold());
    }
}

// Cancelling the dialog is no choice.
TEST(FontDialog, CancelGivesNothing) {
    // The answer is registered before the seam opens its dialog.
    testsupport::AnswerNextModal([](QDialog& dialog) { dialog.reject(); });
    forms::QtUiSeam seam;
    EXPECT_FALSE(seam.ChooseFont(QFont(QStringLiteral("Arial"), 8)).has_value());
}
