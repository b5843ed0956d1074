#pragma once

// One compute receipt in full: outcome, result, execution identity, model and runtime, and the
// integrity proof, each identity or digest copyable, and a button that copies a 19-line diagnostic
// summary. LanComputeAuditDetailPage shows it on its own on narrow layouts.
//
//   auto* detail = new LanComputeAuditDetail(scope, record);

#include "features/lan_share/domain/compute_receipt.h"

#include <QCoro/QCoroTask>
#include "core/widgets/text/themed_text.h"

#include <QWidget>

class QBoxLayout;
class QLabel;

namespace tolvane {

class ProviderContainer;

// A label and its value beside it (2 : 3), or the label above the value below 280 wide.
class AuditDetailRow : public QWidget {
    Q_OBJECT
public:
    // The value in `valueColor` of the theme in force (none: the theme's text colour).
    AuditDetailRow(const QString& label, const QString& value, ColorFn valueColor = {}, QWidget* parent = nullptr);

    bool stacked() const;
    QString value() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QBoxLayout* line_;
    QLabel* label_;
    QLabel* value_;
};

class LanComputeAuditDetail : public QWidget {
    Q_OBJECT
public:
    LanComputeAuditDetail(ProviderContainer& scope, const LanComputeReceiptAuditRecord& record, QWidget* parent = nullptr);

    const LanComputeReceiptAuditRecord& record() const { return record_; }
    QCoro::Task<void> copyDiagnosticSummary();
    QCoro::Task<void> copyValue(QString value);

private:
    ProviderContainer& scope_;
    LanComputeReceiptAuditRecord record_;
};

class LanComputeAuditDetailPage : public QWidget {
    Q_OBJECT
public:
    LanComputeAuditDetailPage(ProviderContainer& scope, const LanComputeReceiptAuditRecord& record,
        QWidget* parent = nullptr);
};

} // namespace tolvane
