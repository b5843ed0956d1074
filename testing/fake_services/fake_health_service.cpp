/*
 * Answers health pings with a computed same-machine proof that a test can spoil in one chosen way,
 * and health checks from a reply queue. A ping is logged first, then takes a copy of the settings,
 * waits at the gate, gives way to a queued failure and only then builds its proof. The setters and
 * the copy share one mutex, so a test may change settings while the server is answering.
 */
#include "testing/fake_services/fake_health_service.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

namespace tolvane::test {

using namespace brivanta::client::health;

FakeHealthService::FakeHealthService(std::string machineId) : machineId_(std::move(machineId)) {}

void FakeHealthService::setMachineId(std::string machineId)
{
    std::lock_guard lock(mutex_);
    machineId_ = std::move(machineId);
}

void FakeHealthService::setProofMode(ProofMode mode)
{
    std::lock_guard lock(mutex_);
    mode_ = mode;
}

void FakeHealthService::setServingStatus(ServiceStatus status)
{
    std::lock_guard lock(mutex_);
    servingStatus_ = status;
}

void FakeHealthService::holdPings(std::shared_ptr<ReplyGate> gate)
{
    std::lock_guard lock(mutex_);
    pingGate_ = std::move(gate);
}

// HMAC-SHA256 keyed with the machine id over label, challenge and nonce, with one zero byte
// between the parts. The label length leaves out its terminating zero because the separator is
// added by hand. The result is 32 raw bytes, not hex.
std::string FakeHealthService::proofFor(const std::string& machineId, const std::string& challenge,
    const std::string& nonce)
{
    std::string message(kFakeProofLabel, sizeof(kFakeProofLabel) - 1);
    message += '\0';
    message += challenge;
    message += '\0';
    message += nonce;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), machineId.data(), static_cast<int>(machineId.size()),
        reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest, &length);
    return std::string(reinterpret_cast<const char*>(digest), length);
}

grpc::Status FakeHealthService::Ping(grpc::ServerContext* context, const PingRequest* request, PongResponse* response)
{
    // Logged before the gate, so a test can see that a ping has arrived while its answer is still
    // held.
    PingRequests.add(*request);
    std::shared_ptr<ReplyGate> gate;
    std::string machineId;
    ProofMode mode;
    ServiceStatus serving;
    {
        // The lock covers only the copying. Holding it through the wait below would block every
        // setter until the gate opens. A mode changed during the wait applies to the next ping,
        // not this one.
        std::lock_guard lock(mutex_);
        gate = pingGate_;
        machineId = machineId_;
        mode = mode_;
        serving = servingStatus_;
    }
    if (!holdAt(gate, context)) {
        return grpc::Status::CANCELLED;
    }
    // Taken after the gate, so a failure pushed while the ping is held still applies to it.
    const grpc::Status failure = PingFailures.next();
    if (!failure.ok()) {
        return failure;
    }

    std::string nonce(mode == ProofMode::shortNonce ? 31 : 32, '\0');
    RAND_bytes(reinterpret_cast<unsigned char*>(nonce.data()), static_cast<int>(nonce.size()));
    // Computed over the nonce actually sent, so in shortNonce mode the proof matches its 31 bytes
    // and only the length is off.
    std::string proof = proofFor(machineId, request->same_machine_challenge(), nonce);
    if (mode == ProofMode::wrongProof) {
        proof.back() = static_cast<char>(proof.back() ^ 0x01);
    }
    // In otherSequence mode a ping numbered 7 is answered with 8, while the proof stays correct.
    response->set_sequence(request->sequence() + (mode == ProofMode::otherSequence ? 1 : 0));
    response->set_target_type(mode == ProofMode::otherSource ? SOURCE_TYPE_GO_PLUGIN : SOURCE_TYPE_NODE_AGENT);
    if (mode == ProofMode::withTargetId) {
        response->set_target_id("worker-1");
    }
    response->set_status(serving);
    response->set_same_machine_proof(proof);
    response->set_same_machine_server_nonce(nonce);
    return grpc::Status::OK;
}

grpc::Status FakeHealthService::Check(grpc::ServerContext* context, const HealthCheckRequest* request,
    HealthCheckResponse* response)
{
    CheckRequests.add(*request);
    return CheckReplies.next().answer(context, response);
}

} // namespace tolvane::test
