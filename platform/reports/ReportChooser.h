#pragma once

#include "platform/reports/ReportCall.h"

#include <QDialog>
#include <QList>
#include <optional>

class QPushButton;
class QTreeWidget;

// The report control's chooser: the listed reports with their calls; the employee picks one call.
class ReportChooser : public QDialog {
    Q_OBJECT
public:
    explicit ReportChooser(const QList<ReportCall>& calls, QWidget* parent = nullptr);

    // The call chosen when the dialog was accepted.
    std::optional<ReportCall> Chosen() const { return chosen_; }

private:
    void cmdWybierz_Click();

    QList<ReportCall> calls_;
    QTreeWidget* lstRaporty_;
    QPushButton* cmdWybierz_;
    std::optional<ReportCall> chosen_;
};
