/*
 * Forwards the listing of configured permission profiles to the node agent through one shared
 * service object. A call returns a single page, so following page tokens is up to the caller.
 */
#include "features/llm/data/permission_profile_grpc_service.h"

#include "core/connection/recovery/node_agent_connector.h"

namespace tolvane {

namespace {

std::string method(const char* name)
{
    // gRPC addresses a call as /package.Service/Method, so `name` must match the proto method
    // exactly, including case.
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
    co_return co_await callChecked<llm::ListConfiguredPermissionProfilesRequest, llm::ListConfiguredPermissionProfilesResponse>(
        method("ListConfiguredPermissionProfiles"), std::move(request), timeout);
}

} // namespace tolvane
