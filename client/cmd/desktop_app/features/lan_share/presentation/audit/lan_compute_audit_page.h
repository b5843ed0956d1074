#pragma once

// "LAN 算力执行记录": the receipts of shared compute, filtered by outcome and text. On a wide page
// the chosen receipt (else the first shown) stands in a side panel; on a narrow one choosing a
// receipt pushes its detail page.
//
//   stack->push(new LanComputeAuditPage(scope));

#include "features/lan_share/presentation/audit/audit_format.h"
#include "features/lan_share/state/lan_compute_audit_notifier.h"

#include "core/state/subscription.h"

#include <QWidget>

#include <optional>

class QHBoxLayout;
class QToolButton;
class QVBoxLayout;

namespace tolvane {

class AuditListPane;
class ProviderContainer;

class LanComputeAuditPage : public QWidget {
    Q_OBJECT
public:
    explicit LanComputeAuditPage(ProviderContainer& scope, QWidget* parent = nullptr);
    ~LanComputeAuditPage() override;

    AuditListPane* listPane() const { return pane_; }
    bool usesSidePanel() const { return side_; }
    // The receipt the side panel shows, none without one.
    std::optional<QString> shownExecutionId() const { return shownId_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void render();
    // Beside the list from the width the side panel fits, in place.
    void takeForm(bool side);
    QList<LanComputeReceiptAuditRecord> filteredRecords(const LanComputeAuditState& value) const;
    // The record to show beside the list: the one chosen, else the first when there is a side panel.
    std::optional<QString> chooseShown(const QList<LanComputeReceiptAuditRecord>& filtered);
    void showSide(const QList<LanComputeReceiptAuditRecord>& filtered);
    void chooseRecord(const LanComputeReceiptAuditRecord& record);

    ProviderContainer& scope_;
    QString query_;
    AuditOutcomeFilter filter_ = AuditOutcomeFilter::all;
    std::optional<QString> selectedId_;
    std::optional<QString> shownId_;
    bool side_ = false;
    // What the side panel holds: the record it was made for.
    std::optional<QString> sideShowsId_;
    bool sideBuilt_ = false;

    QToolButton* refresh_;
    QWidget* status_;
    QVBoxLayout* statusColumn_;
    QWidget* loaded_;
    AuditListPane* pane_;
    QWidget* sideColumn_;
    QVBoxLayout* sideLayout_;
    Subscription watching_;
};

} // namespace tolvane
