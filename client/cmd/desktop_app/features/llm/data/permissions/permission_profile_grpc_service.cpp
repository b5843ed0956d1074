/*
 * Calls the node agent for configured permission profiles, one page at a time or as a whole
 * listing. listAllConfiguredPermissionProfiles hands readTokenPages one function that fetches a
 * page and one that picks its profiles, and each fetch goes through the single-page method.
 */
#include "features/llm/data/permissions/permission_profile_grpc_service.h"

#include "features/llm/data/common/page_token_listing.h"

#include "core/connection/recovery/node_agent_connector.h"

namespace tolvane {

namespace {

std::string method(const char* name)
{
    return std::string("/brivanta.facade.llm.PermissionProfileService/") + name;
}

} // namespace

PermissionProfileGrpcService& PermissionProfileGrpcService::instance()
{
    static PermissionProfileGrpcService service(NodeAgentConnector::instance());
    return service;
}

QCoro::Task<llm::ListConfiguredPermissionProfilesResponse> PermissionProfileGrpcService::listConfiguredPermissionProfiles(
    llm::ListConfiguredPermissionProfilesRequest request, Timeout timeout) const
{
    // A QCoro task starts eagerly, so the call is under way before the co_await below waits for
    // it.
    auto call = callChecked<llm::ListConfiguredPermissionProfilesRequest,
        llm::ListConfiguredPermissionProfilesResponse>(
        method("ListConfiguredPermissionProfiles"), std::move(request), timeout);
    co_return co_await call;
}

QCoro::Task<std::vector<llm::AgentConfiguredPermissionProfile>>
PermissionProfileGrpcService::listAllConfiguredPermissionProfiles() const
{
    llm::ListConfiguredPermissionProfilesRequest request;
    request.set_page_size(kProfilePageSize);
    // The lambda owns a copy of the request and is mutable because every fetch overwrites its
    // token; the page size stays set.
    auto listing = readTokenPages<llm::AgentConfiguredPermissionProfile>(
        [this, request](const std::string& token) mutable {
            request.set_page_token(token);
            // The 15 s limit applies to each page, not to the listing: 250 profiles take three
            // pages, so up to 45 s.
            return listConfiguredPermissionProfiles(request, kPageTimeout);
        },
        [](const llm::ListConfiguredPermissionProfilesResponse& page) -> const auto& {
            // Returns a reference into the page, which spares a copy but is valid only while that
            // page lives.
            return page.profiles();
        },
        BlankPageToken::fails, {"listConfiguredPermissionProfiles", "profile"});
    co_return co_await listing;
}

} // namespace tolvane
