/*
 * Shows connector action records as cards in a collapsible section, and starts or cancels an
 * action when its card asks. Both requests go through mutate, which keeps a set of action ids in
 * flight, calls the gateway and then has the run workspace refreshed. Cards are matched to records
 * by action id, so a refresh updates them in place. As the section may be gone when a call
 * returns, mutate is given a QPointer to it and tests that before touching anything of the
 * section.
 */
#include "features/run_workspace/agents/run_workspace_connector_actions.h"

#include "features/run_workspace/agents/agents_log.h"
#include "features/run_workspace/agents/collapsible_section.h"
#include "features/run_workspace/agents/connector_action_record_card.h"
#include "features/run_workspace/agents/connector_action_view_rules.h"
#include "features/chat/state/run_workspace_refresh.h"

#include "features/chat/engine/llm_gateway_providers.h"
#include "features/chat/operations/connector_gateway.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/widgets/layout/box_layout.h"

#include <QVBoxLayout>

namespace tolvane {

namespace llm = brivanta::facade::llm;

RunWorkspaceConnectorActions::RunWorkspaceConnectorActions(ProviderContainer& scope,
    std::vector<llm::ConnectorActionAuditRecord> records, QWidget* parent)
    : QWidget(parent)
    , scope_(scope)
    , cards_({.keyOf = [](const llm::ConnectorActionAuditRecord& record) { return QString::fromStdString(record.action().action_id()); },
              .make = [this](const llm::ConnectorActionAuditRecord& record) { return cardFor(record); },
              .update = [](ConnectorActionRecordCard* card, const llm::ConnectorActionAuditRecord& record) { card->setRecord(record); }})
{
    auto* column = columnLayout(this, {0, 0, 0, 0});
    // Whether the section starts open is decided here, from the first records; setRecords changes
    // the count and the cards but not this.
    section_ = new CollapsibleSection(QStringLiteral("link"), tolvane::tr(QStringLiteral("connector.actions.title")),
        tolvane::tr(QStringLiteral("connector.actions.count"), std::nullopt,
            {{QStringLiteral("count"), qlonglong(records.size())}}),
        ConnectorActionViewRules::startsExpanded(records), QStringLiteral("connector-action-audit-section"));
    column->addWidget(section_);
    setRecords(records);
}

void RunWorkspaceConnectorActions::setRecords(const std::vector<llm::ConnectorActionAuditRecord>& records)
{
    section_->setSubtitle(tolvane::tr(QStringLiteral("connector.actions.count"), std::nullopt,
        {{QStringLiteral("count"), qlonglong(records.size())}}));
    placeInOrder(section_->bodyLayout(), cards_.sync(QList<llm::ConnectorActionAuditRecord>(records.begin(), records.end())));
    // Has to follow the sync: new cards start without a busy mark, and an action in flight may be
    // among them.
    render();
}

// A card's buttons act on the action it shows when pressed.
ConnectorActionRecordCard* RunWorkspaceConnectorActions::cardFor(const llm::ConnectorActionAuditRecord& record)
{
    auto* card = new ConnectorActionRecordCard(record);
    connect(card, &ConnectorActionRecordCard::startRequested, this, [this, card] { start(card->action()); });
    connect(card, &ConnectorActionRecordCard::cancelRequested, this, [this, card] { cancel(card->action()); });
    return card;
}

// The action is captured by value, so the request keeps the state and approval id it had at the
// press even if the card gets a newer record meanwhile.
void RunWorkspaceConnectorActions::start(const llm::ConnectorAction& action)
{
    launchGuarded(mutate(QPointer(this), QString::fromStdString(action.action_id()),
        [action](ConnectorGateway& gateway) { return gateway.startAction(action, action.approval_id()); }));
}

void RunWorkspaceConnectorActions::cancel(const llm::ConnectorAction& action)
{
    launchGuarded(mutate(QPointer(this), QString::fromStdString(action.action_id()),
        [action](ConnectorGateway& gateway) { return gateway.cancelAction(action); }));
}

QCoro::Task<void> RunWorkspaceConnectorActions::mutate(QPointer<RunWorkspaceConnectorActions> self, QString actionId,
    Call call)
{
    // One request per action at a time: while a start of "a1" runs, a second start or a cancel of
    // "a1" ends here without a call, but "b2" can go ahead. Reading self unchecked is fine, as a
    // QCoro task runs at once up to its first co_await.
    if (self->inFlight_.contains(actionId))
        co_return;
    self->inFlight_.insert(actionId);
    self->render();
    // The reference is taken while the section is known to exist; after the wait it is used just
    // where self still holds.
    ProviderContainer& scope = self->scope_;
    try {
        QCoro::Task<llm::ConnectorAction> calling = call(*scope.read(connectorGatewayProvider));
        co_await calling;
        // The scope is the section's: once the section is gone it may be too.
        if (self)
            refreshRunWorkspace(scope);
    } catch (...) {
        // Logged even when the section is gone; the message to the user needs the scope and so is
        // skipped then.
        logRunWorkspaceAgentsFailure(QStringLiteral("连接器操作失败"), std::current_exception());
        if (self) {
            scope.read(appFeedbackProvider).error(tolvane::tr(QStringLiteral("connector.actions.failed"), std::nullopt,
                {{QStringLiteral("error"), publicErrorMessage(std::current_exception())}}));
        }
    }
    if (self) {
        // Reached after success and failure alike, so a failed action can be tried again. Other
        // ids in the set keep their marks.
        self->inFlight_.remove(actionId);
        self->render();
    }
}

// Goes over all cards on each call, deriving the mark from the set, so it can be called after any
// change to the set or the cards.
void RunWorkspaceConnectorActions::render()
{
    for (ConnectorActionRecordCard* card : cards_.widgets())
        card->setBusy(inFlight_.contains(QString::fromStdString(card->action().action_id())));
}

} // namespace tolvane
