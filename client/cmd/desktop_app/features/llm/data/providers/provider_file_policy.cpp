/*
 * Builds file requests and answers questions about a policy without keeping state. A policy is
 * first asked for with policyRequest, which knows only the provider and the current scope. List
 * and delete requests then start from boundTo, which copies the binding out of the policy
 * received. They do not compare it with the current scope, so callers test isCurrent first, as
 * ProviderFileListing does.
 */
#include "features/llm/data/providers/provider_file_policy.h"

#include "features/llm/data/common/llm_request_error.h"

#include "core/labels/format_utils.h"

#include <QUrl>

namespace tolvane {

namespace {

constexpr qint64 kGiB = qint64{1} << 30;

// The one place that copies the binding fields, so list and delete requests can't differ in what
// they are bound to.
llm::ProviderFileRequest boundTo(const llm::ProviderFilePolicy& policy)
{
    llm::ProviderFileRequest request;
    request.set_provider_id(policy.provider_id());
    request.set_provider_revision(policy.provider_revision());
    request.set_space_id(policy.space_id());
    request.set_provider_config_sha256(policy.provider_config_sha256());
    *request.mutable_scope() = policy.scope();
    return request;
}

} // namespace

namespace ProviderFilePolicies {

llm::ProviderFileRequest policyRequest(const std::string& providerId,
    const std::optional<CapabilityRoutingScope>& currentScope)
{
    requireNotBlank(providerId, "provider id is empty");
    if (!currentScope)
        throw LlmRequestError("no current routing scope");
    llm::ProviderFileRequest request;
    request.set_provider_id(providerId);
    *request.mutable_scope() = toRoutingScope(*currentScope);
    return request;
}

llm::ProviderFileRequest listRequest(const llm::ProviderFilePolicy& policy, const std::string& cursor)
{
    auto request = boundTo(policy);
    request.set_cursor(cursor);
    return request;
}

llm::ProviderFileRequest deleteRequest(const llm::ProviderFilePolicy& policy, const std::string& fileId)
{
    if (fileId.empty())
        throw LlmRequestError("file id is empty");
    auto request = boundTo(policy);
    request.set_file_id(fileId);
    return request;
}

bool isCurrent(const llm::ProviderFilePolicy& policy, const std::string& providerId,
    const std::optional<CapabilityRoutingScope>& currentScope)
{
    // The current scope comes first because a later term dereferences it. The has_scope test keeps
    // a policy without a scope from being compared as if it held a default one.
    return currentScope && !providerId.empty() && policy.provider_id() == providerId
        && QString::fromStdString(policy.space_id()) == currentScope->spaceId && policy.has_scope()
        && matchesCurrentScope(policy.scope(), currentScope);
}

std::optional<QString> storageCapacityGiB(const llm::ProviderFilePolicy& policy)
{
    // Zero is also what protobuf returns for an unset number, so it counts as no capacity given.
    // For example, 5368709120 bytes are 5 GiB.
    if (policy.storage_bytes() <= 0)
        return std::nullopt;
    return formatRatio(policy.storage_bytes(), kGiB, 0);
}

bool canProcessAttachments(const llm::ProviderFilePolicy& policy)
{
    if (!policy.supports_vision())
        return false;
    // StrictMode reports malformed text as invalid instead of repairing it. Validity alone is not
    // enough: "localhost/v1" parses as a relative path, so the scheme and host are required as
    // well.
    const QUrl endpoint(QString::fromStdString(policy.endpoint()).trimmed(), QUrl::StrictMode);
    return endpoint.isValid() && !endpoint.scheme().isEmpty() && !endpoint.host().isEmpty();
}

} // namespace ProviderFilePolicies

} // namespace tolvane
