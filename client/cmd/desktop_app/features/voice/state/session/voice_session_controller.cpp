/*
 * Runs one realtime voice session at a time, from consent and node creation through endpoint
 * negotiation to controls and teardown. Starting and closing both raise epoch_, and coroutines
 * compare their own epoch after an await to notice that their session is gone. The answer,
 * endpoint reports and controls pass through mutationQueue_, because each carries data from
 * currentSnapshot_ and its reply brings the next snapshot. Set-up failures are reported to the
 * node and then end in the same close path as user, scope and device changes. That path resets the
 * per-session fields and queues before the next start.
 */
#include "features/voice/state/session/voice_session_controller.h"

#include "features/voice/domain/voice_device_rules.h"
#include "features/voice/domain/voice_endpoint_report.h"
#include "features/voice/domain/voice_snapshot_rules.h"
#include "features/voice/domain/voice_wire.h"

#include "features/speech/data/routing/speech_policy_reference.h"

#include "features/voice/domain/voice_failure.h"

#include "core/async/error_text.h"
#include "core/async/guarded_launch.h"
#include "core/log/tagged_logger.h"
#include "core/utils/app_errors.h"

#include <QCoreApplication>

namespace tolvane {

namespace sp = brivanta::facade::speech;

namespace {

const TaggedLogger& voiceSessionLog()
{
    static const TaggedLogger logger(QStringLiteral("VoiceSession"));
    return logger;
}

// The MIME type is compared without regard to case, so "Audio/Opus" at 48000 Hz with 2 channels
// passes, while the same codec with 1 channel is refused.
bool usableOpus(const sp::VoiceRealtimeOpusProfile& opus)
{
    return QString::fromStdString(opus.mime_type()).toLower() == QStringLiteral("audio/opus")
        && opus.clock_rate_hz() == 48000 && opus.channels() == 2;
}

void logSetUpFailure(const std::exception_ptr& failure)
{
    voiceSessionLog().w(QStringLiteral("Voice session set-up failed: ") + describeError(failure), {.error = failure});
}

} // namespace

VoiceSessionController::VoiceSessionController(VoiceSessionDependencies dependencies) : deps_(std::move(dependencies))
{
    // The device source is optional here and in runCreation. Both connections are kept so that
    // dispose can cut them.
    if (deps_.devices) {
        deviceListener_ = connect(deps_.devices.get(), &NotifierBase::changed, this, [this] { acceptDeviceState(); });
    }
    if (auto* app = QCoreApplication::instance()) {
        lifecycleListener_ = connect(app, &QCoreApplication::aboutToQuit, this,
            [this] { closeLater(QStringLiteral("应用已退出")); });
    }
}

VoiceSessionController::~VoiceSessionController()
{
    dispose();
    // Coroutines hold their own reference to this shared flag, so one that resumes after
    // destruction can find out without reading the controller.
    life_->destroyed = true;
}

// Edits a copy and sets it as a whole. After dispose the change function is not even called, so it
// must not carry work that has to happen anyway.
void VoiceSessionController::publish(const std::function<void(VoiceSessionState&)>& change)
{
    if (disposed_) {
        return;
    }
    VoiceSessionState next = state();
    change(next);
    setState(std::move(next));
}

// A session that is already up does not count as busy: beginStart closes it and puts the new one
// in its place.
bool VoiceSessionController::creatingOrBusy() const
{
    const auto phase = state().phase;
    return phase == VoiceSessionPhase::creating || phase == VoiceSessionPhase::awaitingConsent
        || phase == VoiceSessionPhase::negotiating || phase == VoiceSessionPhase::closing;
}

// For callers that cannot await, such as signal handlers and endpoint callbacks. A null reason is
// an ordinary close and ends in phase closed; any other is logged and ends in phase failed.
void VoiceSessionController::closeLater(std::exception_ptr reason)
{
    if (reason && !disposed_) {
        voiceSessionLog().w(QStringLiteral("Voice session closes: ") + describeError(reason), {.error = reason});
    }
    launchGuarded([this, reason]() -> QCoro::Task<void> {
        auto closing = close(reason);
        co_await std::move(closing);
    });
}

void VoiceSessionController::closeLater(const QString& reason)
{
    closeLater(std::make_exception_ptr(StateError(reason)));
}

// Returns the epoch for the new session, or nothing when the start should be dropped quietly
// because the controller is gone or busy. Refused consent is the case that throws. The conditions
// are tested again after the awaits, since each one lets other calls run.
QCoro::Task<std::optional<int>> VoiceSessionController::beginStart(const char* consentRefused)
{
    const auto life = life_;
    auto asking = deps_.voiceConsentAccepted();
    const bool consented = co_await std::move(asking);
    if (life->destroyed) {
        co_return std::nullopt;
    }
    if (!consented) {
        throwVoiceStateError(consentRefused);
    }
    if (disposed_) {
        co_return std::nullopt;
    }
    // A close in progress also counts as busy, so it is awaited first; otherwise a start made
    // during a close would be dropped.
    if (auto running = pendingClose_) {
        co_await running->wait();
        if (life->destroyed || disposed_) {
            co_return std::nullopt;
        }
    }
    if (creatingOrBusy()) {
        co_return std::nullopt;
    }
    // Runs even when nothing is open, which gives the new session cleared fields and fresh queues.
    // With epoch_ at 4, the close raises it to 5 and this start returns 6.
    auto previous = close(std::exception_ptr());
    co_await std::move(previous);
    // An overlapping start may have got through first and set phase creating; this one then gives
    // way.
    if (life->destroyed || disposed_ || creatingOrBusy()) {
        co_return std::nullopt;
    }
    co_return ++epoch_;
}

QCoro::Task<void> VoiceSessionController::start(bool continuousListening, QString projectId, sp::VoiceRealtimePurpose purpose,
    QString threadId, std::optional<CapabilityRoutingScope> expectedScope)
{
    if (disposed_) {
        throwVoiceStateError("实时语音会话 controller 已释放");
    }
    // The scope is fixed before consent is asked. A scope passed in must equal the current one,
    // and runCreation compares it again before and after the node creates the session.
    const auto scope = expectedScope ? expectedScope : deps_.currentScope();
    if (!scope || deps_.currentScope() != scope) {
        throwVoiceStateError("当前账户或 Space 尚不可用于语音");
    }
    auto beginning = beginStart("请先同意语音音频处理授权说明");
    const std::optional<int> started = co_await std::move(beginning);
    if (!started) {
        co_return;
    }
    const int epoch = *started;
    // Must come after beginStart, because the close inside it clears expectedScope_.
    expectedScope_ = scope;
    acceptedFinals_.clear();
    cloudEvents_ = {};
    setState(VoiceSessionState::creating());
    auto creation = create(epoch, continuousListening, std::move(projectId), purpose, std::move(threadId));
    co_await std::move(creation);
}

// Set-up failures are not rethrown to the caller of start; they show up in the state as phase
// failed with the error.
QCoro::Task<void> VoiceSessionController::create(int epoch, bool continuousListening, QString projectId,
    sp::VoiceRealtimePurpose purpose, QString threadId)
{
    const auto life = life_;
    sp::VoiceRealtimeSessionConfig config;
    config.set_purpose(purpose);
    config.set_project_id(projectId.trimmed().toStdString());
    config.set_thread_id(threadId.trimmed().toStdString());
    config.set_language_code("zh-CN");
    config.set_continuous_listening(continuousListening);
    config.set_enable_barge_in(true);
    config.set_ice_transport_policy(sp::VOICE_REALTIME_ICE_TRANSPORT_POLICY_ALL);
    config.set_endpoint_kind(sp::VOICE_REALTIME_ENDPOINT_KIND_REMOTE_WEBRTC_CLIENT);
    *config.mutable_audio_processing() = voiceProcessingRequest();
    // A coroutine cannot co_await inside a catch block, so the exception is kept and handled
    // below.
    std::exception_ptr failure;
    try {
        auto creation = runCreation(epoch, std::move(config));
        co_await std::move(creation);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure || stale(life, epoch)) {
        co_return;
    }
    logSetUpFailure(failure);
    // The report needs currentSnapshot_, which close clears, so it has to go out before the close.
    auto report = reportFailure(epoch, failure);
    co_await std::move(report);
    if (stale(life, epoch)) {
        co_return;
    }
    auto closing = close(failure);
    co_await std::move(closing);
}

// Throws when set-up of the live session fails and returns quietly when the session was closed or
// replaced during an await. That split lets create report real failures without disturbing a newer
// session.
QCoro::Task<void> VoiceSessionController::runCreation(int epoch, sp::VoiceRealtimeSessionConfig config)
{
    const auto life = life_;
    const auto capabilities = co_await deps_.gateway->getCapabilities();
    if (stale(life, epoch)) {
        co_return;
    }
    if (capabilities.has_error() || !capabilities.has_capabilities() || !capabilities.capabilities().available()) {
        throwVoiceStateError("Node 实时语音媒体服务不可用");
    }
    publish([&](VoiceSessionState& s) { s.capabilities = capabilities.capabilities(); });
    if (!usableOpus(capabilities.capabilities().opus())) {
        throwVoiceStateError("Node 未提供 V1 opus/48000/2 能力");
    }

    const auto policy = co_await deps_.loadPolicy();
    if (stale(life, epoch)) {
        co_return;
    }
    SpeechPolicyReference reference;
    try {
        reference = speechPolicyReference(policy);
    } catch (const AppError&) {
        throwVoiceStateError("Node 语音路由策略引用无效");
    }
    // Last scope check before the node is asked for anything; a mismatch found later leaves a
    // remote session that has to be closed.
    if (deps_.currentScope() != expectedScope_) {
        throwVoiceStateError("语音创建期间账户或 Space 已切换");
    }

    auto* policyRef = config.mutable_speech_policy_ref();
    policyRef->set_policy_id(reference.policyId);
    policyRef->set_policy_revision(reference.version);
    policyRef->set_policy_digest(reference.digest);
    sp::CreateVoiceRealtimeSessionRequest request;
    request.set_request_id(deps_.requestIds());
    *request.mutable_config() = std::move(config);
    auto creating = deps_.gateway->create(std::move(request));
    const auto reply = co_await std::move(creating);
    // Staleness alone must not return here: the node now holds a session, and the unbound branch
    // below is what closes it.
    if (life->destroyed) {
        co_return;
    }
    validateVoiceSessionCreate(reply);
    const bool bound = !disposed_ && epoch == epoch_ && expectedScope_ && deps_.currentScope() == expectedScope_
        && voiceSnapshotMatchesScope(reply.session(), *expectedScope_);
    if (!bound) {
        // The reply has not been applied as a snapshot yet, so an ordinary close would not find
        // this session. It is closed directly from the reply.
        auto closing = closeCreated(reply.session());
        co_await std::move(closing);
        if (stale(life, epoch)) {
            co_return;
        }
        throwVoiceStateError("Node 语音会话未绑定创建时的完整范围");
    }

    // Set before the endpoint opens, because its callbacks may deliver local candidates while open
    // is still being awaited. The generation also goes out with the answer and the ready report.
    offerGeneration_ = reply.local_offer().negotiation_generation();
    localIceSequence_ = VoiceLocalIceSequence{epoch, false};
    applySnapshot(reply.session(), epoch);
    publish([](VoiceSessionState& s) { s.phase = VoiceSessionPhase::negotiating; });

    AudioEndpointOpenRequest open;
    open.remoteOffer = QString::fromStdString(reply.local_offer().sdp());
    for (const auto& server : reply.ice_servers()) {
        AudioEndpointIceServer entry;
        for (const auto& url : server.urls()) {
            entry.urls.push_back(QString::fromStdString(url));
        }
        entry.username = QString::fromStdString(server.username());
        entry.credential = QString::fromStdString(server.credential());
        open.iceServers.push_back(std::move(entry));
    }
    pinVoiceDevices(open.inputDeviceId, open.outputDeviceId);
    AudioEndpointCallbacks callbacks;
    callbacks.onConnectionState = followEndpointState(life, epoch);
    // The callbacks can outlive this session, so they carry its epoch; a topology notice from an
    // earlier session must not close the current one.
    callbacks.onTopologyChanged = [this, life, epoch] {
        if (!stale(life, epoch)) {
            closeLater(QStringLiteral("音频设备拓扑已变化"));
        }
    };
    callbacks.onLocalCandidate = [this, life, epoch](const AudioEndpointIceCandidate& candidate) {
        if (!life->destroyed) {
            acceptLocalCandidate(epoch, candidate);
        }
    };
    auto opening = deps_.endpoint->open(std::move(open), std::move(callbacks));
    const AudioEndpointConnection connection = co_await std::move(opening);
    if (life->destroyed) {
        co_return;
    }
    if (epoch != epoch_ || disposed_) {
        auto closing = closeCreated(currentSnapshot_ ? *currentSnapshot_ : reply.session());
        co_await std::move(closing);
        co_return;
    }

    startWatch(epoch);

    const std::string answer = connection.answerSdp.toStdString();
    // The snapshot is read inside the job, so the answer goes out with whatever the mutation
    // before it left there.
    auto answering = mutationQueue_->enqueue([this, life, epoch, answer]() -> QCoro::Task<void> {
        if (stale(life, epoch) || !currentSnapshot_) {
            co_return;
        }
        auto call = deps_.gateway->submitAnswer(offerGeneration_, deps_.requestIds(), answer, *currentSnapshot_);
        const auto snapshot = co_await std::move(call);
        if (stale(life, epoch)) {
            co_return;
        }
        applySnapshot(snapshot, epoch);
        answerSubmitted_ = true;
    });
    co_await std::move(answering);
    if (stale(life, epoch)) {
        co_return;
    }
    // Comes after the answer job, so candidates flushed here reach the node behind the answer they
    // belong to.
    flushLocalCandidates(epoch);

    // Opening yields only the answer SDP; the evidence for the ready report comes later, so set-up
    // waits here.
    const AudioEndpointEvidence evidence = co_await connection.ready->wait();
    if (stale(life, epoch)) {
        co_return;
    }
    if (deps_.devices) {
        // Refreshed now so that the evidence is compared with the devices as they are, not as they
        // were when the endpoint was opened.
        const VoiceDeviceState devices = co_await deps_.devices->refresh();
        if (stale(life, epoch)) {
            co_return;
        }
        requireEndpointTopologyAccepted(devices, evidence);
    }
    auto reporting = mutationQueue_->enqueue([this, life, epoch, evidence]() -> QCoro::Task<void> {
        if (stale(life, epoch) || !currentSnapshot_) {
            co_return;
        }
        auto call = deps_.gateway->reportEndpoint(
            buildVoiceEndpointReadyReport(evidence, offerGeneration_, deps_.requestIds(), *currentSnapshot_));
        const auto snapshot = co_await std::move(call);
        if (stale(life, epoch)) {
            co_return;
        }
        applySnapshot(snapshot, epoch);
    });
    co_await std::move(reporting);
    if (stale(life, epoch)) {
        co_return;
    }
    // The phase follows the newest snapshot, which the ready report may just have moved on.
    publish([this](VoiceSessionState& s) {
        s.phase = currentSnapshot_ ? voiceSessionPhaseFor(currentSnapshot_->state()) : VoiceSessionPhase::failed;
        s.error = nullptr;
    });
}

// Best effort: errors are swallowed because teardown has to go on. A snapshot with a blank id or
// generation, or with revision 0, cannot name a session to the node and is skipped. It is taken by
// value, so it stays valid when currentSnapshot_ is reset.
QCoro::Task<void> VoiceSessionController::closeCreated(Snapshot snapshot)
{
    if (!isNonBlank(snapshot.session_id()) || !isNonBlank(snapshot.session_generation()) || snapshot.revision() == 0) {
        co_return;
    }
    sp::CloseVoiceRealtimeSessionRequest request;
    request.set_request_id(deps_.requestIds());
    request.set_session_id(snapshot.session_id());
    request.set_session_generation(snapshot.session_generation());
    request.set_expected_revision(snapshot.revision());
    try {
        auto call = deps_.gateway->close(std::move(request));
        co_await std::move(call);
    } catch (...) {
    }
}

QCoro::Task<void> VoiceSessionController::reportFailure(int epoch, std::exception_ptr error)
{
    // A failure before creation, such as missing Opus support, leaves no session on the node to
    // report against.
    if (!currentSnapshot_ || currentSnapshot_->revision() == 0) {
        co_return;
    }
    const auto life = life_;
    const auto reason = voiceEndpointFailureReason(error);
    try {
        auto reporting = mutationQueue_->enqueue([this, life, epoch, reason]() -> QCoro::Task<void> {
            if (life->destroyed || !currentSnapshot_) {
                co_return;
            }
            sp::ReportVoiceRealtimeEndpointRequest request;
            request.set_request_id(deps_.requestIds());
            request.set_session_id(currentSnapshot_->session_id());
            request.set_session_generation(currentSnapshot_->session_generation());
            request.set_expected_revision(currentSnapshot_->revision());
            request.mutable_failure()->set_endpoint_kind(sp::VOICE_REALTIME_ENDPOINT_KIND_REMOTE_WEBRTC_CLIENT);
            request.mutable_failure()->set_reason(reason);
            auto call = deps_.gateway->reportEndpoint(std::move(request));
            const auto snapshot = co_await std::move(call);
            if (!stale(life, epoch)) {
                applySnapshot(snapshot, epoch);
            }
        });
        co_await std::move(reporting);
    } catch (...) {
    }
}

// One close runs at a time. A caller arriving during it waits for the same end, and its own reason
// is not used: the first reason decides between closed and failed.
QCoro::Task<void> VoiceSessionController::close(std::exception_ptr reason)
{
    if (auto running = pendingClose_) {
        co_await running->wait();
        co_return;
    }
    const auto life = life_;
    auto pending = std::make_shared<OneShot<Unit>>();
    pendingClose_ = pending;
    auto procedure = closeProcedure(std::move(reason));
    co_await std::move(procedure);
    // Cleared before the waiters are released, so one that goes on to close again, as beginStart
    // does, starts a new close instead of waiting on this finished one.
    if (!life->destroyed && pendingClose_ == pending) {
        pendingClose_.reset();
    }
    pending->complete(Unit{});
}

QCoro::Task<void> VoiceSessionController::closeProcedure(std::exception_ptr reason)
{
    if (closing_) {
        co_return;
    }
    const auto life = life_;
    closing_ = true;
    // Raised before the first await, so a creation still under way finds itself stale at its next
    // check.
    ++epoch_;
    // Taken out of the field before it is failed, so whatever the waiter does on waking, this
    // activation cannot be settled a second time through the field.
    if (auto activation = std::exchange(cloudActivation_, nullptr)) {
        activation->fail(std::make_exception_ptr(StateError(QStringLiteral("云语音会话已关闭"))));
    }
    publish([](VoiceSessionState& s) { s.phase = VoiceSessionPhase::closing; });
    bool endpointClosed = true;
    // The local endpoint goes first, so ending local audio does not wait for the node. A failure
    // is remembered and tried once more after the remote close.
    try {
        co_await deps_.endpoint->close();
    } catch (...) {
        endpointClosed = false;
    }
    if (life->destroyed) {
        co_return;
    }
    if (auto watch = std::exchange(watch_, nullptr)) {
        watch->cancel();
    }
    try {
        // Jobs already sent finish before the close request goes out; controls still waiting in
        // the queue return at their stale check.
        co_await mutationQueue_->drain();
        co_await remoteCandidateQueue_->drain();
        if (life->destroyed) {
            co_return;
        }
        if (currentSnapshot_ && !currentSnapshot_->session_id().empty() && currentSnapshot_->revision() > 0) {
            auto closing = closeCreated(*currentSnapshot_);
            co_await std::move(closing);
        }
    } catch (...) {
    }
    if (life->destroyed) {
        co_return;
    }
    if (!endpointClosed) {
        try {
            co_await deps_.endpoint->close();
        } catch (...) {
        }
        if (life->destroyed) {
            co_return;
        }
    }
    // Cleared before the final publish, so a listener that reacts to closed or failed finds no
    // remains of the old session. New queues keep the next session from lining up behind old jobs.
    currentSnapshot_.reset();
    expectedScope_.reset();
    pendingLocalCandidates_.clear();
    localCandidateSequence_ = 0;
    lastRemoteCandidateRevision_ = 0;
    answerSubmitted_ = false;
    remoteCandidatesEnded_ = false;
    localIceSequence_.reset();
    offerGeneration_.clear();
    playingOutputTurnId_.clear();
    stoppedOutputTurnId_.clear();
    cloudEvents_ = {};
    cloudHandshake_.reset();
    cloudWorkspace_.reset();
    cloudCaptureQueue_ = std::make_unique<SerialChain>();
    mutationQueue_ = std::make_unique<SerialChain>();
    remoteCandidateQueue_ = std::make_unique<SerialChain>();
    playbackQueue_ = std::make_unique<SerialChain>();
    publish([&](VoiceSessionState& s) {
        // Without a reason the phase is closed; with one it is failed, and the error stays in the
        // state until a later start or close replaces it.
        s.phase = reason ? VoiceSessionPhase::failed : VoiceSessionPhase::closed;
        s.snapshot.reset();
        s.endpointState = AudioEndpointConnectionState::closed;
        s.error = reason;
        s.cloud = {};
    });
    closing_ = false;
}

// The command carries only the action. Session id, generation and revision are filled in when its
// turn comes: if two controls are queued at revision 7 and the first reply brings 8, the second is
// sent with 8. An empty stillWanted means the command is always wanted.
QCoro::Task<void> VoiceSessionController::sendControl(int epoch, sp::ControlVoiceRealtimeSessionRequest command,
    std::function<bool()> stillWanted)
{
    const auto life = life_;
    auto sending = mutationQueue_->enqueue([this, life, epoch, command, stillWanted]() -> QCoro::Task<void> {
        // stillWanted is called last, so the predicates may dereference currentSnapshot_ without
        // testing it.
        if (stale(life, epoch) || !currentSnapshot_ || (stillWanted && !stillWanted())) {
            co_return;
        }
        auto request = command;
        request.set_request_id(deps_.requestIds());
        request.set_session_id(currentSnapshot_->session_id());
        request.set_session_generation(currentSnapshot_->session_generation());
        request.set_expected_revision(currentSnapshot_->revision());
        auto call = deps_.gateway->control(std::move(request));
        const auto snapshot = co_await std::move(call);
        if (!stale(life, epoch)) {
            applySnapshot(snapshot, epoch);
        }
    });
    co_await std::move(sending);
}

QCoro::Task<void> VoiceSessionController::startIdentityEnrollmentInput(QString operationId)
{
    // Surrounding spaces are refused, not trimmed. An ID of 128 UTF-16 units passes and one of 129
    // does not.
    if (operationId.isEmpty() || operationId != operationId.trimmed() || operationId.size() > 128) {
        throwVoiceArgumentError("录入 operation ID 无效");
    }
    if (!currentSnapshot_) {
        throwVoiceStateError("实时语音会话尚未创建");
    }
    sp::ControlVoiceRealtimeSessionRequest command;
    command.mutable_start_listening()->set_voice_identity_enrollment_operation_id(operationId.toStdString());
    auto sending = sendControl(epoch_, std::move(command), {});
    co_await std::move(sending);
}

QCoro::Task<void> VoiceSessionController::cancelRun()
{
    if (!currentSnapshot_) {
        throwVoiceStateError("实时语音会话尚未创建");
    }
    const std::string runId = QString::fromStdString(currentSnapshot_->run_id()).trimmed().toStdString();
    if (runId.empty()) {
        throwVoiceStateError("当前没有可取消的 Agent 任务");
    }
    const Snapshot held = *currentSnapshot_;
    sp::ControlVoiceRealtimeSessionRequest command;
    command.mutable_cancel_run()->set_run_id(runId);
    // The command may wait in the queue while the run ends and another begins; it is then dropped,
    // so the new run is not cancelled by mistake.
    auto sending = sendControl(epoch_, std::move(command), [this, held, runId] {
        return currentSnapshot_->session_id() == held.session_id()
            && currentSnapshot_->session_generation() == held.session_generation()
            && QString::fromStdString(currentSnapshot_->run_id()).trimmed().toStdString() == runId;
    });
    co_await std::move(sending);
}

QCoro::Task<void> VoiceSessionController::stopPlayback()
{
    if (!currentSnapshot_) {
        throwVoiceStateError("实时语音会话尚未创建");
    }
    const std::string outputTurnId =
        QString::fromStdString(currentSnapshot_->active_output_turn_id()).trimmed().toStdString();
    if (outputTurnId.empty()) {
        throwVoiceStateError("当前没有可停止的语音播报");
    }
    const int epoch = epoch_;
    const Snapshot held = *currentSnapshot_;
    // Must be set before queueMute, whose job does nothing unless the playing turn matches the one
    // it was given.
    playingOutputTurnId_ = outputTurnId;
    stoppedOutputTurnId_ = outputTurnId;
    // Muting locally first silences the answer without waiting for the node. If it fails, the
    // exception leaves here and the stop command is not sent.
    auto muting = queueMute(epoch, true, outputTurnId);
    co_await std::move(muting);
    sp::ControlVoiceRealtimeSessionRequest command;
    command.mutable_stop_playback()->set_output_turn_id(outputTurnId);
    // Dropped if another output turn became active in the meantime, so a late stop does not cut
    // off the next answer.
    auto sending = sendControl(epoch, std::move(command), [this, held, outputTurnId] {
        return currentSnapshot_->session_id() == held.session_id()
            && currentSnapshot_->session_generation() == held.session_generation()
            && QString::fromStdString(currentSnapshot_->active_output_turn_id()).trimmed().toStdString() == outputTurnId;
    });
    co_await std::move(sending);
}

// Uses its own queue, so a mute does not wait behind node requests. A failure closes the session
// only while the same turn is still playing, but it is rethrown in either case.
QCoro::Task<void> VoiceSessionController::queueMute(int epoch, bool muted, std::string outputTurnId)
{
    const auto life = life_;
    try {
        auto muting = playbackQueue_->enqueue([this, life, epoch, muted, outputTurnId]() -> QCoro::Task<void> {
            if (stale(life, epoch) || playingOutputTurnId_ != outputTurnId) {
                co_return;
            }
            co_await deps_.endpoint->setPlaybackMuted(muted);
        });
        co_await std::move(muting);
    } catch (...) {
        const auto failure = std::current_exception();
        if (!stale(life, epoch) && playingOutputTurnId_ == outputTurnId) {
            closeLater(failure);
        }
        throw;
    }
}

// expectedScope_ is set only between start and the end of a close, so changes without a session
// are ignored. Losing the scope altogether counts as a change.
void VoiceSessionController::scopeChanged(const std::optional<CapabilityRoutingScope>& scope)
{
    if (!disposed_ && expectedScope_ && scope != expectedScope_) {
        closeLater(QStringLiteral("语音所属账户或 Space 已切换"));
    }
}

// May be called more than once; the destructor calls it again after an explicit dispose.
void VoiceSessionController::dispose()
{
    if (disposed_) {
        return;
    }
    // Cut first, so a device change or application quit cannot ask for another close of a disposed
    // controller.
    disconnect(deviceListener_);
    disconnect(lifecycleListener_);
    // Published nothing from here on; the session is still closed on the node and the endpoint.
    disposed_ = true;
    closeLater(std::exception_ptr());
}

} // namespace tolvane
