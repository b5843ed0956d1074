// The cloud start of the voice session and the checks later snapshots of a cloud session must pass.

#include "features/voice/state/session/voice_session_controller.h"

#include "features/voice/domain/voice_device_rules.h"
#include "features/voice/domain/voice_endpoint_report.h"
#include "features/voice/domain/voice_failure.h"

#include "features/speech/data/cloud/voice_cloud_rules.h"
#include "features/speech/data/common/speech_protocol_error.h"

#include "core/async/clock.h"
#include "core/async/error_text.h"
#include "core/async/guarded_launch.h"
#include "core/async/with_timeout.h"
#include "core/log/tagged_logger.h"
#include "core/utils/app_errors.h"

#include <algorithm>

namespace tolvane {

namespace sp = brivanta::facade::speech;

namespace {

// Limits the wait for the endpoint's connection after the answer is applied; the next constant
// limits the later wait for activation, so the two add up.
constexpr qint64 kCloudReadyTimeoutMs = 30'000;
constexpr qint64 kCloudActivationTimeoutMs = 20'000;

const TaggedLogger& log()
{
    static const TaggedLogger logger(QStringLiteral("VoiceCloud"));
    return logger;
}

// Runs one of the protocol checks; its failure becomes the user's text.
template <class Check>
void checkedCloudCall(const char* message, Check check)
{
    try {
        // Only protocol errors are translated; any other exception passes through unchanged.
        check();
    } catch (const SpeechProtocolError&) {
        throwVoiceStateError(message);
    }
}

// Kept out of coroutine bodies (GCC 12 mis-compiles string literals there).
void logStartFailure(const std::exception_ptr& failure)
{
    log().w(QStringLiteral("Cloud voice set-up failed: ") + describeError(failure), {.error = failure});
}

void logDeclineUndelivered(const std::exception_ptr& failure)
{
    log().w(QStringLiteral("Cloud voice decline was not delivered"), {.error = failure});
}

bool offersRealtimeProtocol(const sp::VoiceRealtimeCapabilities& capabilities)
{
    const auto& protocols = capabilities.cloud_protocols();
    return std::find(protocols.begin(), protocols.end(), sp::VOICE_CLOUD_PROTOCOL_OPENAI_REALTIME) != protocols.end();
}

std::vector<int> digestBytes(const std::string& digest)
{
    std::vector<int> bytes;
    bytes.reserve(digest.size());
    for (const char byte : digest) {
        // char may be signed, so without the cast a byte of 0xFF would become -1 instead of 255.
        bytes.push_back(static_cast<unsigned char>(byte));
    }
    return bytes;
}

} // namespace

// Tells whether a start may go on after a suspension: same epoch, not closing, and scope and chat
// unchanged. Callers pass their own copy of life, which stays readable when the controller is
// gone.
bool VoiceSessionController::cloudCurrent(const std::shared_ptr<Life>& life, int epoch) const
{
    // life->destroyed must be tested first, because every later operand reads a member of the
    // controller.
    if (life->destroyed || disposed_ || closing_ || epoch != epoch_ || !expectedScope_
        || deps_.currentScope() != expectedScope_ || !cloudWorkspace_) {
        return false;
    }
    // No workspace source, or no current chat, counts as a changed chat.
    const auto current = deps_.currentWorkspace ? deps_.currentWorkspace() : std::nullopt;
    return current && *current == *cloudWorkspace_;
}

// Sets up the state for one start, lets runCloudStart do the work, and closes the session if that
// throws. The failure is rethrown even when the start has gone stale, so the caller learns of it.
QCoro::Task<void> VoiceSessionController::startCloud(CloudVoiceConsent consent, CapabilityRoutingScope scope,
    QString modelId, QString projectId, QString providerId, QString threadId)
{
    if (disposed_) {
        throwVoiceStateError("实时语音会话 controller 已释放");
    }
    if (deps_.currentScope() != scope || providerId.trimmed().isEmpty() || modelId.trimmed().isEmpty()) {
        throwVoiceStateError("云语音目标或范围尚未就绪");
    }
    // Copied before the first suspension, since life_ itself cannot be read once the controller is
    // destroyed.
    const auto life = life_;
    auto beginning = beginStart("请先确认语音隐私说明");
    const std::optional<int> started = co_await std::move(beginning);
    if (!started) {
        co_return;
    }
    const int epoch = *started;
    expectedScope_ = scope;
    cloudWorkspace_ = VoiceCloudWorkspace{projectId, threadId};
    acceptedFinals_.clear();
    // Drops the previous session's ledger, committed inputs and output turns, whose ids would
    // otherwise be checked against the new session.
    cloudEvents_ = {};
    VoiceSessionState initial = VoiceSessionState::creating();
    initial.endpointState = AudioEndpointConnectionState::closed;
    setState(std::move(initial));

    // Carried out of the handler because co_await is not allowed inside a catch block.
    std::exception_ptr failure;
    try {
        auto starting = runCloudStart(epoch, std::move(consent), scope, modelId.toStdString(), providerId.toStdString());
        co_await std::move(starting);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        co_return;
    }
    // Also when the chat changed under the start: a session left in `creating` would refuse
    // every later start.
    if (!stale(life, epoch)) {
        logStartFailure(failure);
        auto closing = close(failure);
        co_await std::move(closing);
    }
    std::rethrow_exception(failure);
}

// Runs capabilities, prepare, consent, authorise, connect, ready report and activation in that
// order. The world can change at every suspension, so cloudCurrent is asked again before members
// are used. A start that has lost its place returns quietly, while a bad answer throws and makes
// startCloud close the session.
QCoro::Task<void> VoiceSessionController::runCloudStart(int epoch, CloudVoiceConsent consent,
    CapabilityRoutingScope scope, std::string modelId, std::string providerId)
{
    const auto life = life_;
    if (!cloudCurrent(life, epoch)) {
        throwVoiceStateError("云语音工作区已失效");
    }
    const auto capabilities = co_await deps_.gateway->getCapabilities();
    if (!cloudCurrent(life, epoch)) {
        co_return;
    }
    // Checked before prepare, so no session is created on a node that cannot offer the realtime
    // protocol.
    if (capabilities.has_error() || !capabilities.has_capabilities() || !capabilities.capabilities().cloud_configured()
        || !offersRealtimeProtocol(capabilities.capabilities())) {
        throwVoiceStateError("Node 尚未接线云实时语音");
    }
    publish([&](VoiceSessionState& s) { s.capabilities = capabilities.capabilities(); });

    CloudVoicePrepareInput input{scope, cloudWorkspace_->projectId.toStdString(),
        cloudWorkspace_->threadId.toStdString(), providerId, modelId};
    auto prepare = buildCloudVoicePrepare(input, deps_.requestIds());
    *prepare.mutable_audio_processing() = voiceProcessingRequest();
    const auto prepared = co_await deps_.cloud->prepareCloudVoiceSession(prepare);
    // Tested apart from cloudCurrent because the branch below still needs the controller to clean
    // up.
    if (life->destroyed) {
        co_return;
    }
    if (!cloudCurrent(life, epoch)) {
        // The node has already created a session that this start will not use, so it is closed
        // here instead of being left open.
        if (prepared.has_session()) {
            auto closing = closeCreated(prepared.session());
            co_await std::move(closing);
        }
        co_return;
    }
    if (!cloudVoiceReplyCounts(prepared, prepared.has_consent())) {
        throwVoiceStateError("无法准备云实时语音，请检查已验证的 S2S 模型与总策略");
    }
    // The reply is compared with the request that was sent, before its snapshot is applied, so
    // terms for another target or workspace do not reach the state.
    checkedCloudCall("云语音条款、目标或工作区身份无效", [&] { checkCloudVoicePrepared(prepared, prepare, clock().nowUtc()); });
    applySnapshot(prepared.session(), epoch);
    // Freezes the route and terms the user is about to see; checkCloudSnapshotKept measures later
    // snapshots against these copies. The local shared_ptr keeps them valid if cloudHandshake_ is
    // replaced during a wait.
    auto handshake = std::make_shared<CloudVoiceHandshake>();
    handshake->route = prepared.session().cloud_route();
    handshake->challenge = prepared.consent();
    cloudHandshake_ = handshake;
    publish([](VoiceSessionState& s) { s.phase = VoiceSessionPhase::awaitingConsent; });

    // Waits for the user without a time limit of its own, so the chat or scope may well have
    // changed by the time it returns.
    const bool accepted = co_await consent(prepared.consent());
    if (!cloudCurrent(life, epoch)) {
        co_return;
    }
    if (!accepted) {
        auto declining = declineCloud(epoch, scope);
        co_await std::move(declining);
        co_return;
    }
    // Built from the latest snapshot, which may have moved on while the user was deciding, but
    // from the challenge that was shown.
    auto authorize = buildCloudVoiceAuthorize(*currentSnapshot_, scope, handshake->challenge,
        sp::VOICE_CLOUD_CONSENT_DECISION_ACCEPT, deps_.requestIds());
    const auto authorized = co_await deps_.cloud->authorizeCloudVoiceSession(std::move(authorize));
    if (!cloudCurrent(life, epoch)) {
        co_return;
    }
    if (!cloudVoiceReplyCounts(authorized, authorized.has_grant())) {
        throwVoiceStateError("云语音授权未确认");
    }
    // Uses the present time again, because terms that were valid at prepare can expire while the
    // user reads them.
    checkedCloudCall("云语音同意已过期或不属于当前条款",
        [&] { checkVoiceCloudGrant(authorized.grant(), handshake->challenge, clock().nowUtc()); });
    // The grant comes twice in the reply, on its own and inside the session's route, and both have
    // to agree before either is used.
    if (!authorized.session().has_cloud_route()
        || !sameVoiceCloudGrant(authorized.grant(), authorized.session().cloud_route().grant())) {
        throwVoiceStateError("云语音授权引用不一致");
    }
    applySnapshot(authorized.session(), epoch);
    offerGeneration_ = currentSnapshot_->cloud_route().negotiation_generation();

    // Ties the endpoint to this session, negotiation generation and grant; connectCloud uses the
    // same binding to judge the SDP answer.
    AudioEndpointCloudBinding binding{scope, QString::fromStdString(currentSnapshot_->session_id()),
        QString::fromStdString(currentSnapshot_->session_generation()), QString::fromStdString(offerGeneration_),
        QString::fromStdString(authorized.grant().grant_id()), digestBytes(authorized.grant().terms_sha256())};
    handshake->binding = binding;
    handshake->phase = CloudVoiceHandshakePhase::negotiating;
    // Created before the watch starts, so that a readiness event arriving early has a result to
    // settle.
    cloudActivation_ = std::make_shared<OneShot<Unit>>();
    publish([](VoiceSessionState& s) { s.phase = VoiceSessionPhase::negotiating; });
    startWatch(epoch);

    auto connecting = connectCloud(epoch, scope, authorized.grant(), binding);
    const AudioEndpointEvidence evidence = co_await std::move(connecting);
    // connectCloud returns empty evidence when the start is no longer current; this test keeps
    // that placeholder from being reported.
    if (!cloudCurrent(life, epoch)) {
        co_return;
    }
    // With a device controller present, the router must have accepted the topology the endpoint
    // connected with, so a fresh state is fetched first.
    if (deps_.devices) {
        const VoiceDeviceState devices = co_await deps_.devices->refresh();
        if (!cloudCurrent(life, epoch)) {
            co_return;
        }
        requireEndpointTopologyAccepted(devices, evidence);
    }
    handshake->phase = CloudVoiceHandshakePhase::awaitingReady;

    // Goes through the mutation queue so the report is built from the snapshot that earlier queued
    // changes left behind. The task may run late, hence the repeated test at its start.
    auto reporting = mutationQueue_->enqueue([this, life, epoch, evidence, binding]() -> QCoro::Task<void> {
        if (!cloudCurrent(life, epoch) || !currentSnapshot_) {
            co_return;
        }
        auto report = buildVoiceEndpointReadyReport(evidence, binding.negotiationGeneration.toStdString(),
            deps_.requestIds(), *currentSnapshot_);
        report.mutable_ready()->set_endpoint_kind(sp::VOICE_REALTIME_ENDPOINT_KIND_CLOUD_WEBRTC_CLIENT);
        auto call = deps_.gateway->reportEndpoint(std::move(report));
        const auto snapshot = co_await std::move(call);
        if (stale(life, epoch)) {
            co_return;
        }
        applySnapshot(snapshot, epoch);
        activateCloudCapture(epoch);
    });
    co_await std::move(reporting);
    if (!cloudCurrent(life, epoch)) {
        co_return;
    }
    // The ready report alone does not finish the start; cloudActivation_ must settle within 20
    // seconds, and a failure of this wait reaches startCloud, which closes the session.
    co_await withTimeout(cloudActivation_, kCloudActivationTimeoutMs);
}

// Sends the refusal and then closes without an error, since declining is a normal outcome. A
// failed delivery is only logged and does not stop the close.
QCoro::Task<void> VoiceSessionController::declineCloud(int epoch, CapabilityRoutingScope scope)
{
    const auto life = life_;
    auto decline = buildCloudVoiceAuthorize(*currentSnapshot_, scope, cloudHandshake_->challenge,
        sp::VOICE_CLOUD_CONSENT_DECISION_DECLINE, deps_.requestIds());
    try {
        // The reply is not read: the session ends whatever the node agent answers.
        co_await deps_.cloud->authorizeCloudVoiceSession(std::move(decline));
    } catch (...) {
        logDeclineUndelivered(std::current_exception());
    }
    if (!cloudCurrent(life, epoch)) {
        co_return;
    }
    auto closing = close(std::exception_ptr());
    co_await std::move(closing);
}

// Creates the offer, exchanges it for the node's answer, applies that and waits for the connection
// evidence. An empty evidence value means the start was overtaken, not that the connection failed.
QCoro::Task<AudioEndpointEvidence> VoiceSessionController::connectCloud(int epoch, CapabilityRoutingScope scope,
    sp::VoiceCloudGrantReference grant, AudioEndpointCloudBinding binding)
{
    const auto life = life_;
    AudioEndpointCloudOpenRequest open{binding, std::nullopt, std::nullopt};
    // Fills the two device ids left empty in the request above.
    pinVoiceDevices(open.inputDeviceId, open.outputDeviceId);
    AudioEndpointCallbacks callbacks;
    callbacks.onConnectionState = followEndpointState(life, epoch);
    callbacks.onTopologyChanged = [this, life, epoch] {
        // The endpoint may call this after the controller is gone, so life is tested before this
        // is touched.
        if (!life->destroyed) {
            onCloudDeviceChange(epoch);
        }
    };
    auto offering = deps_.endpoint->createCloudOffer(std::move(open), std::move(callbacks));
    const AudioEndpointCloudOffer offer = co_await std::move(offering);
    if (!cloudCurrent(life, epoch)) {
        co_return AudioEndpointEvidence{};
    }

    const std::string offerSdp = offer.offerSdp.toStdString();
    auto connecting = mutationQueue_->enqueue(
        [this, life, epoch, scope, grant, offerSdp, binding]() -> QCoro::Task<std::optional<std::string>> {
            // An empty result tells the awaiting code that the start was overtaken while queued;
            // real failures are thrown.
            if (!cloudCurrent(life, epoch) || !currentSnapshot_) {
                co_return std::nullopt;
            }
            auto request = buildCloudVoiceConnect(*currentSnapshot_, scope, grant, offerSdp, deps_.requestIds());
            const auto reply = co_await deps_.cloud->connectCloudVoiceSession(std::move(request));
            if (!cloudCurrent(life, epoch)) {
                co_return std::nullopt;
            }
            const auto& answer = reply.answer();
            // The answer must be of the answer type, carry the generation of this offer and match
            // its own digest. An intact SDP from generation "1" is still refused when the binding
            // holds "2".
            const bool genuine = cloudVoiceReplyCounts(reply, reply.has_answer())
                && answer.type() == sp::VOICE_REALTIME_SDP_TYPE_ANSWER
                && QString::fromStdString(answer.negotiation_generation()) == binding.negotiationGeneration
                && answer.sha256() == sdpSha256(answer.sdp());
            if (!genuine) {
                throwVoiceStateError("云端 SDP answer 未通过身份校验");
            }
            applySnapshot(reply.session(), epoch);
            co_return answer.sdp();
        });
    const std::optional<std::string> answer = co_await std::move(connecting);
    if (!answer || !cloudCurrent(life, epoch)) {
        co_return AudioEndpointEvidence{};
    }
    auto applying = deps_.endpoint->applyCloudAnswer(binding, QString::fromStdString(*answer));
    const AudioEndpointConnection connection = co_await std::move(applying);
    if (!cloudCurrent(life, epoch)) {
        co_return AudioEndpointEvidence{};
    }
    // The evidence exists only once the connection is up, so this wait cannot move ahead of
    // applying the answer.
    co_return co_await withTimeout(connection.ready, kCloudReadyTimeoutMs);
}

// Throws when a snapshot departs from what the user agreed to. Sessions without a handshake get
// only the general cloud check, and purely local snapshots pass untouched.
void VoiceSessionController::checkCloudSnapshotKept(const Snapshot& snapshot) const
{
    if (snapshot.has_cloud_route() || snapshot.execution() == sp::VOICE_CONVERSATION_EXECUTION_CLOUD_REALTIME) {
        checkedCloudCall("云语音执行方式或路由身份无效", [&] { checkVoiceCloudSnapshot(snapshot); });
    }
    if (!cloudHandshake_) {
        return;
    }
    // Once a handshake exists, losing the route would mean the conversation had moved off the
    // cloud terms.
    if (!snapshot.has_cloud_route()) {
        throwVoiceStateError("云会话不能变更为本机执行");
    }
    const auto& route = snapshot.cloud_route();
    const auto& frozen = cloudHandshake_->route;
    bool sameIdentity = route.negotiation_generation() == frozen.negotiation_generation()
        && route.capability_snapshot_sha256() == frozen.capability_snapshot_sha256();
    // The frozen route dates from before the authorisation, so the grant is compared with the
    // current snapshot instead. The first grant is let in while the current one has none; after
    // that, a snapshot with a different grant is refused.
    if (currentSnapshot_ && currentSnapshot_->has_cloud_route() && currentSnapshot_->cloud_route().has_grant()
        && !currentSnapshot_->cloud_route().grant().grant_id().empty()) {
        sameIdentity = sameIdentity && sameVoiceCloudGrant(route.grant(), currentSnapshot_->cloud_route().grant());
    }
    if (!sameIdentity) {
        throwVoiceStateError("云语音策略、协商或授权身份发生变化");
    }
    // Target, limits, tool policy and protection revision are held against the challenge, because
    // that is what the consent was given for.
    const auto& terms = cloudHandshake_->challenge;
    if (!sameVoiceCloudTarget(route.target(), terms.target()) || !sameVoiceCloudLimits(route.limits(), terms.limits())
        || route.tool_policy() != terms.tool_policy()
        || route.voice_protection_revision() != terms.voice_protection_revision()) {
        throwVoiceStateError("云语音会话冻结条款发生变化");
    }
}

} // namespace tolvane
