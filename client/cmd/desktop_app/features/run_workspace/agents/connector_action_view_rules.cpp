#include "features/run_workspace/agents/connector_action_view_rules.h"

#include <QDateTime>

#include <algorithm>

namespace tolvane::ConnectorActionViewRules {

bool isTerminal(llm::ConnectorActionState state)
{
    switch (state) {
    case llm::CONNECTOR_ACTION_STATE_SUCCEEDED:
    case llm::CONNECTOR_ACTION_STATE_FAILED:
    case llm::CONNECTOR_ACTION_STATE_CANCELLED:
    case llm::CONNECTOR_ACTION_STATE_ORPHANED:
        return true;
    default:
        return false;
    }
}

bool canStart(const llm::ConnectorActionAuditRecord& record)
{
    const auto state = record.action().state();
    return state == llm::CONNECTOR_ACTION_STATE_PREPARED
        || (state == llm::CONNECTOR_ACTION_STATE_WAITING_APPROVAL
            && record.approval_state() == llm::CONNECTOR_ACTION_APPROVAL_STATE_APPROVED);
}

bool canCancel(const llm::ConnectorActionAuditRecord& record)
{
    const auto state = record.action().state();
    return state == llm::CONNECTOR_ACTION_STATE_PREPARED || state == llm::CONNECTOR_ACTION_STATE_WAITING_APPROVAL
        || state == llm::CONNECTOR_ACTION_STATE_RUNNING;
}

std::optional<QString> approvalNoteKey(const llm::ConnectorActionAuditRecord& record)
{
    if (record.action().state() != llm::CONNECTOR_ACTION_STATE_WAITING_APPROVAL)
        return std::nullopt;
    return record.approval_state() == llm::CONNECTOR_ACTION_APPROVAL_STATE_APPROVED
        ? QStringLiteral("connector.actions.approved_not_started")
        : QStringLiteral("connector.actions.waiting_approval");
}

bool startsExpanded(const std::vector<llm::ConnectorActionAuditRecord>& records)
{
    return std::any_of(records.begin(), records.end(),
        [](const auto& record) { return !isTerminal(record.action().state()); });
}

QString auditRequestId(const llm::ConnectorActionAuditEvent& event)
{
    const llm::ConnectorAction& snapshot = event.action_snapshot();
    if (!snapshot.cancel_request_id().empty())
        return QString::fromStdString(snapshot.cancel_request_id());
    if (!snapshot.start_request_id().empty())
        return QString::fromStdString(snapshot.start_request_id());
    return QString::fromStdString(snapshot.request_id());
}

QString auditTime(const llm::ConnectorActionAuditEvent& event)
{
    const qint64 millis = event.created_at().seconds() * 1000 + event.created_at().nanos() / 1'000'000;
    return QDateTime::fromMSecsSinceEpoch(millis).toLocalTime().toString(Qt::ISODateWithMs);
}

} // namespace tolvane::ConnectorActionViewRules
