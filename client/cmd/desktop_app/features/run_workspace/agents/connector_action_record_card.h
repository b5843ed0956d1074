#pragma once

// One connector action of the run: its state, integration and operation, its target and binding
// to the run, the approval note, start and cancel, and below a divider its folded audit trail.
// The card only asks; the section runs the calls and marks the card busy meanwhile. A later read
// of the same action is set in place: its buttons shown as its state allows, its audit events kept
// by their sequence.

#include "features/thread_tools/common/thread_tool_card.h"

#include "brivanta/facade/llm/connectors.pb.h"

#include "core/widgets/layout/keyed_widgets.h"

class QLabel;
class QPushButton;

namespace tolvane {

class CollapsibleSection;
class ElidedLabel;
class TextChip;

class ConnectorActionRecordCard : public ThreadToolCard {
    Q_OBJECT
public:
    static constexpr double kStateIconSize = 20;
    static constexpr int kGap = 8;
    static constexpr int kSmallGap = 4;

    explicit ConnectorActionRecordCard(const brivanta::facade::llm::ConnectorActionAuditRecord& record,
        QWidget* parent = nullptr);

    void setRecord(const brivanta::facade::llm::ConnectorActionAuditRecord& record);
    const brivanta::facade::llm::ConnectorAction& action() const { return action_; }

    // Disables both buttons while a call for this action runs.
    void setBusy(bool busy);
    QPushButton* startButton() const { return start_; }
    QPushButton* cancelButton() const { return cancel_; }
    CollapsibleSection* auditSection() const { return audit_; }

signals:
    void startRequested();
    void cancelRequested();

private:
    static QWidget* eventRow(const brivanta::facade::llm::ConnectorActionAuditEvent& event);

    brivanta::facade::llm::ConnectorAction action_;
    QLabel* stateIcon_ = nullptr;
    ElidedLabel* heading_ = nullptr;
    TextChip* state_ = nullptr;
    QLabel* target_ = nullptr;
    QLabel* binding_ = nullptr;
    QLabel* note_ = nullptr;
    QWidget* actions_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* cancel_ = nullptr;
    CollapsibleSection* audit_ = nullptr;
    KeyedWidgets<brivanta::facade::llm::ConnectorActionAuditEvent> events_;
};

} // namespace tolvane
