/*
 * Builds the chooser dialog as a two-column tree, with one branch per run of calls of the same
 * report and one leaf per call. Each leaf's column 1 stores the call's index into calls_. Choosing
 * by the button, Enter or a double click asks the call's parameters while the dialog is still
 * open, and only an answer accepts it; a thrown failure is kept and the dialog rejected.
 */
#include "platform/reports/ReportChooser.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
const int CallRole = Qt::UserRole + 1;
}

ReportChooser::ReportChooser(const QList<ReportCall>& calls, ParameterQuestions ask, QWidget* parent)
    : QDialog(parent), calls_(calls), ask_(std::move(ask)), lstRaporty_(new QTreeWidget(this)),
      cmdWybierz_(new QPushButton(QStringLiteral("Wybierz"), this)) {
    setObjectName(QStringLiteral("dlgRaporty"));
    setWindowTitle(QStringLiteral("Raporty"));
    lstRaporty_->setObjectName(QStringLiteral("lstRaporty"));
    lstRaporty_->setHeaderLabels({QStringLiteral("Raport"), QStringLiteral("Wydruk")});
    lstRaporty_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);

    // One branch per report, its calls below it.
    QTreeWidgetItem* report = nullptr;
    for (int i = 0; i < calls_.size(); ++i) {
        const ReportCall& call = calls_[i];
        // Branches follow consecutive report ids, so calls of one report that are not adjacent
        // start a second branch of the same name.
        if (!report || report->data(0, CallRole).toInt() != call.ReportId) {
            report = new QTreeWidgetItem(lstRaporty_, {call.ReportName});
            report->setData(0, CallRole, call.ReportId);
            // Branch items are enabled but not selectable, and they carry data only in column 0,
            // so the column 1 check tells them from calls.
            report->setFlags(Qt::ItemIsEnabled);
        }
        auto* item = new QTreeWidgetItem(report, {call.Title, call.PrintoutName});
        item->setData(1, CallRole, i);
    }
    lstRaporty_->expandAll();

    cmdWybierz_->setObjectName(QStringLiteral("cmdWybierz"));
    cmdWybierz_->setEnabled(false);
    // Enter in the list chooses the printout marked in it.
    cmdWybierz_->setDefault(true);
    auto* cmdZamknij = new QPushButton(QStringLiteral("Zamknij"), this);
    cmdZamknij->setObjectName(QStringLiteral("cmdZamknij"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdWybierz_);
    buttons->addWidget(cmdZamknij);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lstRaporty_);
    layout->addLayout(buttons);
    resize(480, 320);

    connect(lstRaporty_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        cmdWybierz_->setEnabled(current && current->data(1, CallRole).isValid());
    });
    connect(lstRaporty_, &QTreeWidget::itemDoubleClicked, this, [this] { cmdWybierz_Click(); });
    connect(cmdWybierz_, &QPushButton::clicked, this, [this] { cmdWybierz_Click(); });
    connect(cmdZamknij, &QPushButton::clicked, this, &QDialog::reject);
}

void ReportChooser::cmdWybierz_Click() {
    const QTreeWidgetItem* current = lstRaporty_->currentItem();
    if (!current || !current->data(1, CallRole).isValid())
        return;
    const ReportCall call = calls_.value(current->data(1, CallRole).toInt());
    // Starts as empty answers, so without a question function the call is accepted with no
    // parameters.
    std::optional<reports::AskedParameters> asked = reports::AskedParameters{};
    try {
        if (ask_)
            asked = ask_(call);
    } catch (...) {
        failure_ = std::current_exception();
        reject();
        return;
    }
    // A cancelled question leaves the dialog open with nothing chosen.
    if (!asked)
        return;
    chosen_ = call;
    asked_ = *asked;
    accept();
}
