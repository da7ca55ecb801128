/*
 * Builds the start-up splash: a fixed-size, frameless tool dialog with a boxed frame, a centred
 * title label, two credit labels and a version label, centred on the primary screen. The
 * constructor sizes the window first, places the other parts relative to that size, then calls
 * Form_Load to fill in the version text and move its label into the bottom-right corner.
 * ShowPainted shows the window and waits briefly for the window system to expose it before forcing
 * a paint.
 */
#include "frame/frmSplash.h"

#include "frame/ProgramValues.h"
#include "platform/forms/Twips.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QWindow>

namespace {

// The label is owned by its parent and is deleted with it; the object name lets it be found by
// name.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, const QFont& font) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    return label;
}

QFont Font(const char* family, double points, bool bold) {
    QFont font(QString::fromLatin1(family));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace

frmSplash::frmSplash(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::Tool) {
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QStringLiteral("Velmora"));
    // The size is set before anything else because the frame's geometry, the title's width and the
    // version label's position are all computed from it.
    setFixedSize(forms::TwipsToPixels(7485), forms::TwipsToPixels(3720));

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    // rect() already reflects the fixed size here, so the box outline runs along the window's
    // edge.
    frame->setGeometry(rect());

    Label9 = MakeLabel(frame, QStringLiteral("Label9"), QStringLiteral("Velmora"), Font("Arial", 15.75, true));
    Label9->setAlignment(Qt::AlignCenter);
    Label9->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128);"));
    // The label spans the full window width, so AlignCenter centres the text horizontally.
    Label9->setGeometry(0, forms::TwipsToPixels(1200), width(), forms::TwipsToPixels(600));

    QLabel* by = MakeLabel(frame, QStringLiteral("lblOpracowanie"), QStringLiteral("opracowanie:"), Font("Verdana", 6.75, false));
    by->move(forms::TwipsToPixels(240), forms::TwipsToPixels(2880));
    by->adjustSize();
    QLabel* credit = MakeLabel(frame, QStringLiteral("lblAutor"), QStringLiteral("Zespół programistów Velmora"),
                               Font("Verdana", 6.75, true));
    credit->move(forms::TwipsToPixels(240), forms::TwipsToPixels(3090));
    credit->adjustSize();

    // Created empty; Form_Load sets the text and the position once the label's size is known.
    lblVersion = MakeLabel(frame, QStringLiteral("lblVersion"), QString(), Font("Tahoma", 8.25, true));
    lblVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Called only after lblVersion exists, because Form_Load dereferences it.
    Form_Load();

    // Subtracting the window's own centre from the centre of the free screen area gives the
    // top-left corner. With no primary screen, the window keeps its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmSplash::Form_Load() {
    lblVersion->setText(MainModule::VersionTextWithRevision(MainModule::App));
    lblVersion->adjustSize();
    // adjustSize must run first, since the position subtracts the label's own width and height.
    // This leaves a 240-twip margin to the right edge and to the bottom edge.
    lblVersion->move(width() - lblVersion->width() - forms::TwipsToPixels(240),
                     height() - lblVersion->height() - forms::TwipsToPixels(240));
}

void frmSplash::ShowPainted() {
    show();
    // The window system maps the window first; a paint before that would go nowhere.
    QElapsedTimer clock;
    clock.start();
    // The wait ends after at most 1000 ms, even if the window is never exposed. Each pass handles
    // events for up to 20 ms, and user input is excluded, so clicks are not acted on during
    // start-up.
    while (!(windowHandle() && windowHandle()->isExposed()) && clock.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    repaint();
    // repaint only paints the widget; this pass lets the window system take the result before
    // start-up work blocks the loop.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
