/*
 * Each overridden RPC passes its context, request and response to the ScriptedCall field of the
 * same name and returns the status that gives, so the class has no rules of its own. Tests use the
 * fields directly, to queue answers and to read requests back. The fields know nothing of each
 * other: no control token, session id or owner is checked from one call to the next, so a test
 * that needs a consistent session must script matching values itself.
 */
#pragma once

// The node agent's computer-control service, scripted per test: each method answers from its
// queue in order and keeps the requests it received (ScriptedCall).
//
//   FakeComputerControlService computer;
//   server.addService(&computer);
//   computer.listTargets.pushSuccess(targets);
//   ... EXPECT_EQ(computer.disable.requests().size(), 2u);

#include "testing/fake_llm/scripted_call.h"

#include "brivanta/facade/computer/control.grpc.pb.h"

namespace tolvane::test {

namespace cu = brivanta::facade::computer;

class FakeComputerControlService final : public cu::ComputerControlService::Service {
public:
    // ListTargets and Disable take the same request type but have separate queues, so an answer
    // pushed for one is not used up by the other.
    ScriptedCall<cu::ThreadRequest, cu::TargetsResponse> listTargets;
    ScriptedCall<cu::EnableRequest, cu::SessionResponse> enableAndOpen;
    ScriptedCall<cu::ThreadRequest, cu::DisabledResponse> disable;
    ScriptedCall<cu::SessionRequest, cu::SessionResponse> getSession;
    ScriptedCall<cu::OwnerRequest, cu::SessionResponse> setOwner;
    ScriptedCall<cu::ObserveRequest, cu::ObservationResponse> observe;
    ScriptedCall<cu::UserActionRequest, cu::ActionResponse> executeUser;

    // gRPC runs these handlers on its own threads, while the test's thread works with the same
    // fields.
    grpc::Status ListTargets(grpc::ServerContext* c, const cu::ThreadRequest* q, cu::TargetsResponse* r) override
    {
        return listTargets.serve(c, q, r);
    }
    grpc::Status EnableAndOpen(grpc::ServerContext* c, const cu::EnableRequest* q, cu::SessionResponse* r) override
    {
        return enableAndOpen.serve(c, q, r);
    }
    grpc::Status Disable(grpc::ServerContext* c, const cu::ThreadRequest* q, cu::DisabledResponse* r) override
    {
        return disable.serve(c, q, r);
    }
    grpc::Status GetSession(grpc::ServerContext* c, const cu::SessionRequest* q, cu::SessionResponse* r) override
    {
        return getSession.serve(c, q, r);
    }
    grpc::Status SetOwner(grpc::ServerContext* c, const cu::OwnerRequest* q, cu::SessionResponse* r) override
    {
        return setOwner.serve(c, q, r);
    }
    grpc::Status Observe(grpc::ServerContext* c, const cu::ObserveRequest* q, cu::ObservationResponse* r) override
    {
        return observe.serve(c, q, r);
    }
    grpc::Status ExecuteUser(grpc::ServerContext* c, const cu::UserActionRequest* q, cu::ActionResponse* r) override
    {
        return executeUser.serve(c, q, r);
    }
};

} // namespace tolvane::test
