/*
 * Provides three independent gRPC services for policy and endpoint calls, whose overrides do
 * nothing but forward to ScriptedCall members. A test sets up replies or failures on a member, the
 * client's call reaches it through the override of the same name, and the status from `serve`
 * becomes the result of the RPC. No policy or endpoint is stored in these classes, so a write does
 * not alter what a later read returns.
 */
#pragma once

// The node agent's space policy, peer-to-peer policy and endpoint services, scripted per test.
//
//   FakeSpacePolicyService spacePolicy;
//   spacePolicy.setSpacePolicy.pushFailure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down"));

#include "testing/fake_llm/scripted_call.h"

#include "brivanta/facade/lan_share/p2p_space_policy.grpc.pb.h"

namespace tolvane::test {

namespace ls = brivanta::facade::lan_share;

// Has its own message types, so its replies cannot be queued on FakeSpacePolicyService by mistake,
// however alike the names are.
class FakeP2PSpacePolicyService final : public ls::P2PSpacePolicyService::Service {
public:
    ScriptedCall<ls::GetP2PSpacePolicyRequest, ls::GetP2PSpacePolicyResponse> getP2PSpacePolicy;
    ScriptedCall<ls::SetP2PSpacePolicyRequest, ls::SetP2PSpacePolicyResponse> setP2PSpacePolicy;

    grpc::Status GetP2PSpacePolicy(grpc::ServerContext* c, const ls::GetP2PSpacePolicyRequest* q,
        ls::GetP2PSpacePolicyResponse* r) override
    {
        return getP2PSpacePolicy.serve(c, q, r);
    }
    grpc::Status SetP2PSpacePolicy(grpc::ServerContext* c, const ls::SetP2PSpacePolicyRequest* q,
        ls::SetP2PSpacePolicyResponse* r) override
    {
        return setP2PSpacePolicy.serve(c, q, r);
    }
};

// Each fake is a service of its own and has to be registered separately; calls to one that is not
// registered end in UNIMPLEMENTED.
class FakeSpacePolicyService final : public ls::SpacePolicyService::Service {
public:
    ScriptedCall<ls::GetSpacePolicyRequest, ls::GetSpacePolicyResponse> getSpacePolicy;
    ScriptedCall<ls::SetSpacePolicyRequest, ls::SetSpacePolicyResponse> setSpacePolicy;

    grpc::Status GetSpacePolicy(grpc::ServerContext* c, const ls::GetSpacePolicyRequest* q,
        ls::GetSpacePolicyResponse* r) override
    {
        return getSpacePolicy.serve(c, q, r);
    }
    grpc::Status SetSpacePolicy(grpc::ServerContext* c, const ls::SetSpacePolicyRequest* q,
        ls::SetSpacePolicyResponse* r) override
    {
        // A scripted failure leaves here as the gRPC status, so the client gets a failed call and
        // no response message.
        return setSpacePolicy.serve(c, q, r);
    }
};

class FakeP2PEndpointService final : public ls::P2PEndpointService::Service {
public:
    ScriptedCall<ls::ListP2PEndpointsRequest, ls::ListP2PEndpointsResponse> listP2PEndpoints;
    // To show an upserted endpoint in a later listing, a test also scripts listP2PEndpoints; the
    // same goes for deleting or switching one.
    ScriptedCall<ls::UpsertP2PEndpointRequest, ls::UpsertP2PEndpointResponse> upsertP2PEndpoint;
    ScriptedCall<ls::DeleteP2PEndpointRequest, ls::DeleteP2PEndpointResponse> deleteP2PEndpoint;
    ScriptedCall<ls::SetP2PEndpointEnabledRequest, ls::SetP2PEndpointEnabledResponse> setP2PEndpointEnabled;

    grpc::Status ListP2PEndpoints(grpc::ServerContext* c, const ls::ListP2PEndpointsRequest* q,
        ls::ListP2PEndpointsResponse* r) override
    {
        return listP2PEndpoints.serve(c, q, r);
    }
    grpc::Status UpsertP2PEndpoint(grpc::ServerContext* c, const ls::UpsertP2PEndpointRequest* q,
        ls::UpsertP2PEndpointResponse* r) override
    {
        return upsertP2PEndpoint.serve(c, q, r);
    }
    grpc::Status DeleteP2PEndpoint(grpc::ServerContext* c, const ls::DeleteP2PEndpointRequest* q,
        ls::DeleteP2PEndpointResponse* r) override
    {
        return deleteP2PEndpoint.serve(c, q, r);
    }
    grpc::Status SetP2PEndpointEnabled(grpc::ServerContext* c, const ls::SetP2PEndpointEnabledRequest* q,
        ls::SetP2PEndpointEnabledResponse* r) override
    {
        return setP2PEndpointEnabled.serve(c, q, r);
    }
};

} // namespace tolvane::test
