/*
 * Sends each recovery call with the authority it is meant for and accepts a snapshot only if it
 * maps against that same authority. The unary calls return the snapshot or throw. A watch shares
 * one WatchState between the returned subscription and the stream's handlers: whichever side ends
 * first sets its flag, and the other side then delivers nothing.
 */
#include "features/recovery/data/recovery_grpc_gateway.h"

#include "features/recovery/data/recovery_snapshot_mapping.h"

namespace tolvane {

namespace {

// A template because the request messages have these setters in common but no shared base that
// declares them. The profile id is not sent; it is compared only when the reply is mapped.
template <class Request>
void setAuthority(Request& request, const RecoveryAuthority& authority)
{
    request.set_expected_profile_generation(static_cast<quint64>(authority.profile.profileGeneration));
    request.set_expected_space_id(authority.spaceId.toStdString());
    request.set_expected_space_revision(static_cast<quint64>(authority.spaceRevision));
}

// Success without a snapshot does not count: it falls through to the failure code, and an
// unspecified code there becomes a protocol violation.
template <class Response>
RecoverySnapshot acceptedSnapshot(const Response& response, const RecoveryAuthority& authority)
{
    if (response.success() && response.has_snapshot()) {
        return mapRecoverySnapshot(response.snapshot(), authority);
    }
    throw recoveryFailureFromCode(response.failure_code());
}

using WatchCall = StreamCallPtr<rpb::WatchRecoverySnapshotRequest, rpb::RecoveryWatchEvent>;

// Shared by the subscription and the stream's handlers: once the stream has ended for the
// subscriber (an invalid event, a failure event, cancel), nothing more is delivered.
struct WatchState {
    RecoverySnapshotHandlers handlers;
    RecoveryAuthority authority;
    bool ended = false;
    WatchCall call;

    // The flag is set before the cancel, so a finish reported because of the cancel is already
    // ignored. This may run more than once, for example on a failure and again from the
    // subscription's destructor. The call is empty until serverStream() has returned.
    void end()
    {
        ended = true;
        if (call) {
            call->cancel();
        }
    }
    // Ends the watch before telling the subscriber, so nothing can follow the error.
    void fail(std::exception_ptr error)
    {
        end();
        if (handlers.onError) {
            handlers.onError(std::move(error));
        }
    }
};

// Owns the state between events; the stream's handlers hold it weakly. Destroying the subscription
// therefore both cancels the call and makes later handler runs find nothing.
class GrpcSnapshotSubscription : public RecoverySnapshotSubscription {
public:
    explicit GrpcSnapshotSubscription(std::shared_ptr<WatchState> state) : state_(std::move(state)) {}
    ~GrpcSnapshotSubscription() override { cancel(); }
    void cancel() override { state_->end(); }

private:
    std::shared_ptr<WatchState> state_;
};

}  // namespace

// The authority is taken by value because it is needed again after the suspension, when a caller's
// reference might be gone.
QCoro::Task<RecoverySnapshot> RecoveryGrpcGateway::getSnapshot(RecoveryAuthority authority)
{
    rpb::GetRecoverySnapshotRequest request;
    setAuthority(request, authority);
    auto call = callUnary<rpb::GetRecoverySnapshotRequest, rpb::RecoverySnapshotResponse>(
        kGetRecoverySnapshot, std::move(request), createCallOptions());
    const rpb::RecoverySnapshotResponse response = co_await call;
    co_return acceptedSnapshot(response, authority);
}

std::unique_ptr<RecoverySnapshotSubscription> RecoveryGrpcGateway::watchSnapshots(
    const RecoveryAuthority& authority, qint64 afterRevision, RecoverySnapshotHandlers handlers)
{
    rpb::WatchRecoverySnapshotRequest request;
    setAuthority(request, authority);
    request.set_after_revision(static_cast<quint64>(afterRevision));

    auto state = std::make_shared<WatchState>();
    state->handlers = std::move(handlers);
    state->authority = authority;
    // A strong reference in the handlers would form a cycle, since the state holds the call and
    // the call's handlers would hold the state.
    std::weak_ptr<WatchState> weak = state;

    StreamHandlers<rpb::RecoveryWatchEvent> stream;
    stream.onMessage = [weak](const rpb::RecoveryWatchEvent& event) {
        // The lock keeps the state alive for the whole run, even if a handler of the subscriber
        // destroys the subscription.
        auto state = weak.lock();
        if (!state || state->ended) {
            return;
        }
        if (event.has_snapshot()) {
            // Declared outside the try so that only the mapping is guarded. An exception from the
            // subscriber's own onSnapshot is not taken for an invalid event.
            std::optional<RecoverySnapshot> snapshot;
            try {
                snapshot = mapRecoverySnapshot(event.snapshot(), state->authority);
            } catch (...) {
                state->fail(std::current_exception());
                return;
            }
            if (state->handlers.onSnapshot) {
                state->handlers.onSnapshot(*snapshot);
            }
        } else if (event.has_failure()) {
            state->fail(std::make_exception_ptr(recoveryFailureFromCode(event.failure().code())));
        } else {
            // An event with neither a snapshot nor a failure breaks the protocol and ends the
            // watch.
            state->fail(std::make_exception_ptr(RecoveryFailure(RecoveryFailureReasonCode::protocolViolation)));
        }
    };
    stream.onFinished = [this, weak](const CallStatus& end) {
        auto state = weak.lock();
        if (!state || state->ended) {
            return;
        }
        if (!end.ok()) {
            state->fail(std::make_exception_ptr(handleGrpcError(end.status)));
            return;
        }
        // The stream is already over here, so only the flag is set and there is nothing to cancel.
        state->ended = true;
        if (state->handlers.onDone) {
            state->handlers.onDone();
        }
    };
    state->call = serverStream<rpb::WatchRecoverySnapshotRequest, rpb::RecoveryWatchEvent>(
        kWatchRecoverySnapshot, std::move(request), createCallOptions(kWatchTimeout), std::move(stream));
    return std::make_unique<GrpcSnapshotSubscription>(std::move(state));
}

QCoro::Task<RecoverySnapshot> RecoveryGrpcGateway::requestReadRecovery(RecoveryAuthority authority,
    RecoveryFaultDomain domain, QString requestId)
{
    // Thrown inside a coroutine, so the caller meets it at co_await and not at the call itself.
    if (domain == RecoveryFaultDomain::dht) {
        throw RecoveryFailure(RecoveryFailureReasonCode::replayForbidden);
    }
    rpb::RequestReadRecoveryRequest request;
    request.set_request_id(requestId.toStdString());
    setAuthority(request, authority);
    request.set_domain(toWireDomain(domain));
    auto call = callUnary<rpb::RequestReadRecoveryRequest, rpb::RequestReadRecoveryResponse>(
        kRequestReadRecovery, std::move(request), createCallOptions());
    const rpb::RequestReadRecoveryResponse response = co_await call;
    co_return acceptedSnapshot(response, authority);
}

}  // namespace tolvane
