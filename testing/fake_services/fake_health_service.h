#pragma once

// The node agent's HealthService with a switchable same-machine proof. The proof is computed here
// on its own (not with the app's code), so a fault on either side shows.
//
//   FakeHealthService health(machineId);
//   health.setProofMode(FakeHealthService::ProofMode::wrongProof);
//   health.PingFailures.push(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down"));
//   health.holdPings(gate);          // answers wait until the gate opens

#include "testing/fake_node_agent/scripted_replies.h"
#include "testing/fake_services/request_log.h"

#include "brivanta/client/health/health.grpc.pb.h"

#include <memory>
#include <mutex>
#include <string>

namespace tolvane::test {

inline constexpr char kFakeProofLabel[] = "tolvane/node-agent/same-machine-rendezvous-proof/1";

class FakeHealthService final : public brivanta::client::health::HealthService::Service {
public:
    enum class ProofMode {
        correct,
        wrongProof,        // last byte flipped
        otherSequence,     // echoes another sequence number
        otherSource,       // answers as a plug-in instead of the node agent
        withTargetId,      // names a target id
        shortNonce,        // a 31-byte server nonce
    };

    explicit FakeHealthService(std::string machineId = {});

    void setMachineId(std::string machineId);
    void setProofMode(ProofMode mode);
    void setServingStatus(brivanta::client::health::ServiceStatus status);
    void holdPings(std::shared_ptr<ReplyGate> gate);

    // A failure answers the next ping instead of the proof; the fallback is OK (prove).
    ReplyQueue<grpc::Status> PingFailures;
    RequestLog<brivanta::client::health::PingRequest> PingRequests;
    ReplyQueue<UnaryReply<brivanta::client::health::HealthCheckResponse>> CheckReplies;
    RequestLog<brivanta::client::health::HealthCheckRequest> CheckRequests;

    grpc::Status Ping(grpc::ServerContext* context, const brivanta::client::health::PingRequest* request,
        brivanta::client::health::PongResponse* response) override;
    grpc::Status Check(grpc::ServerContext* context, const brivanta::client::health::HealthCheckRequest* request,
        brivanta::client::health::HealthCheckResponse* response) override;

    static std::string proofFor(const std::string& machineId, const std::string& challenge,
        const std::string& nonce);

private:
    mutable std::mutex mutex_;
    std::string machineId_;
    ProofMode mode_ = ProofMode::correct;
    brivanta::client::health::ServiceStatus servingStatus_ = brivanta::client::health::SERVICE_STATUS_SERVING;
    std::shared_ptr<ReplyGate> pingGate_;
};

} // namespace tolvane::test
