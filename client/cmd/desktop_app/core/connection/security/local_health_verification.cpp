/*
 * Uses one ping to prove who answers on a channel, and can wrap that proof in a single retry.
 * verifyLocalHealth() sends a new challenge and judges the call first, then the identity, then the
 * serving state; it returns normally on success and throws otherwise. confirmLocalHealth() knows
 * nothing of pings and only runs the callback it is given.
 */
#include "core/connection/security/local_health_verification.h"

#include "core/connection/security/same_machine_rendezvous.h"
#include "core/connection/transport/local_transport_error.h"
#include "core/file/paths/app_dir.h"

namespace tolvane {

namespace {

using brivanta::client::health::PongResponse;

// A pong with sequence 7 for ping 8, from another source type or with a target id fails before its
// proof is looked at. The caller gets the same false for each cause.
bool answersThisPing(const PongResponse& pong, quint64 sequence,
    const SameMachineRendezvousChallenge& challenge, const std::optional<QString>& machineIdentity)
{
    if (pong.sequence() != sequence || pong.target_type() != brivanta::client::health::SOURCE_TYPE_NODE_AGENT
        || !pong.target_id().empty()) {
        return false;
    }
    const QByteArray proof = QByteArray::fromStdString(pong.same_machine_proof());
    const QByteArray nonce = QByteArray::fromStdString(pong.same_machine_server_nonce());
    return verifySameMachineRendezvous(challenge, machineIdentity, proof, nonce).status
        == SameMachineRendezvousStatus::verified;
}

} // namespace

QCoro::Task<void> verifyLocalHealth(const HealthServiceClient& client, const LocalClientChannel& channel,
    quint64 sequence, std::chrono::milliseconds timeout)
{
    std::optional<QString> machineIdentity = co_await AppDir::readMachineId();
    // An empty id counts as no id, so the proof check has one form of "missing" to handle.
    if (machineIdentity && machineIdentity->isEmpty()) {
        machineIdentity.reset();
    }
    const SameMachineRendezvousChallenge challenge = SameMachineRendezvousChallenge::secure();

    brivanta::client::health::PingRequest request;
    request.set_sequence(sequence);
    request.set_source_id(kLocalHealthSourceId);
    request.set_source_type(brivanta::client::health::SOURCE_TYPE_VELARO_UI);
    request.set_same_machine_challenge(challenge.bytes().toStdString());

    CallOptions options;
    options.timeout = timeout;
    // Made outside the co_await expression: GCC 12 destroys temporaries passed to a coroutine
    // inside co_await twice.
    auto pinging = client.ping(std::move(request), std::move(options));
    const auto result = co_await std::move(pinging);
    if (!result.ok()) {
        // Gets its own code because this is the one failure confirmLocalHealth() retries.
        if (result.status.error_code() == grpc::StatusCode::DEADLINE_EXCEEDED) {
            throw localTransportError(brivanta::client::common::ERROR_CODE_LOCAL_HEALTH_TIMEOUT);
        }
        channel.throwCallFailure(result.status);
    }
    // Must come before the serving check: a peer without a valid proof that reports "not serving"
    // then fails as an identity mismatch, not as UNAVAILABLE.
    if (!answersThisPing(result.response, sequence, challenge, machineIdentity)) {
        throw localTransportError(brivanta::client::common::ERROR_CODE_LOCAL_IDENTITY_MISMATCH);
    }
    if (result.response.status() != brivanta::client::health::SERVICE_STATUS_SERVING) {
        throw GrpcError(grpc::Status(grpc::StatusCode::UNAVAILABLE, ""));
    }
}

QCoro::Task<bool> confirmLocalHealth(LocalHealthConfirmation confirmation)
{
    try {
        co_await confirmation.verify(confirmation.timeout);
        co_return false;
    } catch (const LocalTransportGrpcError& error) {
        if (error.localCode != brivanta::client::common::ERROR_CODE_LOCAL_HEALTH_TIMEOUT
            || !confirmation.retryTimeout) {
            throw;
        }
    }
    // The retry stands after the catch block because co_await is not allowed inside a handler.
    // With timeouts of 2 s and 4 s the two pings get up to 6 s together, and a failure of the
    // second goes straight to the caller.
    if (confirmation.onRetry) {
        confirmation.onRetry();
    }
    co_await confirmation.verify(*confirmation.retryTimeout);
    co_return true;
}

} // namespace tolvane
