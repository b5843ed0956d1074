/*
 * Lets a test script network status, compute and P2P monitoring as a gRPC client sees them. The
 * two watch methods pass their writer to a ScriptedStream, and the other methods fill one reply
 * through a ScriptedCall. Each override returns the scripted status unchanged, so failures are
 * scripted in the same place as data.
 */
#pragma once

// The node agent's network status, compute and P2P monitor services, scripted per test.
//
//   FakeLanComputeService compute;
//   compute.watchComputeStatus.push(StreamScript<lc::ComputeStatusEvent>().message(full).end(unavailable));
//   FakeP2PMonitorService p2p;
//   p2p.watchP2PStatus.requests().at(0).interval().seconds();

#include "testing/fake_lan/scripted_stream.h"
#include "testing/fake_llm/scripted_call.h"

#include "brivanta/facade/lan_share/comput/lan_compute.grpc.pb.h"
#include "brivanta/facade/lan_share/network_status.grpc.pb.h"
#include "brivanta/facade/lan_share/p2p_monitor.grpc.pb.h"

namespace tolvane::test {

namespace ls = brivanta::facade::lan_share;
namespace lc = brivanta::facade::lan_share::comput;

// Network status is a single unary query, unlike the compute and P2P status below, which clients
// watch as streams.
class FakeNetworkStatusService final : public ls::NetworkStatusService::Service {
public:
    ScriptedCall<ls::GetNetworkStatusRequest, ls::NetworkStatusResponse> getNetworkStatus;

    grpc::Status GetNetworkStatus(grpc::ServerContext* c, const ls::GetNetworkStatusRequest* q,
        ls::NetworkStatusResponse* r) override
    {
        return getNetworkStatus.serve(c, q, r);
    }
};

// Combines one watch stream with two unary queries. The members are independent, so receipts and
// schedule explanations need not agree with the streamed compute state unless the scripts make
// them.
class FakeLanComputeService final : public lc::LANComputeService::Service {
public:
    // Carries ComputeStatusEvent messages, which wrap the state with an event type. A script sends
    // a full state by filling full_state in the event.
    ScriptedStream<lc::WatchComputeStatusRequest, lc::ComputeStatusEvent> watchComputeStatus;
    ScriptedCall<lc::ListLANComputeReceiptsRequest, lc::ListLANComputeReceiptsResponse> listLANComputeReceipts;
    ScriptedCall<lc::ExplainComputeScheduleRequest, lc::ExplainComputeScheduleResponse> explainComputeSchedule;

    grpc::Status WatchComputeStatus(grpc::ServerContext* c, const lc::WatchComputeStatusRequest* q,
        grpc::ServerWriter<lc::ComputeStatusEvent>* w) override
    {
        return watchComputeStatus.serve(c, q, w);
    }
    grpc::Status ListLANComputeReceipts(grpc::ServerContext* c, const lc::ListLANComputeReceiptsRequest* q,
        lc::ListLANComputeReceiptsResponse* r) override
    {
        return listLANComputeReceipts.serve(c, q, r);
    }
    grpc::Status ExplainComputeSchedule(grpc::ServerContext* c, const lc::ExplainComputeScheduleRequest* q,
        lc::ExplainComputeScheduleResponse* r) override
    {
        return explainComputeSchedule.serve(c, q, r);
    }
};

class FakeP2PMonitorService final : public ls::P2PMonitorService::Service {
public:
    // Streams the P2PStatusResponse itself with no event wrapper, so each message is a status in
    // its own right.
    ScriptedStream<ls::WatchP2PStatusRequest, ls::P2PStatusResponse> watchP2PStatus;

    grpc::Status WatchP2PStatus(grpc::ServerContext* c, const ls::WatchP2PStatusRequest* q,
        grpc::ServerWriter<ls::P2PStatusResponse>* w) override
    {
        return watchP2PStatus.serve(c, q, w);
    }
};

} // namespace tolvane::test
