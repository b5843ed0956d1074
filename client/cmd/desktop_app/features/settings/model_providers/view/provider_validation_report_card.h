#pragma once

// The result of validating a provider: overall status, latency and time, one row per check, the
// source of the tool-calling facts and whether the check may have cost money. Compact under each
// provider card, full in the add page and the edit dialog. Display only. A later report of the
// same provider is set in the parts there: a check row is kept by its place in the report.
//
//   auto* report = new ProviderValidationReportCard(provider.providerId, provider.validationReport, true);
//   report->setReport(answer.validationReport);   // after the next attempt

#include "features/model_providers/data/provider_validation_report.h"

#include <QWidget>

#include <memory>

namespace tolvane {

// The check's issue text key: "settings.provider.validation.issue." and the code's snake-case name.
QString providerValidationIssueKey(ProviderValidationIssueCode code);
// The label key of where the tool-calling facts come from; unknown sources read as unspecified.
QString providerToolCapabilitySourceKey(ModelToolCapabilitySource source);
// Local time as "2025-03-05 09:07:03".
QString formatValidationTime(const QDateTime& time);

class ProviderValidationReportCard : public QWidget {
    Q_OBJECT
public:
    ProviderValidationReportCard(const QString& providerId, const ProviderValidationReport& report, bool compact,
        QWidget* parent = nullptr);
    ~ProviderValidationReportCard() override;

    void setReport(const ProviderValidationReport& report);
    const ProviderValidationReport& report() const { return report_; }

signals:
    // After each report set; the card's parts follow it.
    void reportShown();

private:
    struct Checks;

    ProviderValidationReport report_;
    std::unique_ptr<Checks> checks_;
};

} // namespace tolvane
