#pragma once

// One connector action of the run: its state, integration and operation, its target and binding
// to the run, the approval note, start and cancel, and below a divider its folded audit trail.
// The card only asks; the section runs the calls and marks the card busy meanwhile.

#include "features/thread_tools/common/thread_tool_card.h"

#include "brivanta/facade/llm/connectors.pb.h"

class QPushButton;

namespace tolvane {

class CollapsibleSection;

class ConnectorActionRecordCard : public ThreadToolCard {
    Q_OBJECT
public:
    static constexpr double kStateIconSize = 20;
    static constexpr int kGap = 8;
    static constexpr int kSmallGap = 4;

    explicit ConnectorActionRecordCard(const brivanta::facade::llm::ConnectorActionAuditRecord& record,
        QWidget* parent = nullptr);

    // Disables both buttons while a call for this action runs.
    void setBusy(bool busy);
    QPushButton* startButton() const { return start_; }
    QPushButton* cancelButton() const { return cancel_; }
    CollapsibleSection* auditSection() const { return audit_; }

signals:
    void startRequested();
    void cancelRequested();

private:
    QWidget* eventRow(const brivanta::facade::llm::ConnectorActionAuditEvent& event) const;

    QPushButton* start_ = nullptr;
    QPushButton* cancel_ = nullptr;
    CollapsibleSection* audit_ = nullptr;
};

} // namespace tolvane
