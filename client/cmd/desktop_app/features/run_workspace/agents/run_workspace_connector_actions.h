#pragma once

// The audit section of the run's connector actions: one card per record, in the order given,
// folded open while any action is still under way. Start and cancel go through the connector
// gateway of the scope; one call per action at a time, calls for different actions may overlap.
// A successful call reloads the run's workspace (its actions and pending approvals with it); a
// failed one says so with its public message and reloads nothing.
//
//   auto* section = new RunWorkspaceConnectorActions(scope, records);
//   section->setRecords(reloaded);   // each action's card kept by its id, set in place

#include "brivanta/facade/llm/connectors.pb.h"

#include "core/widgets/layout/keyed_widgets.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>
#include <vector>

namespace tolvane {

class CollapsibleSection;
class ConnectorActionRecordCard;
class ConnectorGateway;
class ProviderContainer;

class RunWorkspaceConnectorActions : public QWidget {
    Q_OBJECT
public:
    RunWorkspaceConnectorActions(ProviderContainer& scope,
        std::vector<brivanta::facade::llm::ConnectorActionAuditRecord> records, QWidget* parent = nullptr);

    // The section stays folded or open as the user left it.
    void setRecords(const std::vector<brivanta::facade::llm::ConnectorActionAuditRecord>& records);

    CollapsibleSection* section() const { return section_; }
    bool isInFlight(const QString& actionId) const { return inFlight_.contains(actionId); }

private:
    using Call = std::function<QCoro::Task<brivanta::facade::llm::ConnectorAction>(ConnectorGateway&)>;

    void start(const brivanta::facade::llm::ConnectorAction& action);
    void cancel(const brivanta::facade::llm::ConnectorAction& action);
    static QCoro::Task<void> mutate(QPointer<RunWorkspaceConnectorActions> self, QString actionId, Call call);
    ConnectorActionRecordCard* cardFor(const brivanta::facade::llm::ConnectorActionAuditRecord& record);
    void render();

    ProviderContainer& scope_;
    CollapsibleSection* section_ = nullptr;
    KeyedWidgets<brivanta::facade::llm::ConnectorActionAuditRecord, ConnectorActionRecordCard> cards_;
    QSet<QString> inFlight_;
};

} // namespace tolvane
