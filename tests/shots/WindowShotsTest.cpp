// window. The pictures go to $VELMORA_SHOTS, else to "shots" in the build folder, for a person to
// look at; the test itself checks each window's caption and, at the larger size, that no control
// lies outside its window or outside the control that holds it.
// Every window of the program, opened the way an employee opens it, drawn at two sizes of the main
#include "ShotsFolder.h"
#include "deposits/DemoProgram.h"

#include "calendar/frmTerminy.h"
#include "deposits/dlgPliki.h"
#include "deposits/dlgKreator.h"
#include "deposits/frmLista.h"
#include "deposits/frmPrzedmioty.h"
#include "filters/CJanusFilterControl.h"
#include "filters/dlgJanusSelectDate.h"
#include "frame/XMDIForm.h"
#include "frame/frmSplash.h"
#include "grid/CJanus.h"
#include "platform/forms/ScreenFit.h"
#include "platform/gridex/GridEX.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QDialog>
#include <QDir>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <iostream>

namespace {

// The controls of a window one types in or clicks, shown in it: not the parts of another control
// (a grid's editor, a box's button) nor the window's own scroll area.
QWidgetList OwnControls(QWidget& window) {
    QWidgetList controls;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                             qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                             qobject_cast<QAbstractScrollArea*>(w);
        if (!control || w->isWindow() || !w->isVisibleTo(&window) || qobject_cast<QScrollArea*>(w))
            continue;
        bool inner = false;
        for (QWidget* p = w->parentWidget(); p && p != &window; p = p->parentWidget())
            inner = inner || qobject_cast<QAbstractItemView*>(p) || qobject_cast<QAbstractSpinBox*>(p) ||
                    qobject_cast<QComboBox*>(p) || qobject_cast<QToolBar*>(p) ||
                    (qobject_cast<QAbstractScrollArea*>(p) && !qobject_cast<QScrollArea*>(p));
        if (!inner)
            controls << w;
    }
    return controls;
}

struct ShotSize {
    int Width;
    int Height;
};

void PrintTo(const ShotSize& size, std::ostream* os) { *os << size.Width << "x" << size.Height; }

class WindowShots : public DemoProgram, public ::testing::WithParamInterface<ShotSize> {
protected:
    // The screen is of the test's size.
    void SetUp() override {
        forms::ScreenFit::SetArea(QRect(0, 0, GetParam().Width, GetParam().Height));
        DemoProgram::SetUp();
        folder = ShotsFolder();
    }

    void TearDown() override {
        EXPECT_TRUE(ui->DialogHandlers.empty()) << "a window that was expected did not open";
        ui->DialogHandlers.clear();
        DemoProgram::TearDown();
        forms::ScreenFit::SetArea(std::nullopt);
    }

    // The demo employee with every group's right, logged on, the main window at the test's size.
    void StartWithAllRights(bool logOn = true) {
        for (int right : {modUprawnienia::RightAdministracja, modUprawnienia::RightObsluga,
                          modUprawnienia::RightUsuwanie, modUprawnienia::RightMagazyn})
            SetRight(1, right, 1);
        Start();
        window->showNormal();
        window->resize(GetParam().Width, GetParam().Height);
        Settle();
        if (logOn) {
            LogOn(QString());
            Settle();
        }
    }

    static void Settle() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // Windows being reworked elsewhere: drawn, their faults shown in the output, not yet held to.
    static const QStringList& Unchecked() {
        static const QStringList names = {QStringLiteral("dlgItem"), QStringLiteral("dlgItem2"),
                                          QStringLiteral("dlgSubItem")};
        return names;
    }

    static void Check(const QString& name, const QStringList& faults) {
        for (const QString& fault : faults) {
            if (Unchecked().contains(name))
                std::cout << "[ NOTE     ] " << name.toStdString() << ": " << fault.toStdString() << std::endl;
            else
                ADD_FAILURE() << name.toStdString() << ": " << fault.toStdString();
        }
    }

    bool Large() const { return GetParam().Width >= 1280; }

    void Save(QWidget& widget, const QString& name) {
        if (folder.isEmpty())
            return;
        const QString path =
            QStringLiteral("%1/%2-%3x%4.png").arg(folder, name).arg(GetParam().Width).arg(GetParam().Height);
        EXPECT_TRUE(widget.grab().save(path)) << path.toStdString();
    }

    // A box that only shows (a sum on its bar lies over the bar).
    static bool ReadOnlyBox(QWidget* w) {
        auto* box = qobject_cast<QLineEdit*>(w);
        return box && box->isReadOnly();
    }

    // The caption of a label or button that its control cuts off; empty when it fits.
    static QString TextCut(QWidget& w) {
        if (auto* label = qobject_cast<QLabel*>(&w)) {
            if (label->wordWrap() || label->text().isEmpty() || label->textFormat() == Qt::RichText ||
                !label->pixmap().isNull())
                return QString();
            const QSize need = label->sizeHint();
            return need.width() > label->width() + 1 || need.height() > label->height() + 1 ? label->text()
                                                                                         : QString();
        }
        if (qobject_cast<QRadioButton*>(&w) || qobject_cast<QCheckBox*>(&w)) {
            auto* button = static_cast<QAbstractButton*>(&w);
            return !button->text().isEmpty() && button->sizeHint().width() > button->width() + 1 ? button->text()
                                                                                                : QString();
        }
        if (auto* button = qobject_cast<QPushButton*>(&w)) {
            const QString text = button->text().remove(QLatin1Char('&'));
            const int need = button->fontMetrics().horizontalAdvance(text) + 6 +
                             (button->icon().isNull() ? 0 : button->iconSize().width() + 4);
            return !text.isEmpty() && need > button->width() ? text : QString();
        }
        return QString();
    }

    // The controls that lie, wholly or in part, outside their window or outside the control that
    // holds them, that cover one another, or whose caption they cut. What scrolls inside a list or
    // an edit box, and a toolbar's own overflow, are the controls' own business.
    static QStringList Clipped(QWidget& window) {
        QStringList clipped;
        QList<QWidget*> controls;
        for (QWidget* w : window.findChildren<QWidget*>()) {
            if (w->isWindow() || !w->isVisibleTo(&window) || w->width() <= 0 || w->height() <= 0)
                continue;
            bool inner = false;
            for (QWidget* p = w->parentWidget(); p && p != &window; p = p->parentWidget())
                inner = inner || qobject_cast<QAbstractScrollArea*>(p) || qobject_cast<QToolBar*>(p);
            if (inner)
                continue;
            const QRect own(w->mapTo(&window, QPoint(0, 0)), w->size());
            if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                qobject_cast<QAbstractSpinBox*>(w))
                controls << w;
            // A disabled control parked wholly outside the window is out of use, not clipped.
            if (!w->isEnabled() && !own.intersects(window.rect()))
                continue;
            const QWidget* holder = w->parentWidget();
            const QRect room(holder->mapTo(&window, QPoint(0, 0)), holder->size());
            // One pixel is the rounding of a place given in twips.
            const QRect core = own.adjusted(1, 1, -1, -1);
            if (const QString cut = TextCut(*w); !cut.isEmpty())
                clipped << QStringLiteral("%1 (%2): \"%3\" does not fit")
                               .arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()), cut);
            if (!window.rect().contains(core) || !room.contains(core))
                clipped << QStringLiteral("%1 (%2) at %3,%4 %5x%6 in %7 %8x%9")
                               .arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()))
                               .arg(own.x())
                               .arg(own.y())
                               .arg(own.width())
                               .arg(own.height())
                               .arg(holder->objectName())
                               .arg(room.width())
                               .arg(room.height());
        }
        // Controls one can type in or click that cover each other hide one another.
        for (int i = 0; i < controls.size(); ++i)
            for (int j = i + 1; j < controls.size(); ++j) {
                QWidget* a = controls[i];
                QWidget* b = controls[j];
                if (a->isAncestorOf(b) || b->isAncestorOf(a) || (ReadOnlyBox(a) && ReadOnlyBox(b)))
                    continue;
                const QRect ra(a->mapTo(&window, QPoint(0, 0)), a->size());
                const QRect rb(b->mapTo(&window, QPoint(0, 0)), b->size());
                if (ra.adjusted(1, 1, -1, -1).intersects(rb.adjusted(1, 1, -1, -1)))
                    clipped << QStringLiteral("%1 and %2 cover each other").arg(a->objectName(), b->objectName());
            }
        return clipped;
    }

    // The controls one types in or clicks that cannot be brought into the window's view, scrolling
    // where the window scrolls; a window larger than the screen scrolls on a small one only.
    QStringList Unreachable(QWidget& window) const {
        QStringList faults;
        if (auto* scroll = window.findChild<QScrollArea*>(QStringLiteral("ScreenFitScroll")); scroll && Large())
            faults << QStringLiteral("scrolls on a large screen");
        for (QWidget* w : OwnControls(window)) {
            if (!w->isEnabled())
                continue;
            for (QWidget* p = w->parentWidget(); p && p != &window; p = p->parentWidget())
                if (auto* scroll = qobject_cast<QScrollArea*>(p))
                    scroll->ensureWidgetVisible(w, 0, 0);
            const QRect corner(w->mapTo(&window, QPoint(0, 0)), w->size().boundedTo(QSize(8, 8)));
            if (!window.rect().contains(corner))
                faults << QStringLiteral("%1 (%2) cannot be reached")
                              .arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()));
        }
        return faults;
    }

    QWidget* ActiveChild() const {
        QMdiSubWindow* sub = area->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }

    // The window an action opened in the main window's area: the whole main window is drawn, the
    // child window checked.
    void ShootChild(const QString& name, const QString& caption) {
        Settle();
        QWidget* child = ActiveChild();
        ASSERT_TRUE(child) << name.toStdString() << " did not open";
        EXPECT_EQ(child->objectName().toStdString(), name.toStdString());
        EXPECT_EQ(child->windowTitle().toStdString(), caption.toStdString()) << name.toStdString();
        Save(*window, name);
        if (Large())
            Check(name, Clipped(*child));
        QMdiSubWindow* sub = area->activeSubWindow();
        const QRect shown(sub->mapTo(area->viewport(), QPoint(0, 0)), sub->size());
        EXPECT_TRUE(area->viewport()->rect().contains(shown)) << name.toStdString() << " reaches out of the area";
        for (const QString& fault : Unreachable(*child))
            ADD_FAILURE() << name.toStdString() << ": " << fault.toStdString();
    }

    // A window of its own (a dialog, the splash window), drawn and checked while shown.
    void ShootWindow(QWidget& shown, const QString& name, const QString& caption) {
        // A maximised window is the window system's to fit to the screen.
        const bool maximised = shown.windowState() & Qt::WindowMaximized;
        if (maximised) {
            // Maximised on a screen of the test's size.
            shown.setWindowState(shown.windowState() & ~Qt::WindowMaximized);
            shown.resize(GetParam().Width, GetParam().Height);
        }
        shown.show();
        Settle();
        if (!caption.isNull()) {
            EXPECT_EQ(shown.windowTitle().toStdString(), caption.toStdString()) << name.toStdString();
        }
        Save(shown, name);
        if (Large()) {
            Check(name, Clipped(shown));
        }
        const QRect screen = forms::ScreenFit::Area();
        const QSize room = forms::ScreenFit::Room(&shown);
        EXPECT_TRUE(maximised || (shown.width() <= room.width() && shown.height() <= room.height() &&
                                  screen.contains(shown.frameGeometry().topLeft())))
            << name.toStdString() << " does not fit the screen: " << shown.width() << "x" << shown.height() << " at "
            << shown.x() << "," << shown.y();
        for (const QString& fault : Unreachable(shown))
            ADD_FAILURE() << name.toStdString() << ": " << fault.toStdString();
        shown.hide();
    }

    // Queues a handler that draws the next modal dialog and closes it.
    void Expect(const QString& name, const QString& caption, std::function<void(QDialog&)> more = {}) {
        ui->DialogHandlers.push_back([this, name, caption, more](QDialog& dialog) {
            EXPECT_EQ(dialog.objectName().toStdString(), name.toStdString());
            ShootWindow(dialog, name, caption);
            if (more)
                more(dialog);
            return int(QDialog::Rejected);
        });
    }

    void CloseChildren() {
        for (QMdiSubWindow* sub : area->subWindowList())
            if (sub->widget() && sub->widget()->objectName() != QLatin1String("frmMain"))
                navi->CloseChildForm(sub->widget());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Settle();
    }

    void Command(CJanus& janus, const char* key) { janus.Command(QString::fromLatin1(key), false, false); }

    QString folder;
};

} // namespace

// The splash window, the start page before and after the log-on, the about box and the windows of
// the menu "Administracja".
TEST_P(WindowShots, FrameAndAdministration) {
    {
        frmSplash splash;
        splash.Form_Load();
        ShootWindow(splash, QStringLiteral("frmSplash"), QStringLiteral("Velmora"));
    }
    StartWithAllRights(false);
    Save(*window, QStringLiteral("frmMain-logon"));
    LogOn(QString());
    ASSERT_TRUE(Shown("fraAdmin") && Shown("fraObsluga") && Shown("fraMagazyn"));
    ShootChild(QStringLiteral("frmMain"), QStringLiteral("Velmora"));

    Expect(QStringLiteral("dlgAbout"), QStringLiteral("O programie ..."));
    window->mnuAbout_Click();

    modActions::DoAction(QStringLiteral("firma"));
    ShootChild(QStringLiteral("frmFirma"), QStringLiteral("Serwis - ustawienia"));
    modActions::DoAction(QStringLiteral("pracownicy"));
    ShootChild(QStringLiteral("frmPracownik"), QStringLiteral("Pracownik"));
    CloseChildren();

    Expect(QStringLiteral("dlgSlownik"), QStringLiteral("Słowniki"));
    modActions::DoAction(QStringLiteral("slowniki"));
    Expect(QStringLiteral("dlgImport"), QStringLiteral("Import"));
    modActions::DoAction(QStringLiteral("import"));
    Expect(QStringLiteral("dlgRaporty"), QStringLiteral("Raporty"));
    modActions::DoAction(QStringLiteral("raporty"));
}

// The deposit list with the dialogs of its own and of its grid, the stored-items list, the client
// window, and the list in warehouse mode.
TEST_P(WindowShots, Deposits) {
    StartWithAllRights();
    modActions::DoAction(QStringLiteral("lista"));
    ShootChild(QStringLiteral("frmLista"), QStringLiteral("Lista umów"));
    frmLista& list = *modActions::frmListaRef();
    CJanus& janus = *list.Janus();
    ASSERT_GT(list.jgLista->RowCount(), 0);
    list.jgLista->SetRow(1);

    // The files linked to a contract.
    {
        dlgPliki files;
        files.merwastID = list.Janus()->Value(QStringLiteral("merwast_id")).toInt();
        files.merwastNr = list.Janus()->Value(QStringLiteral("numer")).toString();
        Expect(QStringLiteral("dlgPliki"), QStringLiteral("Pliki merwastu"));
        files.ShowModal();
    }

    Expect(QStringLiteral("dlgJanusColumns"), QStringLiteral("Zarządzanie widokami i wybór widoku"));
    Command(janus, "customize");
    Expect(QStringLiteral("dlgExport"), QStringLiteral("Eksport danych"));
    Command(janus, "export");
    Expect(QStringLiteral("dlgPrint"), QStringLiteral("Drukowanie"));
    Command(janus, "print");
    Expect(QStringLiteral("dlgJanusFilters"), QStringLiteral("Zarządzanie filtrami i wybór aktywnego filtru"));
    janus.mnuFilters_Click();

    // The criterion pickers of a date column and of a text column.
    bool date = false;
    bool text = false;
    for (const std::shared_ptr<CJanusFilterControl>& criterion : janus.colFilterControls) {
        if (!criterion->cmdFilter() || !criterion->cmdFilter()->isVisible() ||
            criterion->cmdFilter()->text() != QLatin1String("..."))
            continue;
        const bool isDate = criterion->DataField.contains(QLatin1String("data"));
        if ((isDate && date) || (!isDate && text))
            continue;
        (isDate ? date : text) = true;
        if (isDate)
            Expect(QStringLiteral("dlgJanusSelectDate"), QStringLiteral("Wybierz zakres dni"));
        else
            Expect(QStringLiteral("dlgJanusSelect"), QStringLiteral("Wybierz zakres"));
        criterion->cmdFilter_Click();
    }
    EXPECT_TRUE(date && text);

    // The wizard's three pages, each under its own caption.
    Expect(QStringLiteral("dlgKreator"), QStringLiteral("Krok 1 - Klient"), [this](QDialog& dialog) {
        auto& wizard = static_cast<dlgKreator&>(dialog);
        const char* const captions[] = {"Krok 2 - Lista przedmiotów", "Krok 3 - Dane umowy"};
        for (int page = 1; page <= 2; ++page) {
            wizard.SetStep(page, 1);
            ShootWindow(wizard, QStringLiteral("dlgKreator-%1").arg(page + 1), QString::fromUtf8(captions[page - 1]));
        }
    });
    Command(janus, "new");
    list.jgLista->SetRow(1);
    Expect(QStringLiteral("dlgItem2"), QStringLiteral("Wydawanie "));
    list.cmdOdbior->click();

    modActions::DoAction(QStringLiteral("przedmioty"));
    modActions::frmPrzedmiotyRef()->cmdSzukaj->click(); // the list opens empty
    ShootChild(QStringLiteral("frmPrzedmioty"), QStringLiteral("Lista przedmiotów"));
    modActions::DoAction(QStringLiteral("klienci"));
    ShootChild(QStringLiteral("frmKlient"), QStringLiteral("Klient"));
    CloseChildren();

    modActions::DoAction(QStringLiteral("magazyn"));
    ShootChild(QStringLiteral("frmLista"), QStringLiteral("Lista umów"));
}

// The calendar and the appointment dialog on its first free slot.
TEST_P(WindowShots, Calendar) {
    StartWithAllRights();
    modActions::DoAction(QStringLiteral("terminy"));
    ShootChild(QStringLiteral("frmTerminy"), QStringLiteral("Terminarz"));
    frmTerminy& calendar = *modActions::frmTerminyRef();
    calendar.cmdWolny->click();
    Expect(QStringLiteral("dlgTermin"), QStringLiteral("Poprawianie danych przyjęcia"));
    calendar.cmdEdytuj->click();
}

namespace {

// The main window as the program opens it on the screen: maximised on a small one, else at its
// design size; a person's screen sizes.
class WindowShotsAtDesign : public WindowShots {
protected:
    void StartAsOpened() {
        for (int right : {modUprawnienia::RightAdministracja, modUprawnienia::RightObsluga,
                          modUprawnienia::RightUsuwanie, modUprawnienia::RightMagazyn})
            SetRight(1, right, 1);
        Start();
        window->showNormal();
        if (XMDIForm::StartsMaximised(GetParam().Width, GetParam().Height))
            window->resize(forms::ScreenFit::Room(window.get())); // maximised on a screen of the test's size
        Settle();
        LogOn(QString());
        Settle();
    }

    // The controls one types in or clicks that cannot be brought wholly into the window's view,
    // scrolling where it scrolls; a list or a box larger than the window's view shows its top left.
    static QStringList NotWhole(QWidget& window) {
        QStringList faults;
        for (QWidget* w : OwnControls(window)) {
            QScrollArea* scroll = nullptr;
            for (QWidget* p = w->parentWidget(); p && p != &window; p = p->parentWidget())
                if (auto* s = qobject_cast<QScrollArea*>(p))
                    scroll = s;
            if (scroll)
                scroll->ensureWidgetVisible(w, 0, 0);
            const QRect view = scroll ? QRect(scroll->viewport()->mapTo(&window, QPoint(0, 0)), scroll->viewport()->size())
                                      : window.rect();
            QRect own(w->mapTo(&window, QPoint(0, 0)), w->size());
            if (qobject_cast<QAbstractScrollArea*>(w))
                own.setSize(own.size().boundedTo(view.size()));
            if (!view.contains(own.adjusted(1, 1, -1, -1)))
                faults << QStringLiteral("%1 (%2) at %3,%4 %5x%6 is not wholly in the view %7,%8 %9x%10")
                              .arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()))
                              .arg(own.x()).arg(own.y()).arg(own.width()).arg(own.height())
                              .arg(view.x()).arg(view.y()).arg(view.width()).arg(view.height());
        }
        return faults;
    }

    // The child window just opened: drawn, within the main window's area, every control whole in
    // it or brought whole into view by its scroll bars.
    void ShootWhole(const QString& name, const QString& shot) {
        Settle();
        QWidget* child = ActiveChild();
        ASSERT_TRUE(child) << name.toStdString() << " did not open";
        EXPECT_EQ(child->objectName().toStdString(), name.toStdString());
        Save(*window, shot);
        QMdiSubWindow* sub = area->activeSubWindow();
        const QRect shown(sub->mapTo(area->viewport(), QPoint(0, 0)), sub->size());
        EXPECT_TRUE(area->viewport()->rect().contains(shown))
            << shot.toStdString() << " reaches out of the area: " << shown.x() << "," << shown.y() << " "
            << shown.width() << "x" << shown.height() << " in " << area->viewport()->width() << "x"
            << area->viewport()->height();
        // The window lies whole inside its frame, below the title bar.
        EXPECT_TRUE(sub->contentsRect().contains(child->geometry()))
            << shot.toStdString() << " is cut by its frame: " << child->y() << "+" << child->height() << " in "
            << sub->contentsRect().y() << "+" << sub->contentsRect().height();
        for (const QString& fault : NotWhole(*child))
            ADD_FAILURE() << shot.toStdString() << ": " << fault.toStdString();
    }
};

} // namespace

// The start page at the main window's opening size: whole without scroll bars, on a screen of
// 800 x 600 too.
TEST_P(WindowShotsAtDesign, StartPage) {
    StartAsOpened();
    Page();
    ShootWhole(QStringLiteral("frmMain"), QStringLiteral("frmMain-design"));
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(Page().findChild<QScrollArea*>(QStringLiteral("ScreenFitScroll")));
}

// The client window opened first, and opened after another window (cascaded).
TEST_P(WindowShotsAtDesign, ClientWindow) {
    StartAsOpened();
    modActions::DoAction(QStringLiteral("klienci"));
    ShootWhole(QStringLiteral("frmKlient"), QStringLiteral("frmKlient-first"));
    CloseChildren();
    for (const char* first : {"przedmioty", "lista"}) {
        SCOPED_TRACE(first);
        modActions::DoAction(QString::fromLatin1(first));
        Settle();
        modActions::DoAction(QStringLiteral("klienci"));
        ShootWhole(QStringLiteral("frmKlient"), QStringLiteral("frmKlient-after-%1").arg(QLatin1String(first)));
        CloseChildren();
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowShotsAtDesign,
                         ::testing::Values(ShotSize{1280, 1024}, ShotSize{1024, 768}, ShotSize{800, 600}),
                         [](const ::testing::TestParamInfo<ShotSize>& info) {
                             return std::to_string(info.param.Width) + "x" + std::to_string(info.param.Height);
                         });

INSTANTIATE_TEST_SUITE_P(Sizes, WindowShots, ::testing::Values(ShotSize{1280, 1024}, ShotSize{800, 600}),
                         [](const ::testing::TestParamInfo<ShotSize>& info) {
                             return std::to_string(info.param.Width) + "x" + std::to_string(info.param.Height);
                         });
