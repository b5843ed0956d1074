/*
 * Carries out the MCP feature operations over gRPC. A typical method checks that a node agent is
 * connected, copies the app's values into a request, awaits the service call and converts the
 * reply back into app types. Optional values that are absent leave their request field unset.
 * Methods that take secrets add one more duty: the app's copies are wiped before the coroutine
 * waits for the reply, and also when the connection check refuses the call. That makes the order
 * of steps in those methods matter.
 */
#include "features/mcp/data/mcp_feature_grpc_gateway.h"

#include "features/llm/data/common/connection_check.h"
#include "features/mcp/data/mcp_market_conversion.h"

#include "features/llm/data/mcp/mcp_server_requests.h"

#include "core/connection/recovery/node_agent_connector.h"
#include "core/services/wire_record_list.h"
#include "core/utils/secret_wipe.h"

namespace tolvane {

namespace {

std::string bytes(const QByteArray& value)
{
    // The size is passed explicitly because a digest may contain zero bytes. Built from the
    // pointer alone, the string would end at the first of them.
    return std::string(value.constData(), static_cast<std::size_t>(value.size()));
}

// Moves the typed secrets into the request and wipes the app's copies.
void addSecrets(std::vector<MCPInstallSecretInput>& secrets,
    google::protobuf::RepeatedPtrField<llm::MCPInstallSecretInput>* target)
{
    // Iterates by reference so that the wipe reaches the caller's own elements. A loop by value
    // would clear only temporary copies.
    for (MCPInstallSecretInput& secret : secrets) {
        auto* input = target->Add();
        input->set_key(secret.key.toStdString());
        input->set_value(secret.value.toStdString());
        // Must follow the copy into the request. The key stays, since only the value is secret.
        wipeSecret(secret.value);
    }
}

void wipeAll(std::vector<MCPInstallSecretInput>& secrets)
{
    for (MCPInstallSecretInput& secret : secrets)
        wipeSecret(secret.value);
}

// Without a node agent the typed secrets go nowhere: they are wiped before the call is refused.
void requireConnectionForSecrets(const ChannelProvider& channels, std::vector<MCPInstallSecretInput>& secrets)
{
    // The wipe has to come first, because the check below leaves by exception when there is no
    // connection and nothing after it would run.
    if (!channels.currentChannel())
        wipeAll(secrets);
    requireNodeAgentConnection(channels);
}

// An install or upgrade the user approved in the review dialog, with the secrets typed there.
template <class Request>
void approveWithSecrets(Request& request, std::vector<MCPInstallSecretInput>& secrets)
{
    // From here on the typed values live only in the request, and the caller's vector holds wiped
    // ones.
    addSecrets(secrets, request.mutable_secrets());
    // Set without asking, so this helper may be used only where the user has already approved the
    // plan.
    request.set_user_approved(true);
}

} // namespace

MCPFeatureGrpcGateway& MCPFeatureGrpcGateway::instance()
{
    // Created on first use and shared afterwards, on top of the shared node agent connector.
    static MCPFeatureGrpcGateway gateway(NodeAgentConnector::instance());
    return gateway;
}

// The connection check and the calls use the same provider, so both look at the same connection.
MCPFeatureGrpcGateway::MCPFeatureGrpcGateway(const ChannelProvider& channels) : channels_(channels), service_(channels) {}

QCoro::Task<std::vector<MCPServer>> MCPFeatureGrpcGateway::listMCPServers()
{
    // Checked before the call, so a missing node agent is reported as such rather than as a failed
    // request.
    requireNodeAgentConnection(channels_);
    const auto response = co_await service_.listMCPServers(llm::ListMCPServersRequest());
    co_return wireRecordList<std::vector>(response.servers(), convertMcpServer);
}

QCoro::Task<MCPServer> MCPFeatureGrpcGateway::addMCPServer(MCPServerDraft draft)
{
    // Declared outside the `try` so that the handler can still reach secrets already copied into
    // it.
    llm::AddMCPServerRequest request;
    try {
        // Inside the `try`, so that a refused connection also passes through the handler and the
        // draft's API key is wiped.
        requireNodeAgentConnection(channels_);
        request.set_name(draft.name.toStdString());
        request.set_transport_type(draft.transportType.toStdString());
        // An endpoint that is present but empty is still set, which differs from one that is
        // absent.
        if (draft.endpoint)
            request.set_endpoint(draft.endpoint->toStdString());
        if (draft.apiKey)
            request.set_api_key(draft.apiKey->toStdString());
        if (draft.args) {
            for (const QString& argument : *draft.args)
                request.add_args(argument.toStdString());
        }
        if (draft.env)
            mcpKeyValues(*draft.env, request.mutable_env());
        if (draft.headers)
            mcpKeyValues(*draft.headers, request.mutable_headers());
    } catch (...) {
        // The accessor returns a usable string even if the key was never set, so no check is
        // needed. The request is thrown away afterwards.
        wipeSecret(*request.mutable_api_key());
        // The lists may be partly filled, depending on where the exception came from; the loop
        // wipes whatever entries are there.
        for (auto* list : {request.mutable_env(), request.mutable_headers()}) {
            for (auto& entry : *list)
                wipeSecret(*entry.mutable_value());
        }
        if (draft.apiKey)
            wipeSecret(*draft.apiKey);
        // Passes the original exception on, so the caller sees the real cause.
        throw;
    }
    // Done before the wait below. Otherwise the key would stay in the coroutine frame for as long
    // as the call takes.
    if (draft.apiKey)
        wipeSecret(*draft.apiKey);
    // Pointers to the optionals are used so that the draft's own values are wiped. In the inner
    // loop the first star follows the pointer and the second opens the optional.
    for (auto* list : {&draft.env, &draft.headers}) {
        if (*list) {
            for (MCPConfigValue& value : **list)
                wipeSecret(value.value);
        }
    }
    const auto response = co_await service_.addMCPServer(std::move(request));
    co_return convertMcpServer(response.server());
}

QCoro::Task<MCPServer> MCPFeatureGrpcGateway::updateMCPServer(MCPServerChange change)
{
    // The connection check below throws without a node agent, so the key has to be wiped ahead of
    // it.
    if (!channels_.currentChannel() && change.apiKey)
        wipeSecret(*change.apiKey);
    requireNodeAgentConnection(channels_);
    llm::UpdateMCPServerRequest request;
    request.set_server_id(change.serverId.toStdString());
    // A field is set only when the change carries it, so an absent name is distinct from an empty
    // one.
    if (change.name)
        request.set_name(change.name->toStdString());
    if (change.transportType)
        request.set_transport_type(change.transportType->toStdString());
    if (change.endpoint)
        request.set_endpoint(change.endpoint->toStdString());
    if (change.apiKey) {
        request.set_api_key(change.apiKey->toStdString());
        // Wiped right after the copy, well before the coroutine waits for the reply.
        wipeSecret(*change.apiKey);
    }
    // There are three cases. Without `args` neither field is touched; with ["-y"] one argument is
    // added and the clear flag is false; with an empty list no argument is added and the flag is
    // true.
    if (change.args) {
        for (const QString& argument : *change.args)
            request.add_args(argument.toStdString());
        // An empty list does not reach the wire by itself.
        request.set_should_clear_args(change.args->isEmpty());
    }
    // The optional keeps "switch off" apart from "leave as it is": false is sent, an absent value
    // is not.
    if (change.isEnabled)
        request.set_is_enabled(*change.isEnabled);
    const auto response = co_await service_.updateMCPServer(std::move(request));
    co_return convertMcpServer(response.server());
}

QCoro::Task<void> MCPFeatureGrpcGateway::removeMCPServer(QString serverId, QByteArray dependencyImpactDigest,
    bool userConfirmedDependencyImpacts)
{
    // Filled completely before the connection is looked at, because the removal check works on the
    // finished request.
    llm::RemoveMCPServerRequest request;
    request.set_server_id(serverId.toStdString());
    request.set_dependency_impact_digest(bytes(dependencyImpactDigest));
    request.set_user_confirmed_dependency_impacts(userConfirmedDependencyImpacts);
    // Refused input is refused whether or not the node agent is reachable.
    McpServerRequests::checkRemoval(request);
    requireNodeAgentConnection(channels_);
    // Nothing is read from the reply. A failed removal reaches the caller as an exception from
    // this wait.
    co_await service_.removeMCPServer(std::move(request));
}

QCoro::Task<int> MCPFeatureGrpcGateway::refreshMCPTools(QString serverId)
{
    requireNodeAgentConnection(channels_);
    const auto response = co_await service_.refreshMCPTools(McpServerRequests::refreshTools(serverId.toStdString()));
    // This is the count the node agent reports; the tools themselves are read with `listMCPTools`.
    co_return response.tools_discovered();
}

QCoro::Task<std::vector<MCPTool>> MCPFeatureGrpcGateway::listMCPTools()
{
    requireNodeAgentConnection(channels_);
    const auto response = co_await service_.listMCPTools(McpServerRequests::listTools());
    co_return wireRecordList<std::vector>(response.tools(), convertMcpTool);
}

QCoro::Task<void> MCPFeatureGrpcGateway::setMCPToolEnabled(QString toolId, bool enabled)
{
    requireNodeAgentConnection(channels_);
    // The request builder gets the raw id. The new state is not returned, so a caller that needs
    // the tool record has to list the tools again.
    co_await service_.setMCPToolEnabled(McpServerRequests::setToolEnabled(toolId.toStdString(), enabled));
}

QCoro::Task<MCPMarketEntriesResult> MCPFeatureGrpcGateway::listMCPMarketEntries(QString keyword, int limit, int offset)
{
    requireNodeAgentConnection(channels_);
    llm::ListMCPMarketEntriesRequest request;
    request.set_keyword(keyword.toStdString());
    // Limit and offset are passed on as given, with no clamping here.
    request.set_limit(limit);
    request.set_offset(offset);
    const auto response = co_await service_.listMCPMarketEntries(std::move(request));
    co_return marketEntriesFromProto(response);
}

QCoro::Task<MCPServerInstallPlan> MCPFeatureGrpcGateway::prepareMCPServerInstall(QString marketId,
    std::optional<QString> targetOs)
{
    requireNodeAgentConnection(channels_);
    llm::PrepareMCPServerInstallRequest request;
    request.set_market_id(marketId.toStdString());
    // Without a target system the field stays unset and the node agent is left to choose. The plan
    // in the reply names the system, and `installMCPServer` sends that one back.
    if (targetOs)
        request.set_target_os(targetOs->toStdString());
    const auto response = co_await service_.prepareMCPServerInstall(std::move(request));
    co_return installPlanFromProto(response.plan());
}

QCoro::Task<MCPInstallResult> MCPFeatureGrpcGateway::installMCPServer(MCPServerInstallPlan plan,
    std::vector<MCPInstallSecretInput> secrets)
{
    // Comes before the request is built, so without a connection the secrets are wiped and never
    // copied.
    requireConnectionForSecrets(channels_, secrets);
    llm::InstallMCPServerRequest request;
    // Market entry, system and digest are all taken from the plan, so the request describes the
    // plan the user was shown. Mixing in values from elsewhere would break that match.
    request.set_market_id(plan.marketId.toStdString());
    request.set_target_os(plan.targetOs.toStdString());
    request.set_plan_digest(bytes(plan.planDigest.bytes()));
    // Wipes the typed secrets as it copies them, so it must stay ahead of the wait below.
    approveWithSecrets(request, secrets);
    const auto response = co_await service_.installMCPServer(std::move(request));
    co_return MCPInstallResult{response.tools_discovered()};
}

QCoro::Task<MCPServerUpgradePlan> MCPFeatureGrpcGateway::prepareMCPServerUpgrade(QString marketId, QString serverId,
    std::optional<QString> targetOs)
{
    requireNodeAgentConnection(channels_);
    llm::PrepareMCPServerUpgradeRequest request;
    // An upgrade names both the installed server and the market entry, whereas a new install names
    // only the entry.
    request.set_server_id(serverId.toStdString());
    request.set_market_id(marketId.toStdString());
    if (targetOs)
        request.set_target_os(targetOs->toStdString());
    const auto response = co_await service_.prepareMCPServerUpgrade(std::move(request));
    co_return upgradePlanFromProto(response.plan());
}

QCoro::Task<MCPInstallResult> MCPFeatureGrpcGateway::upgradeMCPServer(MCPServerUpgradePlan plan,
    std::vector<MCPInstallSecretInput> secrets)
{
    requireConnectionForSecrets(channels_, secrets);
    llm::UpgradeMCPServerRequest request;
    // The session id comes from the prepared plan, and `cancelMCPServerUpgrade` takes a session id
    // to name the upgrade to stop.
    request.set_session_id(plan.sessionId.toStdString());
    request.set_server_id(plan.serverId.toStdString());
    // The upgrade plan itself names no market entry: the target plan does.
    request.set_market_id(plan.targetPlan.marketId.toStdString());
    request.set_target_os(plan.targetPlan.targetOs.toStdString());
    // The digest sent is that of the upgrade plan, while market entry and system come from the
    // target plan inside it.
    request.set_upgrade_digest(bytes(plan.upgradeDigest.bytes()));
    approveWithSecrets(request, secrets);
    const auto response = co_await service_.upgradeMCPServer(std::move(request));
    co_return MCPInstallResult{response.tools_discovered()};
}

QCoro::Task<bool> MCPFeatureGrpcGateway::cancelMCPServerUpgrade(QString sessionId)
{
    requireNodeAgentConnection(channels_);
    llm::CancelMCPServerUpgradeRequest request;
    request.set_session_id(sessionId.toStdString());
    const auto response = co_await service_.cancelMCPServerUpgrade(std::move(request));
    // False is an ordinary answer and not an error; failed calls throw instead.
    co_return response.cancellation_requested();
}

QCoro::Task<MCPInstallAuditsResult> MCPFeatureGrpcGateway::listMCPInstallAudits(int limit, int offset)
{
    requireNodeAgentConnection(channels_);
    llm::ListMCPInstallAuditsRequest request;
    request.set_limit(limit);
    request.set_offset(offset);
    const auto response = co_await service_.listMCPInstallAudits(std::move(request));
    // The whole reply is converted, not just its records, so the result type decides what the
    // caller sees of it.
    co_return installAuditsFromProto(response);
}

} // namespace tolvane
