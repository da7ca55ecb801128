#include "platform/gridex/GEXPreview.h"

#include "platform/forms/PrintOutput.h"
#include "platform/gridex/GridEX.h"

#include <QEvent>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace gridex {

GEXPreview::GEXPreview(QWidget* parent)
    : QWidget(parent),
      pageSetup_(new QPushButton(QStringLiteral("&Ustawienia strony"), this)),
      print_(new QPushButton(QStringLiteral("&Drukuj"), this)),
      close_(new QPushButton(QStringLiteral("Zamknij"), this)),
      printer_(new QPrinter(QPrinter::HighResolution)) {
    pageSetup_->setObjectName(QStringLiteral("cmdPageSetup"));
    print_->setObjectName(QStringLiteral("cmdPrint"));
    close_->setObjectName(QStringLiteral("cmdClose"));
    // The preview only measures with the printer; it never prints through it.
    printer_->setOutputFormat(QPrinter::PdfFormat);
    view_ = new QPrintPreviewWidget(printer_, this);
    view_->setObjectName(QStringLiteral("pages"));
    view_->setZoomMode(QPrintPreviewWidget::FitToWidth);
    connect(view_, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* printer) { Paint(*printer); });
    // Fitting to the width keeps the middle of the page in view; the reader starts at its top.
    connect(view_, &QPrintPreviewWidget::previewChanged, this, [this] {
        if (atStart_)
            ShowStartPageTop();
    });
    if (auto* pages = view_->findChild<QGraphicsView*>()) {
        pages->installEventFilter(this);
        pages->viewport()->installEventFilter(this);
        for (QScrollBar* bar : {pages->verticalScrollBar(), pages->horizontalScrollBar()})
            connect(bar, &QAbstractSlider::actionTriggered, this, [this] { atStart_ = false; });
    }

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(2, 2, 2, 2);
    for (QPushButton* button : {pageSetup_, print_, close_}) {
        button->setAutoDefault(false);
        bar->addWidget(button);
    }
    bar->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(view_, 1);

    connect(pageSetup_, &QPushButton::clicked, this, &GEXPreview::PageSetup);
    connect(print_, &QPushButton::clicked, this, &GEXPreview::Print);
    connect(close_, &QPushButton::clicked, this, &GEXPreview::ClosePreview);
}

GEXPreview::~GEXPreview() {
    delete view_;
    delete printer_;
}

QFont GEXPreview::ToolbarFont() const { return pageSetup_->font(); }

void GEXPreview::SetToolbarFont(const QFont& font) {
    for (QPushButton* button : {pageSetup_, print_, close_})
        button->setFont(font);
}

QString GEXPreview::PageSetupButtonText() const { return pageSetup_->text(); }
void GEXPreview::SetPageSetupButtonText(const QString& text) { pageSetup_->setText(text); }
QString GEXPreview::PrintButtonText() const { return print_->text(); }
void GEXPreview::SetPrintButtonText(const QString& text) { print_->setText(text); }
QString GEXPreview::CloseButtonText() const { return close_->text(); }
void GEXPreview::SetCloseButtonText(const QString& text) { close_->setText(text); }

void GEXPreview::SetStartPage(int page) {
    startPage_ = qMax(0, page);
    atStart_ = true;
    if (view_->pageCount() > 0)
        view_->setCurrentPage(qMin(startPage_ + 1, view_->pageCount()));
    ShowStartPageTop();
}

void GEXPreview::ShowStartPageTop() {
    auto* pages = view_->findChild<QGraphicsView*>();
    if (!pages || !pages->scene())
        return;
    QList<QGraphicsItem*> sheets;
    for (QGraphicsItem* item : pages->scene()->items())
        if (!item->parentItem())
            sheets.append(item);
    if (sheets.isEmpty())
        return;
    std::sort(sheets.begin(), sheets.end(),
              [](const QGraphicsItem* a, const QGraphicsItem* b) { return a->sceneBoundingRect().top() < b->sceneBoundingRect().top(); });
    const QRectF sheet = sheets.at(qMin(startPage_, int(sheets.size()) - 1))->sceneBoundingRect();
    QScrollBar* bar = pages->verticalScrollBar();
    bar->setValue(bar->value() + pages->mapFromScene(sheet.topLeft()).y());
}

bool GEXPreview::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::KeyPress:
        atStart_ = false;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void GEXPreview::Render(GridEX& grid) {
    grid_ = &grid;
    Refresh();
}

void GEXPreview::Refresh() {
    view_->updatePreview();
    SetStartPage(startPage_);
}

int GEXPreview::PageCount() const { return view_->pageCount(); }

void GEXPreview::Paint(QPrinter& printer) {
    if (!grid_)
        return;
    // The margins of the grid's page layout hold for painting too.
    printer.setFullPage(false);
    grid_->PrintPages(printer);
}

void GEXPreview::PageSetup() {
    if (!grid_ || !grid_->PrinterProperties().ShowPageSetup(window()))
        return;
    bool cancel = false;
    Q_EMIT PageSetupChanged(cancel);
    if (!cancel)
        Refresh();
    Q_EMIT Closing();
}

void GEXPreview::Print() {
    if (grid_) {
        const GridEXPrinterSettings& settings = grid_->PrinterProperties();
        forms::OutputRequest request;
        const QString title = settings.HeaderString(1);
        request.DocumentName = title.isEmpty() ? settings.DocumentName : title;
        request.StraightToPrinter = true;
        request.PdfFolder = PdfFolder;
        request.PageMm = settings.PageLayout().pageSize().size(QPageSize::Millimeter);
        request.Orientation = settings.PageLayout().orientation();
        lastPdf_ = forms::Output(request, [this](QPrinter& printer) { Paint(printer); });
    }
    Q_EMIT Closing();
}

void GEXPreview::ClosePreview() { Q_EMIT Closing(); }

} // namespace gridex
