#pragma once

// The audit section of the run's connector actions: one card per record, in the order given,
// folded open while any action is still under way. Start and cancel go through the connector
// gateway of the scope; one call per action at a time, calls for different actions may overlap.
// A successful call reloads the run's workspace (its actions and pending approvals with it); a
// failed one says so with its public message and reloads nothing.
//
//   auto* section = new RunWorkspaceConnectorActions(scope, records);

#include "brivanta/facade/llm/connectors.pb.h"

#include <QCoro/QCoroTask>
#include <QHash>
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

    CollapsibleSection* section() const { return section_; }
    bool isInFlight(const QString& actionId) const { return inFlight_.contains(actionId); }

private:
    using Call = std::function<QCoro::Task<brivanta::facade::llm::ConnectorAction>(ConnectorGateway&)>;

    void start(const brivanta::facade::llm::ConnectorAction& action);
    void cancel(const brivanta::facade::llm::ConnectorAction& action);
    static QCoro::Task<void> mutate(QPointer<RunWorkspaceConnectorActions> self, QString actionId, Call call);
    void render();

    ProviderContainer& scope_;
    CollapsibleSection* section_ = nullptr;
    QHash<QString, ConnectorActionRecordCard*> cards_;
    QSet<QString> inFlight_;
};

} // namespace tolvane
