/*
 * Builds a page setup form from a QPageLayout and reads one back: a list of five paper sizes, a
 * portrait or landscape choice and four margin boxes in millimetres, all filled from the layout
 * given when constructed. PageLayout builds a new layout from the widgets as they stand, so it is
 * read after the dialog is accepted. The dialog keeps no copy of the layout it was given.
 */
#include "platform/gridex/GridEXPageSetupDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

namespace gridex {

GridEXPageSetupDialog::GridEXPageSetupDialog(const QPageLayout& layout, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PageSetup"));
    setWindowTitle(QStringLiteral("Ustawienia strony"));
    auto* form = new QFormLayout(this);

    size_ = new QComboBox(this);
    size_->setObjectName(QStringLiteral("cboPaper"));
    for (QPageSize::PageSizeId id :
         {QPageSize::A4, QPageSize::A3, QPageSize::A5, QPageSize::Letter, QPageSize::Legal})
        size_->addItem(QPageSize::name(id), int(id));
    // A paper size not among the five listed makes findData return -1, and the list then falls
    // back to its first item, A4.
    const int current = size_->findData(int(layout.pageSize().id()));
    size_->setCurrentIndex(current < 0 ? 0 : current);
    form->addRow(QStringLiteral("Rozmiar papieru:"), size_);

    portrait_ = new QRadioButton(QStringLiteral("Pionowa"), this);
    portrait_->setObjectName(QStringLiteral("optPortrait"));
    landscape_ = new QRadioButton(QStringLiteral("Pozioma"), this);
    landscape_->setObjectName(QStringLiteral("optLandscape"));
    (layout.orientation() == QPageLayout::Landscape ? landscape_ : portrait_)->setChecked(true);
    auto* orientation = new QHBoxLayout;
    orientation->addWidget(portrait_);
    orientation->addWidget(landscape_);
    form->addRow(QStringLiteral("Orientacja:"), orientation);

    // Margins are read in millimetres whatever unit the layout holds, the same unit PageLayout
    // builds with, so an accepted dialog gives back the margins it showed.
    const QMarginsF m = layout.margins(QPageLayout::Millimeter);
    const double values[4] = {m.left(), m.top(), m.right(), m.bottom()};
    const char* labels[4] = {"Margines lewy (mm):", "Margines górny (mm):", "Margines prawy (mm):",
                             "Margines dolny (mm):"};
    for (int i = 0; i < 4; ++i) {
        margins_[i] = new QDoubleSpinBox(this);
        // The range is set before the value so that a margin up to 100 mm is kept; a larger margin
        // is clamped to 100, and one decimal keeps 12.34 as 12.3.
        margins_[i]->setRange(0, 100);
        margins_[i]->setDecimals(1);
        margins_[i]->setValue(values[i]);
        form->addRow(QString::fromUtf8(labels[i]), margins_[i]);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Anuluj"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

QPageLayout GridEXPageSetupDialog::PageLayout() const {
    // The list's item data holds each PageSizeId as an int, added with the name, and is turned
    // back into the id here.
    return QPageLayout(QPageSize(QPageSize::PageSizeId(size_->currentData().toInt())),
                       landscape_->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(margins_[0]->value(), margins_[1]->value(), margins_[2]->value(),
                                 margins_[3]->value()),
                       QPageLayout::Millimeter);
}

} // namespace gridex
