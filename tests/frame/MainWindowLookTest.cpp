#include "StartPageFixture.h"

#include "frame/dlgAbout.h"
#include "platform/forms/ScreenFit.h"
#include "platform/forms/Twips.h"
#include "platform/registry/ProgramFolder.h"

#include <QAction>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolBar>
#include <QTest>
#include <QToolButton>

namespace {

// The started program with an employee holding every group's right, logged on.
class MainWindowLook : public StartPage {
protected:
    void LogOnWithAllGroups() {
        const int id = AddEmployee(QStringLiteral("Jan Nowak"), QString(), {1, 2, 4});
        Start();
        LogOn(id, QString());
        ASSERT_TRUE(Shown("fraAdmin") && Shown("fraObsluga") && Shown("fraMagazyn"));
    }

    QString HelpFailure() const {
        return QStringLiteral("Nie można otworzyć pliku pomocy %1/merwast.pdf. Sprawdź, czy plik istnieje i czy jest "
                              "zainstalowany program do przeglądania plików PDF.")
            .arg(registry::ProgramDir());
    }
};

} // namespace

// On a screen of 800 x 600 the start page, whose design is a little wider than the client area,
// narrows its title and frames to the area: no scroll bar, every frame whole beside the other. On a
// large screen it keeps its design.
TEST_F(MainWindowLook, StartPageFitsTheAreaAt800x600) {
    forms::ScreenFit::SetArea(QRect(0, 0, 800, 600));
    LogOnWithAllGroups();
    forms::ScreenFit::SetArea(std::nullopt);
    window->showNormal();
    window->resize(800, 600);
    QCoreApplication::processEvents();
    QWidget* viewport = area->viewport();
    ASSERT_LT(viewport->width(), forms::TwipsRect(0, 0, 12405, 8865).width());
    EXPECT_FALSE(Page().findChild<QScrollArea*>(QStringLiteral("ScreenFitScroll")));
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    for (const char* name : {"lblTitle", "fraObsluga", "fraAdmin", "fraMagazyn", "Frame1"}) {
        QWidget* control = Child<QWidget>(name);
        const QRect shown(control->mapTo(viewport, QPoint(0, 0)), control->size());
        EXPECT_TRUE(viewport->rect().contains(shown)) << name << " at " << shown.x() << " " << shown.width();
    }
    // Side by side as designed, their labels whole within them.
    EXPECT_LT(Child<QWidget>("fraObsluga")->geometry().right(), Child<QWidget>("fraAdmin")->x());
    for (QLabel* label : Page().findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&Page()) || label->parentWidget() == &Page())
            continue;
        EXPECT_LE(label->x() + label->fontMetrics().size(0, label->text()).width(),
                  label->parentWidget()->width())
            << label->text().toStdString();
    }
}

// On a large screen the main window opens at its design size and shows the start page whole: the
// page keeps its design's width and gives up the empty band below its frames to the area's height,
// so that nothing scrolls.
TEST_F(MainWindowLook, StartPageShowsWholeAtTheDesignSizeOnALargeScreen) {
    forms::ScreenFit::SetArea(QRect(0, 0, 1280, 1024));
    LogOnWithAllGroups();
    forms::ScreenFit::SetArea(std::nullopt);
    window->showNormal();
    QCoreApplication::processEvents();
    EXPECT_FALSE(Page().findChild<QScrollArea*>(QStringLiteral("ScreenFitScroll")));
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    EXPECT_EQ(Page().width(), forms::TwipsRect(0, 0, 12405, 8865).width());
    EXPECT_LE(Page().height(), forms::TwipsRect(0, 0, 12405, 8865).height());
    QWidget* viewport = area->viewport();
    for (const char* name : {"lblTitle", "fraObsluga", "fraAdmin", "fraMagazyn", "Frame1"}) {
        QWidget* control = Child<QWidget>(name);
        const QRect shown(control->mapTo(viewport, QPoint(0, 0)), control->size());
        EXPECT_TRUE(viewport->rect().contains(shown)) << name;
    }
}

// Without a remarks address the note leaves the address sentence out; with one it names it; the note is centred.
TEST_F(MainWindowLook, AboutBoxNoteWithAndWithoutTheRemarksAddress) {
    const struct {
        QByteArray conf;
        QString note;
    } cases[] = {
        {"[Installation]\nWorkgroupPassword=test-haslo\nArchivePassword=x\n",
         QStringLiteral("\n\nSzanowni Państwo,\n\n")},
        {"[Installation]\nWorkgroupPassword=test-haslo\nArchivePassword=x\nRemarksEmail=uwagi@example.pl\n",
         QStringLiteral("\n\nSzanowni Państwo,\n\nUwagi prosimy przekazywać na adres poczty elektronicznej:\n"
                        "uwagi@example.pl\n")},
    };
    for (const auto& c : cases) {
        Write(program + QStringLiteral("/velmora.conf"), c.conf);
        dlgAbout about;
        EXPECT_EQ(about.Text1->toPlainText(), c.note);
        for (QTextBlock block = about.Text1->document()->begin(); block.isValid(); block = block.next())
            EXPECT_EQ(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter)
                << block.text().toStdString();
    }
}

// Every button of the main toolbar shows a picture of its own.
TEST_F(MainWindowLook, ToolbarButtonsHaveTheirOwnPictures) {
    Start();
    QHash<QString, QString> seen; // picture's pixels → button key
    for (QAction* button : window->Toolbar1->actions()) {
        if (button->isSeparator() || !button->isVisible())
            continue;
        const QImage picture = button->icon().pixmap(16, 16).toImage();
        ASSERT_FALSE(picture.isNull()) << button->objectName().toStdString();
        const QString pixels = QString::fromLatin1(
            QByteArray(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes()).toBase64());
        EXPECT_FALSE(seen.contains(pixels))
            << button->objectName().toStdString() << " looks like " << seen.value(pixels).toStdString();
        seen.insert(pixels, button->objectName());
    }
    EXPECT_GE(seen.size(), 10);
}

// F1 and the help button: a help file no program opens is told naming the file, whether the opener
// fails at once or tells it later (the opener is not waited for: its failure is told when it comes).
TEST_F(MainWindowLook, HelpThatNoProgramOpensIsToldNamingTheFile) {
    AddEmployee(QStringLiteral("Jan Nowak"), QString(), {});
    Start();
    for (const bool later : {false, true}) {
        SCOPED_TRACE(later ? "told later" : "told at once");
        (*ui).Messages.clear();
        (*ui).OpenDocumentResult = later;
        (*ui).OpenDocumentFailsLater = later;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QCoreApplication::sendEvent(&Page(), &press);
        EXPECT_EQ((*ui).Messages.size(), later ? 0 : 1);
        window->findChild<QToolButton*>(QStringLiteral("cmdHelp"))->click();
        ASSERT_TRUE(QTest::qWaitFor([this] { return (*ui).Messages.size() == 2; })) << (*ui).Messages.size();
        for (const auto& message : (*ui).Messages) {
            EXPECT_EQ(message.Text, HelpFailure());
            EXPECT_EQ(message.Icon(), forms::vbExclamation);
        }
    }
}
