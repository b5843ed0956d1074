// The live transport of RecordingController: the start negotiation, both candidate paths, the
// session watch with its order checks, authoritative terminal states, failures and the shared reset.

#include "features/meeting/state/recording/recording_controller.h"

#include "features/meeting/state/recording/recording_providers.h"
#include "features/meeting/state/recording/meeting_processing_result.h"
#include "features/meeting/state/recording/recording_failure.h"

#include "core/async/guarded_launch.h"
#include "core/async/with_timeout.h"
#include "core/i18n/tr.h"
#include "core/log/tagged_logger.h"
#include "core/services/common_public_failure.h"

#include <QCryptographicHash>
#include <QTimer>
#include <QUuid>

namespace tolvane {

namespace sp = brivanta::facade::speech;

namespace {

// The function-local static is built on first use, so the logger does not depend on the
// initialisation order of other globals.
const TaggedLogger& recordingTransportLogger()
{
    static const TaggedLogger log(QStringLiteral("MeetingRecording"));
    return log;
}

std::string requestId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
}

// Decides both whether a snapshot ends the recording and whether a reset still has to send FINISH.
bool isTerminal(mt::MeetingLiveSessionState state)
{
    return state == mt::MEETING_LIVE_SESSION_STATE_COMPLETED || state == mt::MEETING_LIVE_SESSION_STATE_FAILED;
}

// Shown as the recording's last error, so looked up when raised, in the language in force.
QString eventOrderBrokenText()
{
    return tolvane::tr(QStringLiteral("meeting.recording.event_order_broken"),
                       QStringLiteral("会议事件顺序无效，录制已安全停止"));
}

QString remoteOrderBrokenText()
{
    return tolvane::tr(QStringLiteral("meeting.recording.remote_order_broken"),
                       QStringLiteral("远端音频协商顺序无效，录制已安全停止"));
}

} // namespace

// Called after the suspensions in negotiate, because a failure may have ended the attempt
// meanwhile. If an attempt began with generation 3 and failTransport raised the counter to 4, the
// check for 3 throws and the remaining steps do not run.
void RecordingController::requireGeneration(std::uint64_t generation) const
{
    if (disposed_ || transportGeneration_ != generation)
        throw RecordingInternalFailure(QStringLiteral("会议 WebRTC 启动已被安全终止"));
}

// The reference points into liveSnapshot_, which a later response or event overwrites and a reset
// clears. Callers copy the fields they need before they suspend.
const mt::MeetingLiveSessionSnapshot& RecordingController::requireSnapshot() const
{
    if (!liveSnapshot_)
        throw RecordingInternalFailure(QStringLiteral("会议 WebRTC 会话尚未创建"));
    return *liveSnapshot_;
}

void RecordingController::publishSnapshot()
{
    if (!disposed_)
        ports_.setLiveSnapshot(liveSnapshot_);
}

// An error is thrown before the session is looked at. Equal revisions are accepted: with revision
// 7 held, an answer with 6 is dropped, while one with 7 or 8 replaces the snapshot and is
// published.
void RecordingController::acceptResponse(const mt::MeetingLiveSessionResponse& response)
{
    if (response.has_error())
        throw commonPublicFailureFromError(&response.error());
    if (!response.has_session())
        throw RecordingInternalFailure(QStringLiteral("会议会话响应无效"));
    // A stale answer never replaces a newer snapshot.
    if (liveSnapshot_ && response.session().revision() < liveSnapshot_->revision())
        return;
    liveSnapshot_ = response.session();
    publishSnapshot();
}

// Builds the request from the snapshot held at the time of the call, so session, generation and
// expected revision belong together. The response is only returned: negotiate passes it to
// acceptResponse, while performReset ignores it.
QCoro::Task<mt::MeetingLiveSessionResponse> RecordingController::control(mt::MeetingLiveControlType type)
{
    const mt::MeetingLiveSessionSnapshot& snapshot = requireSnapshot();
    mt::ControlMeetingLiveSessionRequest request;
    request.set_request_id(requestId());
    request.set_session_id(snapshot.session_id());
    request.set_session_generation(snapshot.session_generation());
    request.set_expected_revision(snapshot.revision());
    request.set_type(type);
    co_return co_await gateway_.controlLiveSession(std::move(request));
}

// Runs one start attempt in a fixed order: create the session, open the endpoint with the node's
// offer, return the answer, send the queued candidates, watch, wait for both sides to be ready,
// then send START. After a suspension it first checks that the controller still exists and then
// that the generation is still current. Failures leave as exceptions for the caller.
QCoro::Task<void> RecordingController::negotiate(QString meetingId, std::uint64_t generation, mt::MeetingLiveConfig config)
{
    Q_UNUSED(meetingId);
    QPointer self(this);
    mt::CreateMeetingLiveSessionRequest create;
    create.set_request_id(requestId());
    *create.mutable_config() = std::move(config);
    const mt::CreateMeetingLiveSessionResponse created = co_await gateway_.createLiveSession(std::move(create));
    if (!self)
        co_return;
    if (created.has_error())
        throw commonPublicFailureFromError(&created.error());
    if (!created.has_session() || !created.has_local_offer())
        throw RecordingInternalFailure(QStringLiteral("Node 未能创建会议 WebRTC 会话"));
    requireGeneration(generation);
    // Must be set before the endpoint opens, since queueLocalCandidate drops candidates while
    // there is no snapshot.
    liveSnapshot_ = created.session();
    publishSnapshot();
    readyWaiter_ = std::make_shared<OneShot<bool>>();
    // The local copy keeps this attempt's waiter alive even when a reset drops the member.
    const std::shared_ptr<OneShot<bool>> readyWaiter = readyWaiter_;

    AudioEndpointOpenRequest open;
    open.remoteOffer = QString::fromStdString(created.local_offer().sdp());
    open.inputDeviceId = ports_.inputDeviceId();
    open.outputDeviceId = ports_.outputDeviceId();
    AudioEndpointCallbacks callbacks;
    // The callbacks may outlive both the controller and this attempt, so they hold a QPointer and
    // the generation by value. A late report from an older connection then fails the generation
    // comparison and cannot stop a newer recording.
    callbacks.onConnectionState = [self, generation](AudioEndpointConnectionState state) {
        if (self && (state == AudioEndpointConnectionState::failed || state == AudioEndpointConnectionState::disconnected))
            self->handleTransportFailure(tolvane::tr(QStringLiteral("meeting.recording.connection_lost"),
                                             QStringLiteral("音频连接已中断，录制已安全停止")),
                generation);
    };
    callbacks.onTopologyChanged = [self, generation] {
        if (self)
            self->handleTransportFailure(tolvane::tr(QStringLiteral("meeting.recording.device_changed"),
                                             QStringLiteral("音频设备已变化，录制已安全停止，请重新选择设备")),
                generation);
    };
    callbacks.onLocalCandidate = [self, generation](const AudioEndpointIceCandidate& candidate) {
        if (self && self->transportGeneration_ == generation)
            self->queueLocalCandidate(candidate);
    };
    const AudioEndpointConnection connection = co_await endpoint_->open(std::move(open), std::move(callbacks));
    if (!self)
        co_return;
    requireGeneration(generation);

    const QString answer = connection.answerSdp.trimmed();
    // The digest is taken over exactly the trimmed UTF-8 bytes that are sent as SDP, so both must
    // come from this one array. It travels as 32 raw bytes, not as hexadecimal text.
    const QByteArray answerBytes = answer.toUtf8();
    mt::SetMeetingLiveRemoteDescriptionRequest describe;
    describe.set_request_id(requestId());
    describe.set_session_id(created.session().session_id());
    describe.set_session_generation(created.session().session_generation());
    describe.set_expected_revision(created.session().revision());
    auto* description = describe.mutable_description();
    description->set_type(sp::VOICE_REALTIME_SDP_TYPE_ANSWER);
    description->set_sdp(answerBytes.toStdString());
    description->set_sha256(QCryptographicHash::hash(answerBytes, QCryptographicHash::Sha256).toStdString());
    description->set_negotiation_generation(created.local_offer().negotiation_generation());
    *describe.mutable_audio_processing() = meetingProcessingResult(connection.processing);
    const mt::MeetingLiveSessionResponse described = co_await gateway_.setLiveRemoteDescription(std::move(describe));
    if (!self)
        co_return;
    acceptResponse(described);
    requireGeneration(generation);
    // From here on queueLocalCandidate may start a drain itself. Candidates that arrived earlier
    // were only queued and go out with the drain below, carrying the negotiation generation of the
    // offer they answer.
    remoteDescriptionApplied_ = true;
    localIceGeneration_ = QString::fromStdString(created.local_offer().negotiation_generation());
    co_await drainLocalCandidates();
    if (!self)
        co_return;
    // drainLocalCandidates does not rethrow: a failed send goes to failTransport, which raises the
    // generation. This check is what turns that into an end of the negotiation.
    requireGeneration(generation);
    // The watch has to run before the waits below, because readyWaiter is completed by a READY
    // snapshot arriving through it.
    startWatch(*liveSnapshot_);

    co_await withTimeout(connection.ready, kConnectWaitMs);
    if (!self)
        co_return;
    requireGeneration(generation);
    co_await withTimeout(readyWaiter, kReadyWaitMs);
    if (!self)
        co_return;
    requireGeneration(generation);
    const mt::MeetingLiveSessionResponse started = co_await control(mt::MEETING_LIVE_CONTROL_TYPE_START);
    if (!self)
        co_return;
    acceptResponse(started);
    requireGeneration(generation);
}

void RecordingController::queueLocalCandidate(const AudioEndpointIceCandidate& candidate)
{
    if (disposed_ || terminating_ || !liveSnapshot_)
        return;
    pendingLocalCandidates_.push_back(candidate);
    if (remoteDescriptionApplied_)
        launchGuarded(drainLocalCandidates());
}

// Marks the drain as running so that candidates are sent one after another and their revisions
// stay in order. The flag is cleared after a failure too, otherwise later candidates would stay in
// the queue.
QCoro::Task<void> RecordingController::drainLocalCandidates()
{
    // One drain at a time; candidates queued meanwhile are taken by the running one.
    if (localDraining_)
        co_return;
    QPointer self(this);
    localDraining_ = true;
    try {
        co_await flushLocalCandidates();
    } catch (...) {
        if (self)
            failTransport(std::current_exception());
    }
    if (self)
        localDraining_ = false;
}

QCoro::Task<void> RecordingController::flushLocalCandidates()
{
    QPointer self(this);
    while (self && !pendingLocalCandidates_.empty() && !terminating_) {
        const AudioEndpointIceCandidate next = pendingLocalCandidates_.front();
        pendingLocalCandidates_.pop_front();
        // Looked up again for each candidate, as the previous response may have raised the
        // revision the next request must expect.
        const mt::MeetingLiveSessionSnapshot& snapshot = requireSnapshot();
        // Raised before use, so the first candidate after a reset carries revision 1, the second
        // 2.
        ++localCandidateRevision_;
        mt::AddMeetingLiveRemoteIceCandidateRequest request;
        request.set_request_id(requestId());
        request.set_session_id(snapshot.session_id());
        request.set_session_generation(snapshot.session_generation());
        request.set_expected_revision(snapshot.revision());
        auto* candidate = request.mutable_candidate();
        candidate->set_candidate(next.candidate.toStdString());
        candidate->set_sdp_mid(next.sdpMid.toStdString());
        candidate->set_sdp_mline_index(static_cast<std::uint32_t>(next.sdpMLineIndex));
        candidate->set_end_of_candidates(next.endOfCandidates);
        candidate->set_ice_generation(localIceGeneration_.toStdString());
        candidate->set_candidate_revision(localCandidateRevision_);
        const mt::MeetingLiveSessionResponse response = co_await gateway_.addLiveRemoteCandidate(std::move(request));
        if (!self)
            co_return;
        acceptResponse(response);
    }
}

// Requires gapless revisions starting at 1: after 1 and 2 only 3 is accepted, and a repeated 2 or
// a skipped 4 stops the recording. Accepted candidates are queued and handed to the endpoint one
// at a time.
void RecordingController::acceptRemoteCandidate(const sp::VoiceRealtimeIceCandidate& candidate)
{
    ++remoteCandidateRevision_;
    if (candidate.candidate_revision() != remoteCandidateRevision_) {
        handleTransportFailure(remoteOrderBrokenText());
        return;
    }
    AudioEndpointIceCandidate next;
    next.candidate = QString::fromStdString(candidate.candidate());
    next.sdpMid = QString::fromStdString(candidate.sdp_mid());
    next.sdpMLineIndex = static_cast<int>(candidate.sdp_mline_index());
    next.endOfCandidates = candidate.end_of_candidates();
    pendingRemoteCandidates_.push_back(next);
    launchGuarded(drainRemoteCandidates());
}

QCoro::Task<void> RecordingController::drainRemoteCandidates()
{
    if (remoteDraining_)
        co_return;
    QPointer self(this);
    remoteDraining_ = true;
    try {
        while (self && !pendingRemoteCandidates_.empty()) {
            const AudioEndpointIceCandidate next = pendingRemoteCandidates_.front();
            pendingRemoteCandidates_.pop_front();
            co_await endpoint_->addRemoteCandidate(next);
        }
    } catch (...) {
        if (self)
            failTransport(std::current_exception());
    }
    if (self)
        remoteDraining_ = false;
}

void RecordingController::startWatch(const mt::MeetingLiveSessionSnapshot& snapshot)
{
    // An earlier reset leaves this true, which would make an unexpected end of the new stream go
    // unnoticed.
    watchClosing_ = false;
    mt::WatchMeetingLiveSessionRequest request;
    request.set_session_id(snapshot.session_id());
    request.set_session_generation(snapshot.session_generation());
    StreamHandlers<mt::MeetingLiveEvent> handlers;
    QPointer self(this);
    handlers.onMessage = [self](const mt::MeetingLiveEvent& event) {
        if (self)
            self->acceptEvent(event);
    };
    handlers.onFinished = [self](const CallStatus&) {
        if (self)
            self->onUnexpectedWatchEnd();
    };
    watch_ = gateway_.watchLiveSession(std::move(request), std::move(handlers));
}

// Takes events strictly in sequence, counting from 1 after a reset: with 4 accepted, only 5 may
// follow, and a second 4 or a 6 stops the recording before its payload is used.
void RecordingController::acceptEvent(const mt::MeetingLiveEvent& event)
{
    if (event.sequence() != acceptedEventSequence_ + 1) {
        handleTransportFailure(eventOrderBrokenText());
        return;
    }
    acceptedEventSequence_ = event.sequence();
    switch (event.payload_case()) {
    case mt::MeetingLiveEvent::kSnapshot: {
        const auto& snapshot = event.snapshot();
        if (!liveSnapshot_ || snapshot.revision() >= liveSnapshot_->revision()) {
            liveSnapshot_ = snapshot;
            publishSnapshot();
        }
        // A stale snapshot is not kept, but its state still acts.
        if (isTerminal(snapshot.state()))
            settleAuthoritativeTerminal(snapshot.state());
        else if (snapshot.state() == mt::MEETING_LIVE_SESSION_STATE_READY && readyWaiter_ && !readyWaiter_->isDone())
            readyWaiter_->complete(true);
        break;
    }
    case mt::MeetingLiveEvent::kLocalIceCandidate:
        // What is local to the node is remote to this side's endpoint, hence the change of name.
        acceptRemoteCandidate(event.local_ice_candidate());
        break;
    case mt::MeetingLiveEvent::kSubtitle: {
        UtteranceItem item = utteranceFromProto(event.subtitle().utterance());
        item.isPartial = !event.subtitle().source_final();
        if (!disposed_ && ports_.appendUtterance)
            ports_.appendUtterance(item);
        break;
    }
    case mt::MeetingLiveEvent::kFailure:
        failTransport(std::make_exception_ptr(commonPublicFailureFromError(&event.failure())));
        break;
    case mt::MeetingLiveEvent::PAYLOAD_NOT_SET:
        break;
    }
}

// The stream also finishes when a reset cancels it or a terminal state is being settled; both set
// a flag beforehand, so only other endings count as a lost connection.
void RecordingController::onUnexpectedWatchEnd()
{
    if (watchClosing_ || terminating_)
        return;
    handleTransportFailure(tolvane::tr(QStringLiteral("meeting.recording.stream_lost"),
        QStringLiteral("录制状态连接已中断，本机麦克风已关闭")));
}

// Ends the recording because the session itself reported an end. Both flags are set before the
// reset starts, so the closing stream and late transport errors are not reported as new failures.
// COMPLETED leaves the last error alone, while FAILED sets one.
void RecordingController::settleAuthoritativeTerminal(mt::MeetingLiveSessionState state)
{
    if (terminating_)
        return;
    watchClosing_ = true;
    terminating_ = true;
    if (state == mt::MEETING_LIVE_SESSION_STATE_FAILED)
        setVisibleError(std::make_exception_ptr(RecordingInternalFailure(QStringLiteral("会议 WebRTC 会话已失败"))));
    QPointer self(this);
    // The lambda captures nothing and takes the pointer as a parameter, which is copied into the
    // coroutine frame; captures would vanish with the lambda object while the coroutine is still
    // suspended.
    auto settle = [](QPointer<RecordingController> self) -> QCoro::Task<void> {
        try {
            co_await self->resetTransport();
        } catch (...) {
            recordingTransportLogger().e(QStringLiteral("会议录制结束时关闭音频端点失败"), {.error = LogError(std::current_exception())});
        }
        if (!self)
            co_return;
        self->elapsedTimer_.cancel();
        self->setIdle();
        self->terminating_ = false;
    };
    launchGuarded(settle(self));
}

// Without a generation the failure applies to whatever attempt is current; with one, a mismatch is
// ignored.
void RecordingController::handleTransportFailure(const QString& message, std::optional<std::uint64_t> generation)
{
    if (disposed_ || terminating_)
        return;
    if (generation && *generation != transportGeneration_)
        return;
    recordingTransportLogger().w(QStringLiteral("会议录制已安全停止: ") + message);
    ports_.setLastError(message);
    failTransport(std::make_exception_ptr(RecordingInternalFailure(message)), message);
}

// The first failure wins: terminating_ is set before the cleanup is launched, so further ones
// return at the top. Raising the generation makes a suspended negotiate stop at its next check.
void RecordingController::failTransport(std::exception_ptr error, std::optional<QString> visible)
{
    if (disposed_ || terminating_)
        return;
    terminating_ = true;
    ++transportGeneration_;
    if (visible)
        ports_.setLastError(*visible);
    else
        setVisibleError(error);
    launchGuarded(settleFailure(error, visible));
}

QCoro::Task<void> RecordingController::settleFailure(std::exception_ptr error, std::optional<QString> visible)
{
    Q_UNUSED(error);
    Q_UNUSED(visible);
    QPointer self(this);
    try {
        co_await resetTransport();
    } catch (...) {
        recordingTransportLogger().e(QStringLiteral("会议录制失败后关闭音频端点失败"), {.error = LogError(std::current_exception())});
    }
    if (!self)
        co_return;
    // Reached even when the reset threw, so the state still returns to idle. terminating_ falls
    // last, which keeps failures ignored until then.
    elapsedTimer_.cancel();
    setIdle();
    terminating_ = false;
}

// Lets overlapping callers share one reset: the first starts it, later ones wait on the same
// OneShot and receive its result or exception. A dispose request is recorded before joining, and
// the joiner checks it again afterwards in case the running reset had already passed that step.
QCoro::Task<void> RecordingController::resetTransport(bool disposeEndpoint)
{
    if (disposeEndpoint)
        endpointDisposeRequested_ = true;
    QPointer self(this);
    if (!resetInFlight_) {
        auto shot = std::make_shared<OneShot<Unit>>();
        resetInFlight_ = shot;
        auto run = [](QPointer<RecordingController> self, std::shared_ptr<OneShot<Unit>> shot) -> QCoro::Task<void> {
            try {
                co_await self->performReset();
                shot->complete(Unit{});
            } catch (...) {
                shot->fail(std::current_exception());
            }
            // Compared first so that only this run's own entry is removed, not that of a later
            // reset.
            if (self && self->resetInFlight_ == shot)
                self->resetInFlight_.reset();
        };
        launchGuarded(run(self, shot));
        co_await shot->wait();
        co_return;
    }
    const auto running = resetInFlight_;
    co_await running->wait();
    if (self && disposeEndpoint)
        co_await disposeEndpointIfRequested();
}

QCoro::Task<void> RecordingController::performReset()
{
    QPointer self(this);
    // Set before the cancel, whose finish callback would otherwise be taken for a lost stream.
    watchClosing_ = true;
    if (watch_) {
        // A reset may start inside the watch's own handler: cancel now, let the handle go later.
        watch_->cancel();
        std::shared_ptr<MeetingStream<mt::WatchMeetingLiveSessionRequest, mt::MeetingLiveEvent>::element_type> old(
            std::move(watch_));
        // The empty lambda owns the handle until the event loop has come round, so it is not
        // destroyed beneath its own handler.
        QTimer::singleShot(0, [old] {});
    }
    // FINISH needs the session's identifiers, so the snapshot is cleared only further down. A
    // session already completed or failed gets no request.
    if (liveSnapshot_ && !isTerminal(liveSnapshot_->state())) {
        try {
            co_await control(mt::MEETING_LIVE_CONTROL_TYPE_FINISH);
        } catch (...) {
            // Best effort: the node agent settles a session it cannot finish on its own.
        }
        if (!self)
            co_return;
    }
    // An endpoint about to be disposed is not closed first.
    if (!endpointDisposeRequested_)
        co_await endpoint_->close();
    if (!self)
        co_return;
    co_await disposeEndpointIfRequested();
    liveSnapshot_.reset();
    publishSnapshot();
    readyWaiter_.reset();
    remoteDescriptionApplied_ = false;
    pendingLocalCandidates_.clear();
    pendingRemoteCandidates_.clear();
    // The counters return to 0 because the next session numbers its events and candidates from 1
    // again.
    localCandidateRevision_ = 0;
    remoteCandidateRevision_ = 0;
    acceptedEventSequence_ = 0;
    localIceGeneration_.clear();
}

QCoro::Task<void> RecordingController::disposeEndpointIfRequested()
{
    if (!endpointDisposeRequested_)
        co_return;
    // Cleared before the call, so the reset and a caller that joined it do not both dispose the
    // endpoint for one request.
    endpointDisposeRequested_ = false;
    endpoint_->dispose();
}

} // namespace tolvane
