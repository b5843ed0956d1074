/*
 * Drives one voice session controller through start, events and close, and checks both the state
 * it publishes and the requests that reach a fake Node. Each case builds its own rig, whose
 * destructor closes the session again, so request counts are read while the rig is alive. Faults
 * come in from three sides: the fake Node's replies and events, the in-memory endpoint, and the
 * scope, consent and policy that the controller reads back from the rig through callbacks. Node
 * and endpoint events arrive asynchronously, so a case pumps until the expected state appears
 * before it checks the rest.
 */
#include "voice_session_fixture.h"

#include <QCryptographicHash>

namespace tolvane::test {
namespace {

namespace sp = brivanta::facade::speech;

TEST(VoiceSessionControllerTest, DictationNegotiatesReportsReadyTakesFinalsOnceAndCloses)
{
    VoiceRig rig;
    [[maybe_unused]] auto& voice = rig.voice;
    [[maybe_unused]] auto& node = rig.node;
    [[maybe_unused]] auto& endpoint = rig.endpoint;
    [[maybe_unused]] auto& devices = rig.devices;
    rig.startDictation();
    ASSERT_TRUE(voice->state().ready()) << errorText(voice->state().error).toStdString() << " devices: "
                                        << errorText(devices->state().error).toStdString() << " gen " << devices->state().generation;
    EXPECT_EQ(voice->state().phase, VoiceSessionPhase::listening);

    const auto create = node.creates.last();
    ASSERT_TRUE(create);
    EXPECT_EQ(create->config().purpose(), sp::VOICE_REALTIME_PURPOSE_ASR);
    EXPECT_EQ(create->config().language_code(), "zh-CN");
    // The policy carries its digest as 64 hex characters, and the create request carries it as raw
    // bytes: each pair "AA" becomes one byte 0xAA, so 64 characters give 32 bytes.
    EXPECT_EQ(create->config().speech_policy_ref().policy_digest(), std::string(32, '\xAA'));
    EXPECT_EQ(create->config().endpoint_kind(), sp::VOICE_REALTIME_ENDPOINT_KIND_REMOTE_WEBRTC_CLIENT);

    const auto answer = node.answers.last();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->remote_description().type(), sp::VOICE_REALTIME_SDP_TYPE_ANSWER);
    EXPECT_EQ(answer->remote_description().negotiation_generation(), "n-1");
    // The hash is taken over the exact SDP text sent and travels as the raw 32-byte digest, not as
    // hex.
    EXPECT_EQ(answer->remote_description().sha256(),
        QCryptographicHash::hash(QByteArray::fromStdString(answer->remote_description().sdp()), QCryptographicHash::Sha256)
            .toStdString());
    EXPECT_EQ(answer->expected_revision(), 1u);

    // The candidates gathered while the answer was on its way leave after it, numbered in order.
    const auto sent = node.candidates.all();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].candidate().candidate_revision(), 1u);
    EXPECT_EQ(sent[1].candidate().candidate_revision(), 2u);
    EXPECT_TRUE(sent[1].candidate().end_of_candidates());
    // Candidates carry the same "n-1" as the answer, which ties them to that negotiation.
    EXPECT_EQ(sent[0].candidate().ice_generation(), "n-1");
    // The session revision moves on between the two candidates, so the second must expect a value
    // one higher than the first. This counter is separate from the candidate's own revision, which
    // runs 1, 2.
    EXPECT_EQ(sent[1].expected_session_revision(), sent[0].expected_session_revision() + 1);

    const auto report = node.reports.last();
    ASSERT_TRUE(report && report->has_ready());
    // The ready report names the device generation the session was opened on, so it must equal the
    // one the device controller holds now.
    EXPECT_EQ(static_cast<std::int64_t>(report->ready().topology_generation()), devices->state().generation);
    EXPECT_EQ(report->ready().tracks().negotiation_generation(), "n-1");
    ASSERT_TRUE(node.watches.last());
    EXPECT_FALSE(node.watches.last()->owner_watch());

    node.pushInterimTranscript("turn-1", "你");
    node.pushFinalTranscript("turn-1", "你好");
    // An exact repeat of a final is tolerated: its event is consumed but adds no second
    // transcript. Different text for the same turn would end the session instead.
    node.pushFinalTranscript("turn-1", "你好");
    // Three events were pushed, so sequence 3 means the repeat has been handled too. Waiting for
    // the first final instead could let the size check pass before the repeat arrived.
    ASSERT_TRUE(pumpUntil([&] { return voice->state().lastEventSequence == 3; }));
    ASSERT_EQ(voice->state().finalTranscripts.size(), 1u);
    EXPECT_EQ(voice->state().finalTranscripts[0].transcript, "你好");
    // The final replaces the interim text "你" of its turn, so nothing interim may remain.
    EXPECT_TRUE(voice->state().interimTranscript.empty());
    EXPECT_TRUE(voice->state().ready());

    testing::waitForTask(voice->close());
    EXPECT_EQ(voice->state().phase, VoiceSessionPhase::closed);
    // A requested close ends in the closed phase without an error; a close with a reason ends in
    // failed and keeps that reason.
    EXPECT_FALSE(voice->state().error);
    EXPECT_EQ(voice->state().endpointState, AudioEndpointConnectionState::closed);
    EXPECT_EQ(node.closes.size(), 1u);
}

TEST(VoiceSessionControllerTest, RefusalsThrowAndChangeNothing)
{
    VoiceRig rig;
    [[maybe_unused]] auto& voice = rig.voice;
    [[maybe_unused]] auto& node = rig.node;
    [[maybe_unused]] auto& endpoint = rig.endpoint;
    [[maybe_unused]] auto& devices = rig.devices;
    // Gives the refusal's message, or an empty string when the start goes through, so a missing
    // refusal shows up as a text mismatch. Exceptions other than StateError escape and fail the
    // test.
    const auto refusal = [&] {
        try {
            rig.startDictation();
        } catch (const StateError& error) {
            return error.message();
        }
        return QString();
    };
    // The controller asks the rig for the scope through a callback, so clearing it here takes
    // effect on the next start without a new controller.
    rig.scope.reset();
    EXPECT_EQ(refusal(), QStringLiteral("当前账户或 Space 尚不可用于语音"));
    rig.scope = kVoiceScope;
    rig.consent = false;
    EXPECT_EQ(refusal(), QStringLiteral("请先同意语音音频处理授权说明"));
    // Checked before dispose, so it shows that the two refusals left the session idle and still
    // able to start.
    EXPECT_EQ(voice->state().phase, VoiceSessionPhase::idle);
    EXPECT_EQ(node.creates.size(), 0u);
    voice->dispose();
    // Scope and consent are both good again, which leaves the disposed controller as the one cause
    // for the last refusal.
    rig.consent = true;
    EXPECT_EQ(refusal(), QStringLiteral("实时语音会话 controller 已释放"));
}

TEST(VoiceSessionControllerTest, CreationFailuresBecomeTheCloseReason)
{
    // The two counts show how far the start got. With 0 and 0 it stopped before asking the Node
    // for a session; with 1 and 1 a session had been created and had to be closed again.
    struct Case {
        std::function<void(VoiceRig&)> arrange;
        const char* error;
        std::size_t creates;
        std::size_t nodeCloses;
    };
    // The bad policy digest has 63 characters, one short of the 64 in the good policy. The bad
    // authority differs from the rig's scope in its last number alone, 6 against 7, which is
    // enough to reject the created session.
    const Case cases[] = {
        {[](VoiceRig& f) {
             sp::GetVoiceRealtimeCapabilitiesResponse reply;
             // The service counts as available here, so the failure is about the codec: the clock
             // rate is 16000 where the error text names 48000.
             reply.mutable_capabilities()->set_available(true);
             reply.mutable_capabilities()->mutable_opus()->set_mime_type("AUDIO/OPUS");
             reply.mutable_capabilities()->mutable_opus()->set_clock_rate_hz(16000);
             reply.mutable_capabilities()->mutable_opus()->set_channels(2);
             f.node.setCapabilities(reply);
         },
            "Node 未提供 V1 opus/48000/2 能力", 0, 0},
        {[](VoiceRig& f) { f.node.setCapabilities({}); }, "Node 实时语音媒体服务不可用", 0, 0},
        {[](VoiceRig& f) { f.policy.set_policy_digest_sha256(std::string(63, 'a')); },
            "Node 语音路由策略引用无效", 0, 0},
        {[](VoiceRig& f) { f.node.setAuthority({"profile-1", 3, "space-1", 6}); },
            "Node 语音会话未绑定创建时的完整范围", 1, 1},
    };
    for (const auto& c : cases) {
        VoiceRig rig;
        [[maybe_unused]] auto& voice = rig.voice;
        [[maybe_unused]] auto& node = rig.node;
        // Must come before the start, because capabilities, policy and authority are taken in
        // while the session is being created.
        c.arrange(rig);
        // Unlike a refusal, a failure during creation does not throw out of start; it is kept in
        // the state as the reason.
        rig.startDictation();
        EXPECT_EQ(voice->state().phase, VoiceSessionPhase::failed) << c.error;
        EXPECT_EQ(errorText(voice->state().error), QString::fromUtf8(c.error));
        EXPECT_EQ(node.creates.size(), c.creates) << c.error;
        EXPECT_EQ(node.closes.size(), c.nodeCloses) << c.error;
    }
}

TEST(VoiceSessionControllerTest, AnEndpointFailureIsReportedThenTheSessionClosed)
{
    VoiceRig rig;
    [[maybe_unused]] auto& voice = rig.voice;
    [[maybe_unused]] auto& node = rig.node;
    [[maybe_unused]] auto& endpoint = rig.endpoint;
    [[maybe_unused]] auto& devices = rig.devices;
    // Set before the start so that opening the endpoint fails after the Node session already
    // exists. That is why both a failure report and a close are expected.
    endpoint->openFailure = AudioEndpointException(AudioEndpointFailureKind::negotiationMismatch,
        QStringLiteral("WebRTC answer 未协商 opus/48000/2"));
    rig.startDictation();
    EXPECT_EQ(voice->state().phase, VoiceSessionPhase::failed);
    EXPECT_EQ(errorText(voice->state().error),
        QStringLiteral("AudioEndpointException(AudioEndpointFailureKind.negotiationMismatch, WebRTC answer 未协商 opus/48000/2)"));
    const auto report = node.reports.last();
    ASSERT_TRUE(report && report->has_failure());
    EXPECT_EQ(report->failure().reason(), sp::VOICE_REALTIME_ENDPOINT_FAILURE_REASON_NEGOTIATION_MISMATCH);
    // No device generation was reached with this endpoint, so the report carries 0, where a ready
    // report carries the current generation.
    EXPECT_EQ(report->failure().topology_generation(), 0u);
    EXPECT_EQ(node.closes.size(), 1u);
}

TEST(VoiceSessionControllerTest, BrokenEventsCloseTheSessionWithTheirText)
{
    struct Case {
        std::function<void(FakeVoiceNode&)> play;
        const char* error;
    };
    const Case cases[] = {
        {[](FakeVoiceNode& n) {
             sp::VoiceRealtimeSessionEvent gap;
             // The first event of a session has sequence 1, so starting at 2 leaves a gap. The
             // payload is a valid one, which leaves the number as the fault.
             gap.set_sequence(2);
             gap.mutable_inactivity()->set_observed_silence_milliseconds(5);
             n.pushRaw(gap);
         },
            "实时语音事件失序或缺少 payload"},
        {[](FakeVoiceNode& n) { n.push(sp::VoiceRealtimeSessionEvent()); }, "实时语音事件失序或缺少 payload"},
        {[](FakeVoiceNode& n) {
             n.pushFinalTranscript("turn-1", "打开设置");
             n.pushFinalTranscript("turn-1", "打开文件");
         },
            "同一语音 input turn 返回了不同 final transcript"},
        {[](FakeVoiceNode& n) {
             sp::VoiceRealtimeSessionEvent silence;
             // A silence of 0 milliseconds is refused, while the 5 used in the gap case is an
             // acceptable value.
             silence.mutable_inactivity()->set_observed_silence_milliseconds(0);
             n.push(silence);
         },
            "Node 返回无效静音观察事件"},
        {[](FakeVoiceNode& n) {
             n.pushLocalCandidate("candidate:1 1 udp 1 127.0.0.1 6000 typ host", "0", 0, false);
             sp::VoiceRealtimeSessionEvent skipped;
             auto* c = skipped.mutable_local_ice_candidate();
             c->set_candidate("candidate:2 1 udp 1 127.0.0.1 6001 typ host");
             c->set_ice_generation("n-1");
             // The candidate before it took revision 1, so 3 skips 2. The generation matches the
             // session's, which leaves the order as the fault.
             c->set_candidate_revision(3);
             n.push(skipped);
         },
            "Node ICE candidate 代次或顺序无效"},
        {[](FakeVoiceNode& n) {
             sp::VoiceRealtimeSessionEvent failure;
             failure.mutable_failure()->mutable_error()->set_code(brivanta::client::common::ERROR_CODE_INTERNAL_ERROR);
             failure.mutable_failure()->set_input_turn_id("turn-1");
             n.push(failure);
         },
            "Node 实时语音会话失败"},
        {[](FakeVoiceNode& n) { n.endWatch(); }, "实时语音事件流已结束"},
        // A local session has no cloud route, so a cloud event is not one of its events.
        {[](FakeVoiceNode& n) {
             sp::VoiceRealtimeSessionEvent committed;
             committed.mutable_input_committed()->set_input_turn_id("turn-1");
             committed.mutable_input_committed()->set_input_ordinal(1);
             n.push(committed);
         },
            "未知实时语音事件"},
    };
    for (const auto& c : cases) {
        VoiceRig rig;
        [[maybe_unused]] auto& voice = rig.voice;
        [[maybe_unused]] auto& node = rig.node;
        rig.startDictation();
        // The fault has to hit a running session; otherwise a failed start could be mistaken for
        // the expected close.
        ASSERT_TRUE(voice->state().ready());
        c.play(node);
        EXPECT_EQ(rig.failureAfterClose(), QString::fromUtf8(c.error));
        EXPECT_EQ(node.closes.size(), 1u) << c.error;
    }
}

TEST(VoiceSessionControllerTest, NodeCandidatesReachTheEndpointInOrderAndALostConnectionCloses)
{
    VoiceRig rig;
    [[maybe_unused]] auto& voice = rig.voice;
    [[maybe_unused]] auto& node = rig.node;
    [[maybe_unused]] auto& endpoint = rig.endpoint;
    [[maybe_unused]] auto& devices = rig.devices;
    rig.startDictation();
    node.pushLocalCandidate("candidate:1 1 udp 1 127.0.0.1 6000 typ host", "0", 0, false);
    // The end marker is an entry of its own with empty text, and it is passed on to the endpoint
    // like a candidate, hence two entries.
    node.pushLocalCandidate("", "", 0, true);
    ASSERT_TRUE(pumpUntil([&] { return endpoint->remoteCandidates.size() == 2; }));
    EXPECT_EQ(endpoint->remoteCandidates[0].candidate, QStringLiteral("candidate:1 1 udp 1 127.0.0.1 6000 typ host"));
    EXPECT_TRUE(endpoint->remoteCandidates[1].endOfCandidates);

    endpoint->reportConnection(AudioEndpointConnectionState::disconnected);
    EXPECT_EQ(rig.failureAfterClose(), QStringLiteral("WebRTC 音频连接已中断"));
}

TEST(VoiceSessionControllerTest, ADeviceChangeDuringTheSessionClosesIt)
{
    VoiceRig rig;
    [[maybe_unused]] auto& voice = rig.voice;
    [[maybe_unused]] auto& node = rig.node;
    [[maybe_unused]] auto& endpoint = rig.endpoint;
    [[maybe_unused]] auto& devices = rig.devices;
    rig.startDictation();
    ASSERT_TRUE(voice->state().ready());
    // The list handed over is the one the endpoint already has, so the change notice itself closes
    // the session, even with the same devices.
    endpoint->changeDevices(endpoint->devices);
    EXPECT_EQ(rig.failureAfterClose(), QStringLiteral("音频设备拓扑已变化"));
}

TEST(VoiceSessionControllerTest, AnotherAccountOrSpaceClosesTheSessionWithItsReason)
{
    VoiceRig rig;
    rig.startDictation();
    ASSERT_TRUE(rig.voice->state().ready());
    rig.voice->scopeChanged(rig.scope);
    // Gives any work queued by the call a chance to run, so that a wrongly started close would
    // show in the next check.
    QCoreApplication::processEvents();
    EXPECT_TRUE(rig.voice->state().ready()) << "the same scope again changes nothing";
    // The profile stays the same; a different space alone is enough to close the session.
    rig.scope->spaceId = QStringLiteral("team-2");
    rig.voice->scopeChanged(rig.scope);
    EXPECT_EQ(rig.failureAfterClose(), QStringLiteral("语音所属账户或 Space 已切换"));
}

TEST(VoiceSessionControllerTest, ALocalCandidateAfterTheEndMarkerCloses)
{
    VoiceRig rig;
    [[maybe_unused]] auto& voice = rig.voice;
    [[maybe_unused]] auto& node = rig.node;
    [[maybe_unused]] auto& endpoint = rig.endpoint;
    [[maybe_unused]] auto& devices = rig.devices;
    rig.startDictation();
    ASSERT_TRUE(voice->state().ready());
    // The endpoint already sent its end marker during the start, so a well-formed candidate is
    // refused here because it comes too late.
    endpoint->emitCandidate({QStringLiteral("candidate:9 1 udp 1 127.0.0.1 7000 typ host"), QStringLiteral("0"), 0, false});
    EXPECT_EQ(rig.failureAfterClose(), QStringLiteral("App ICE candidate 形态或顺序无效"));
}

TEST(VoiceSessionControllerTest, TwoClosesShareOneAndAStartWhileCreatingReturnsAtOnce)
{
    VoiceRig rig;
    [[maybe_unused]] auto& voice = rig.voice;
    [[maybe_unused]] auto& node = rig.node;
    [[maybe_unused]] auto& endpoint = rig.endpoint;
    [[maybe_unused]] auto& devices = rig.devices;
    // The task is held and not awaited, so the second start can be made while this one is still in
    // the creating phase.
    auto first = voice->start(true, {}, sp::VOICE_REALTIME_PURPOSE_ASR, {});
    ASSERT_TRUE(pumpUntil([&] { return voice->state().phase == VoiceSessionPhase::creating; }));
    // Returns without waiting for the session to be ready and without a second create request; the
    // first start carries on by itself.
    testing::waitForTask(voice->start(true, {}, sp::VOICE_REALTIME_PURPOSE_ASR, {}));
    testing::waitForTask(std::move(first));
    EXPECT_EQ(node.creates.size(), 1u);
    ASSERT_TRUE(voice->state().ready());

    // Both closes begin before either is awaited, so the second meets one in progress. Both tasks
    // must finish, yet the Node sees a single close request.
    auto a = voice->close();
    auto b = voice->close();
    testing::waitForTask(std::move(a));
    testing::waitForTask(std::move(b));
    EXPECT_EQ(voice->state().phase, VoiceSessionPhase::closed);
    EXPECT_EQ(node.closes.size(), 1u);
}

} // namespace
} // namespace tolvane::test
