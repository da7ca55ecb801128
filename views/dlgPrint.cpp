#include "views/dlgPrint.h"

#include "frame/ErrorGuard.h"
#include "frame/MainModule.h"
#include "frame/ProgramValues.h"
#include "grid/CJanus.h"
#include "platform/forms/Twips.h"
#include "platform/forms/Ui.h"
#include "platform/gridex/GEXPreview.h"
#include "platform/gridex/GridEX.h"
#include "platform/vb/VbColor.h"
#include "views/FontAttributes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <utility>

namespace {

// The application's comment text of its version information: left empty.
const QString AppComments;

QPushButton* Button(QWidget* parent, const char* name, const QString& text, int left, int width) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(forms::TwipsRect(left, 345, width, 390));
    return button;
}

// The hourglass for as long as it lives.
struct Hourglass {
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
};

} // namespace

dlgPrint::dlgPrint(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dlgPrint"));
    setWindowTitle(QStringLiteral("Drukowanie"));
    resize(forms::TwipsToPixels(8685), forms::TwipsToPixels(9135));

    txtTitle = new QLineEdit(this);
    txtTitle->setObjectName(QStringLiteral("txtTitle"));
    txtTitle->setGeometry(forms::TwipsRect(50, 0, 6075, 285));

    jgPreview = new gridex::GEXPreview(this);
    jgPreview->setObjectName(QStringLiteral("jgPreview"));
    jgPreview->setGeometry(forms::TwipsRect(15, 345, 8370, 7860));
    QFont toolbar(QStringLiteral("MS Sans Serif"));
    toolbar.setPointSizeF(8.25);
    jgPreview->SetToolbarFont(toolbar);
    jgPreview->SetPageSetupButtonText(QStringLiteral("&Ustawienia strony"));
    jgPreview->SetPrintButtonText(QStringLiteral("&Drukuj"));
    jgPreview->SetCloseButtonText(QStringLiteral("Zamknij"));

    // Over the preview's toolbar, towards the right.
    cmdDefaultFont = Button(this, "cmdDefaultFont", QStringLiteral("Czcionka domyślna"), 5610, 1620);
    cmdFont = Button(this, "cmdFont", QStringLiteral("Czcionka"), 7295, 810);
    cmdDopasuj = Button(this, "cmdDopasuj", QStringLiteral("Dopasuj"), 8170, 810);
    cmdExport = Button(this, "cmdExport", QStringLiteral("Eksport"), 9045, 810);

    connect(txtTitle, &QLineEdit::editingFinished, this, &dlgPrint::txtTitle_Validate);
    connect(cmdFont, &QPushButton::clicked, this, &dlgPrint::cmdFont_Click);
    connect(cmdDefaultFont, &QPushButton::clicked, this, &dlgPrint::cmdDefaultFont_Click);
    connect(cmdDopasuj, &QPushButton::clicked, this, &dlgPrint::cmdDopasuj_Click);
    connect(cmdExport, &QPushButton::clicked, this, &dlgPrint::cmdExport_Click);
    connect(jgPreview, &gridex::GEXPreview::PageSetupChanged, this, &dlgPrint::jgPreview_PageSetupChanged,
            Qt::DirectConnection);
    connect(jgPreview, &gridex::GEXPreview::Closing, this, &dlgPrint::jgPreview_Closing);
}

void dlgPrint::ShowPreview(gridex::GridEX* Grid, ::CJanus* Janus) {
    CJanus = Janus;
    // A PDF file can always be written, so a machine without printer previews too.
    m_Grid = Grid;
    if (!m_Grid)
        return;
    OnErrorReport("dlgPrint.Form_Load", [&] { Form_Load(); });
    // "Anuluj" while the first pages were drawn: back to the list, as it was.
    if (jgPreview->Cancelled()) {
        Form_Unload();
        return;
    }
    jgPreview->SetStartPage(0);
    setWindowState(windowState() | Qt::WindowMaximized);
    // A click or a key that ends an edit of the title is seen before it acts.
    qApp->installEventFilter(this);
    forms::Ui().ExecDialog(*this);
    qApp->removeEventFilter(this);
    Form_Unload();
}

void dlgPrint::Form_Load() {
    m_Rebuild = false;
    jgPreview->PdfFolder = MainModule::PdfFolder();
    // The grid manager's Init sets the default print look; a list shown before that still prints in it.
    MainModule::SetDefaultPrintLook();
    PrepareGrid();
    gridex::GridEXPrinterSettings& printer = m_Grid->PrinterProperties();
    txtTitle->setText(printer.HeaderString(1));
    if (printer.FooterString(2).isEmpty())
        printer.SetFooterString(3, AppComments);
    RefreshPreview();
}

void dlgPrint::PrepareGrid() {
    gridex::GridEX& grid = *m_Grid;
    OnErrorResumeNext([&] { m_SavedLayout = grid.LayoutString(); });
    OnErrorResumeNext([&] {
        for (const char* name : {"Default", "Input"})
            if (auto* style = grid.FormatStyles().Find(QLatin1String(name)))
                style->BackColor = QColor(255, 255, 255);
        grid.RefreshLook();
    });
    OnErrorResumeNext([&] {
        // The caller's page texts are no saved view.
        const bool design =
            CJanus && gridex::GridEX::SameLayoutApartFromPrinting(m_SavedLayout, CJanus->GetDefaultLayout());
        if (design) {
            ApplyFont(MainModule::DefaultPrintFont, vb::ColorFromLong(MainModule::DefaultPrintForeColor));
        } else if (CJanus) {
            grid.SetForeColor(vb::ColorFromLong(CJanus->PrintForeColor));
            ApplyFont(CJanus->PrintFont.value_or(CJanus->DefaultFont), grid.ForeColor());
        }
    });
}

// The six font attributes, each on its own, then the colour.
void dlgPrint::ApplyFont(const QFont& chosen, const QColor& color) {
    m_Grid->SetFont(WithFontAttributes(m_Grid->Font(), chosen));
    m_Grid->SetForeColor(color);
}

void dlgPrint::RefreshPreview() {
    Hourglass hourglass;
    gridex::GridEXPrinterSettings& printer = m_Grid->PrinterProperties();
    printer.RepeatHeaders = true;
    printer.SetHeaderString(1, txtTitle->text());
    printer.DocumentName = printer.HeaderString(2);
    printer.FitColumnsToPage = 1;
    m_Grid->PrintPreview(*jgPreview);
    AfterDrawing();
}

void dlgPrint::Redraw() {
    jgPreview->Refresh();
    AfterDrawing();
}

void dlgPrint::AfterDrawing() {
    const QString title = m_Grid->PrinterProperties().HeaderString(1);
    if (jgPreview->Cancelled())
        txtTitle->setText(title);
    else
        m_ShownTitle = title;
}

void dlgPrint::txtTitle_Validate() {
    m_TitlePending = false;
    const bool byMouse = std::exchange(m_TitleLeftByMouse, false);
    // The pages are drawn again only for a title they do not show yet.
    if (!m_Grid || txtTitle->text() == m_ShownTitle)
        return;
    // Left by a press of the mouse: drawn when its button comes up, before the click acts, so that
    // the press and its release both reach what was clicked.
    if (byMouse) {
        m_TitlePending = true;
        return;
    }
    // The drawing's progress window takes the focus from the box, which is no new edit.
    if (m_DrawingTitle)
        return;
    const QScopedValueRollback drawing(m_DrawingTitle, true);
    OnErrorReport("dlgPrint.txtTitle_Validate", [&] { RefreshPreview(); });
}

bool dlgPrint::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        if (watched == txtTitle)
            m_TitleLeftByMouse = event->type() == QEvent::FocusOut &&
                                 static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
        break;
    case QEvent::MouseButtonRelease: {
        // The window system's release reaches the window first, then the control it is for.
        if (!watched->isWidgetType() || !isAncestorOf(static_cast<QWidget*>(watched)))
            break;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        // The preview's toolbar buttons take no focus: the title being edited keeps it, and goes first.
        const bool titleEdited = button && txtTitle->hasFocus() && m_Grid && txtTitle->text() != m_ShownTitle;
        if (!m_TitlePending && !titleEdited)
            break;
        if (button) {
            // A button acts on its release: the pages first, then what it does. The drawing's
            // progress window takes the focus and with it the button's press, so the click is
            // carried out here once the pages are drawn, as the release would have done.
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            const bool clicked = button->isDown() && button->rect().contains(at);
            button->setDown(false);
            txtTitle_Validate();
            if (clicked && !jgPreview->Cancelled() && button->isEnabled() && button->isVisible())
                button->click();
            return true;
        } else {
            // A scroll bar or the pages have done their part on the press; drawn once the release
            // has ended it, so that nothing goes on scrolling as if the button were still held.
            m_TitlePending = false;
            QTimer::singleShot(0, this, [this] {
                if (isVisible())
                    txtTitle_Validate();
            });
        }
        break;
    }
    case QEvent::Shortcut:
        // A button's key (Alt+D) acts without taking the focus from the title: the title as
        // edited goes first, as it does for the mouse.
        if (watched->isWidgetType() && isAncestorOf(static_cast<QWidget*>(watched)) && txtTitle->hasFocus())
            txtTitle_Validate();
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void dlgPrint::cmdFont_Click() {
    if (!m_Grid)
        return;
    const auto choice = ChooseFontAndColor(m_Grid->Font(), m_Grid->ForeColor());
    if (!choice)
        return;
    OnErrorResumeNext([&] { ApplyFont(choice->first, choice->second); });
    OnErrorReport("dlgPrint.cmdFont_Click", [&] { Redraw(); });
}

void dlgPrint::cmdDefaultFont_Click() {
    if (!m_Grid)
        return;
    OnErrorResumeNext([&] {
        ApplyFont(MainModule::DefaultPrintFont, vb::ColorFromLong(MainModule::DefaultPrintForeColor));
    });
    OnErrorReport("dlgPrint.cmdDefaultFont_Click", [&] { Redraw(); });
}

void dlgPrint::cmdDopasuj_Click() {
    if (!m_Grid)
        return;
    OnErrorReport("dlgPrint.cmdDopasuj_Click", [&] {
        for (int i = 1; i <= m_Grid->Columns().Count(); ++i)
            m_Grid->Columns().Item(i).AutoSize();
        Redraw();
    });
}

void dlgPrint::cmdExport_Click() {
    if (CJanus)
        OnErrorReport("dlgPrint.cmdExport_Click", [&] { CJanus->Export(false); });
}

void dlgPrint::jgPreview_PageSetupChanged(bool& Cancel) {
    Cancel = true;
    m_Rebuild = true;
}

void dlgPrint::jgPreview_Closing() {
    if (m_Rebuild) {
        m_Rebuild = false;
        if (m_Grid)
            OnErrorReport("dlgPrint.jgPreview_Closing", [&] {
                m_Grid->PrintPreview(*jgPreview);
                AfterDrawing();
            });
        return;
    }
    done(QDialog::Accepted);
}

void dlgPrint::Form_Unload() { RestoreLayout(); }

void dlgPrint::RestoreLayout() {
    if (m_Grid && !m_SavedLayout.isEmpty())
        OnErrorResumeNext([&] { m_Grid->LoadLayoutString(m_SavedLayout); });
}

void dlgPrint::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Form_Resize();
}

void dlgPrint::Form_Resize() {
    const QRect inner = contentsRect();
    const QRect preview = jgPreview->geometry();
    jgPreview->resize(qMax(0, inner.width() - preview.left() - forms::TwipsToPixels(110)),
                      qMax(0, inner.height() - preview.top()));
    txtTitle->resize(qMax(0, inner.width() - txtTitle->x() - forms::TwipsToPixels(130)), txtTitle->height());
    // The buttons keep their places, over the preview.
    for (QPushButton* button : {cmdDefaultFont, cmdFont, cmdDopasuj, cmdExport})
        button->raise();
}

void dlgPrint::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        MainModule::ShowHelp();
        return;
    }
    QDialog::keyPressEvent(event);
}
