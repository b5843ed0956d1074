/*
 * Builds connector requests and judges what an action's recorded state allows, without sending
 * anything. Ids for start and cancel come from the ConnectorRequestIds the caller passes in, so a
 * retry must use the same object to repeat its id. The predicates read an audit record, which
 * holds the action's state and its approval's state separately.
 */
#include "features/llm/data/connectors/connector_action_rules.h"

#include "features/llm/data/common/llm_request_error.h"

namespace tolvane {

llm::ListConnectorCapabilitiesRequest ConnectorActionRules::listCapabilities(
    const llm::AgentPermissionProfileRef& profile)
{
    llm::ListConnectorCapabilitiesRequest request;
    *request.mutable_permission_profile() = profile;
    return request;
}

llm::ListConnectorActionsRequest ConnectorActionRules::listActions(const std::string& runId)
{
    requireNotBlank(runId, "run id is empty");
    llm::ListConnectorActionsRequest request;
    request.set_run_id(runId);
    request.set_page_size(kActionPageSize);
    return request;
}

// The approval id is taken from the parameter, not from the action's own approval_id, so a caller
// holding the result of actionOfApproval still has to pass it.
llm::StartConnectorActionRequest ConnectorActionRules::start(const llm::ConnectorAction& action,
    const std::string& approvalId, ConnectorRequestIds& ids)
{
    llm::StartConnectorActionRequest request;
    request.set_request_id(ids.startRequestId(action.action_id()));
    request.set_action_id(action.action_id());
    request.set_expected_action_sha256(action.action_sha256());
    request.set_approval_id(approvalId);
    return request;
}

llm::CancelConnectorActionRequest ConnectorActionRules::cancel(const llm::ConnectorAction& action,
    ConnectorRequestIds& ids)
{
    llm::CancelConnectorActionRequest request;
    // Drawn from the cancel ids, apart from the start id of the same action.
    request.set_request_id(ids.cancelRequestId(action.action_id()));
    request.set_action_id(action.action_id());
    request.set_expected_action_sha256(action.action_sha256());
    return request;
}

llm::ConnectorAction ConnectorActionRules::actionOfApproval(const std::string& actionId,
    const std::string& actionSha256, const std::string& approvalId)
{
    // Id and hash are all that start and cancel read from an action. The state keeps its default
    // value and says nothing about the real action.
    llm::ConnectorAction action;
    action.set_action_id(actionId);
    action.set_action_sha256(actionSha256);
    action.set_approval_id(approvalId);
    return action;
}

bool ConnectorActionRules::canStart(const llm::ConnectorActionAuditRecord& record)
{
    const auto state = record.action().state();
    // WAITING_APPROVAL alone is not enough: with the approval still undecided the result is false,
    // and once it is APPROVED the result is true.
    return state == llm::CONNECTOR_ACTION_STATE_PREPARED || isApprovedNotStarted(record);
}

bool ConnectorActionRules::canCancel(const llm::ConnectorActionAuditRecord& record)
{
    // The approval state plays no part here, so an action that is approved but not started can be
    // both started and cancelled.
    const auto state = record.action().state();
    return state == llm::CONNECTOR_ACTION_STATE_PREPARED || state == llm::CONNECTOR_ACTION_STATE_WAITING_APPROVAL
        || state == llm::CONNECTOR_ACTION_STATE_RUNNING;
}

bool ConnectorActionRules::isApprovedNotStarted(const llm::ConnectorActionAuditRecord& record)
{
    return record.action().state() == llm::CONNECTOR_ACTION_STATE_WAITING_APPROVAL
        && record.approval_state() == llm::CONNECTOR_ACTION_APPROVAL_STATE_APPROVED;
}

QString ConnectorActionRules::targetLabel(const llm::ConnectorActionTarget& target)
{
    if (target.target_case() == llm::ConnectorActionTarget::kBrowserOrigin)
        return QString::fromStdString(target.browser_origin());
    // An unset target ends up here too and yields an empty label if no resource id was set.
    return QString::fromStdString(target.resource_id());
}

QString ConnectorActionRules::eventRequestId(const llm::ConnectorActionAuditEvent& event)
{
    const auto& action = event.action_snapshot();
    // Unset protobuf strings read as empty, so the latest step is tested first: an action started
    // as "s1" and then cancelled as "c1" gives "c1".
    if (!action.cancel_request_id().empty())
        return QString::fromStdString(action.cancel_request_id());
    if (!action.start_request_id().empty())
        return QString::fromStdString(action.start_request_id());
    return QString::fromStdString(action.request_id());
}

} // namespace tolvane
