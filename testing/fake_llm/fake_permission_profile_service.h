#pragma once

// The node agent's configured permission profiles, scripted per test: each method answers from its
// queue in order and keeps the requests it received (ScriptedCall).

#include "testing/fake_llm/scripted_call.h"

#include "brivanta/facade/llm/permissions.grpc.pb.h"

namespace tolvane::test {

namespace llm = brivanta::facade::llm;

class FakePermissionProfileService final : public llm::PermissionProfileService::Service {
public:
    ScriptedCall<llm::ListConfiguredPermissionProfilesRequest, llm::ListConfiguredPermissionProfilesResponse> listConfiguredPermissionProfiles;

    grpc::Status ListConfiguredPermissionProfiles(grpc::ServerContext* context, const llm::ListConfiguredPermissionProfilesRequest* request,
        llm::ListConfiguredPermissionProfilesResponse* response) override
    {
        return listConfiguredPermissionProfiles.serve(context, request, response);
    }
};

} // namespace tolvane::test
