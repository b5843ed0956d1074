/*
 * Builds the requests that add, remove, refresh, switch and install MCP servers, checking drafts,
 * plans and secrets before a request is returned. Removal and install send back the digest of the
 * plan they act on. Failed checks throw LlmRequestError, and the add and install paths wipe secret
 * values they hold before passing the error on.
 */
#include "features/llm/data/mcp/mcp_server_requests.h"

#include "features/llm/data/common/llm_request_error.h"
#include "features/llm/data/mcp/mcp_secret_wipe.h"
#include "features/llm/data/mcp/mcp_server_removal.h"
#include "features/llm/data/skills/skill_secrets.h"

#include <algorithm>
#include <utility>

namespace tolvane {

namespace {

bool isBlankServerText(const std::string& text)
{
    return QString::fromStdString(text).trimmed().isEmpty();
}

} // namespace

// Works in three passes: collect and sort the trimmed keys, check them all, then write. A refused
// map therefore leaves `target` as it was, and a valid one replaces its content in sorted key
// order.
void McpServerRequests::fillKeyValues(const McpKeyValues& entries,
    google::protobuf::RepeatedPtrField<llm::MCPKeyValue>* target)
{
    // Trimmed before sorting, so that two keys which differ only by surrounding blanks meet as
    // neighbours and are refused instead of both being sent.
    std::vector<std::pair<QString, const QString*>> trimmed;
    trimmed.reserve(static_cast<std::size_t>(entries.size()));
    // Only pointers to the values are kept, which avoids more copies of secret text; they hold as
    // long as `entries` is not changed.
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        trimmed.emplace_back(it.key().trimmed(), &it.value());
    std::stable_sort(trimmed.begin(), trimmed.end(),
        [](const auto& a, const auto& b) { return a.first < b.first; });
    // Sorting puts equal keys side by side, so comparing with the previous one finds every
    // duplicate. Keys "A", " B" and "B " become "A", "B", "B", and the third is refused; "b" and
    // "B" remain different keys.
    for (std::size_t i = 0; i < trimmed.size(); ++i) {
        if (trimmed[i].first.isEmpty() || (i > 0 && trimmed[i].first == trimmed[i - 1].first))
            throw LlmRequestError(kInvalidKey);
    }
    target->Clear();
    for (const auto& [key, value] : trimmed) {
        auto* entry = target->Add();
        // The key is sent trimmed, the value exactly as given.
        entry->set_key(key.toStdString());
        entry->set_value(value->toStdString());
    }
}

llm::AddMCPServerRequest McpServerRequests::add(const McpServerRequestDraft& draft)
{
    llm::AddMCPServerRequest request;
    try {
        request.set_name(draft.name.toStdString());
        request.set_transport_type(draft.transportType.toStdString());
        // The optional fields are sent only when the draft has them, so a present but empty value
        // stays distinct from an absent one.
        if (draft.endpoint)
            request.set_endpoint(draft.endpoint->toStdString());
        if (draft.apiKey)
            request.set_api_key(*draft.apiKey);
        if (draft.args) {
            for (const QString& argument : *draft.args)
                request.add_args(argument.toStdString());
        }
        if (draft.env)
            fillKeyValues(*draft.env, request.mutable_env());
        if (draft.headers)
            fillKeyValues(*draft.headers, request.mutable_headers());
    } catch (...) {
        // `env` is filled before `headers` is checked, so a refused header key can leave
        // environment values in the request.
        wipeMcpKeyValues(*request.mutable_env());
        wipeMcpKeyValues(*request.mutable_headers());
        throw;
    }
    return request;
}

llm::RemoveMCPServerRequest McpServerRequests::remove(const std::string& serverId,
    const llm::MCPServerRemovalImpactPlan& plan)
{
    // Keeps the digest and confirmation of one server's plan from being used to remove another.
    if (plan.server_id() != serverId)
        throw LlmRequestError("removal impact plan is for another server");
    llm::RemoveMCPServerRequest request;
    request.set_server_id(serverId);
    request.set_dependency_impact_digest(plan.impact_digest());
    // Calling this stands for the user's consent to the listed impacts: two impacts send true,
    // none sends false because there was nothing to confirm.
    request.set_user_confirmed_dependency_impacts(plan.impacts_size() > 0);
    // Runs on the finished request, so the values checked are the ones sent. Two equal but blank
    // ids pass the comparison above and are refused here.
    checkRemoval(request);
    return request;
}

void McpServerRequests::checkRemoval(const llm::RemoveMCPServerRequest& request)
{
    if (isBlankServerText(request.server_id()))
        McpServerRemoval::refuseBlankServerId(request.server_id());
    // Tests the length only, not the content; the message ends with the length found.
    if (request.dependency_impact_digest().size() != kDigestSize)
        throw LlmRequestError("dependencyImpactDigest must contain a SHA-256 digest: "
            + std::to_string(request.dependency_impact_digest().size()));
}

llm::RefreshMCPToolsRequest McpServerRequests::refreshTools(const std::string& serverId)
{
    llm::RefreshMCPToolsRequest request;
    request.set_server_id(serverId);
    return request;
}

llm::SetMCPToolEnabledRequest McpServerRequests::setToolEnabled(const std::string& toolId, bool enabled)
{
    llm::SetMCPToolEnabledRequest request;
    request.set_tool_id(toolId);
    // Sends the wanted state rather than a toggle, so repeating the request asks for the same
    // result.
    request.set_enabled(enabled);
    return request;
}

// Answers must match the plan in number, order and key. For a plan with keys A, B, the answers B,
// A are refused at the first position, although both keys are present.
void McpServerRequests::checkSecretAnswers(
    const google::protobuf::RepeatedPtrField<llm::MCPMarketRequiredSecret>& required,
    const std::vector<llm::MCPInstallSecretInput>& secrets)
{
    if (secrets.size() != static_cast<std::size_t>(required.size()))
        throw LlmRequestError("install secrets do not answer the plan");
    for (int i = 0; i < required.size(); ++i) {
        const auto& answer = secrets[static_cast<std::size_t>(i)];
        if (answer.key() != required.Get(i).key())
            throw LlmRequestError("install secrets do not answer the plan");
        // An optional secret may be blank, but its answer must still be there with the right key.
        if (required.Get(i).required() && isBlankSecret(answer.value()))
            throw LlmRequestError("a required install secret is empty");
    }
}

llm::InstallMCPServerRequest McpServerRequests::install(const llm::MCPServerInstallPlan& plan,
    std::vector<llm::MCPInstallSecretInput> secrets)
{
    try {
        checkSecretAnswers(plan.required_secrets(), secrets);
    } catch (...) {
        // The texts belong to this by-value parameter, so a refused set is wiped before the error
        // reaches the caller.
        for (auto& secret : secrets)
            wipeSecret(*secret.mutable_value());
        throw;
    }
    llm::InstallMCPServerRequest request;
    request.set_market_id(plan.market_id());
    request.set_target_os(plan.target_os());
    request.set_plan_digest(plan.plan_digest());
    // Moved only after the whole set has passed, so a refused set never reaches a request.
    for (auto& secret : secrets)
        *request.add_secrets() = std::move(secret);
    // Fixed to true: the caller must have the user's approval of this plan first.
    request.set_user_approved(true);
    return request;
}

} // namespace tolvane
