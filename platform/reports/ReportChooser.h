#pragma once

#include "platform/reports/ReportCall.h"
#include "platform/reports/ReportParameters.h"

#include <QDialog>
#include <QList>
#include <exception>
#include <functional>
#include <optional>

class QPushButton;
class QTreeWidget;

// The report control's chooser: the listed reports with their calls; the employee picks one call
// and answers its parameters while the chooser stays open, so that an answer refused or a parameter
// cancelled leaves the chooser as it was.
class ReportChooser : public QDialog {
    Q_OBJECT
public:
    // Asks a call's parameters; none when the employee cancelled.
    using ParameterQuestions = std::function<std::optional<reports::AskedParameters>(const ReportCall&)>;

    explicit ReportChooser(const QList<ReportCall>& calls, ParameterQuestions ask = {}, QWidget* parent = nullptr);

    // The call chosen when the dialog was accepted, and the answers to its parameters.
    std::optional<ReportCall> Chosen() const { return chosen_; }
    const reports::AskedParameters& Asked() const { return asked_; }
    // A failure while asking closed the chooser: it goes on to the caller, whose guard reports it
    // (nothing escapes into the event loop).
    void RethrowFailure() const {
        if (failure_)
            std::rethrow_exception(failure_);
    }

private:
    void cmdWybierz_Click();

    QList<ReportCall> calls_;
    ParameterQuestions ask_;
    QTreeWidget* lstRaporty_;
    QPushButton* cmdWybierz_;
    std::optional<ReportCall> chosen_;
    reports::AskedParameters asked_;
    std::exception_ptr failure_;
};
