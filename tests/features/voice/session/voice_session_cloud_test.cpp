/*
 * Runs cloud voice sessions from the first request to their end, against the fixture's fake node
 * and audio endpoint. A start asks for capabilities, prepares the session, puts the consent
 * question, exchanges the SDP offer and answer, and reports the endpoint ready; the microphone is
 * enabled only once the node declares the cloud ready. CloudStart runs that sequence in the
 * background while the test pumps the event loop, pushes node events and reads the session state.
 * Later tests cover declined and broken starts, changes that close a running session, deadlines
 * and captions.
 */
#include "voice_session_fixture.h"

#include "testing/fake_clock/fake_clock.h"

#include "core/async/timeout_error.h"

#include <QCryptographicHash>

#include <functional>

namespace tolvane::test {
namespace {

namespace sp = brivanta::facade::speech;

// Done without an error means success. The error is stored before done is set, so whoever sees
// done can read the final error.
struct Outcome {
    bool done = false;
    std::exception_ptr error;
};

// Turns an exception of the task into data, so a start can be left running and examined later. The
// task and the outcome are taken by value and live in the coroutine frame until it ends.
QCoro::Task<void> record(QCoro::Task<void> task, std::shared_ptr<Outcome> outcome)
{
    try {
        co_await std::move(task);
    } catch (...) {
        outcome->error = std::current_exception();
    }
    outcome->done = true;
}

// Rethrows the stored exception, since its type can be matched only in a catch clause; any other
// exception gives false.
bool timedOut(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const TimeoutError&) {
        return true;
    } catch (...) {
    }
    return false;
}

// Gives the raw 32 digest bytes of the UTF-8 text, not their hex form, because that is how the
// offer carries its digest.
std::string sha256(const QString& text)
{
    return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toStdString();
}

// A cloud start as the wake listener makes it, with the user's answer to the consent dialog.
struct CloudStart {
    CloudStart(VoiceRig& rig, std::function<bool()> answer = [] { return true; })
        : outcome(std::make_shared<Outcome>())
    {
        // Shared between the callback and this object, so the count stays valid however long the
        // session keeps the callback.
        auto asked = std::make_shared<int>(0);
        consentsAsked = asked;
        CloudVoiceConsent consent = [asked, answer](sp::VoiceCloudConsentChallenge) -> QCoro::Task<bool> {
            ++*asked;
            co_return answer();
        };
        // The start begins to run here and stops at its first wait; the constructor does not wait
        // for the end, so the test must call finish or pump the event loop itself.
        task.emplace(record(rig.voice->startCloud(std::move(consent), kVoiceScope, QStringLiteral("realtime-1"),
                                QStringLiteral("voice-project"), QStringLiteral("provider-1"), QStringLiteral("thread-1")),
            outcome));
    }

    // Waits for the end of the start, good or bad, so a true result still needs a look at the
    // error.
    bool finish() { return pumpUntil([&] { return outcome->done; }); }
    QString error() const { return errorText(outcome->error); }

    std::shared_ptr<Outcome> outcome;
    std::shared_ptr<int> consentsAsked;
    std::optional<QCoro::Task<void>> task;
};

sp::VoiceRealtimeSessionEvent snapshotEvent(const sp::VoiceRealtimeSessionSnapshot& snapshot)
{
    sp::VoiceRealtimeSessionEvent event;
    *event.mutable_snapshot() = snapshot;
    return event;
}

// Carries the negotiation generation that the offer is sent with, so it belongs to the current
// connection.
sp::VoiceRealtimeSessionEvent readinessEvent(sp::VoiceCloudReadinessState state)
{
    sp::VoiceRealtimeSessionEvent event;
    event.mutable_cloud_readiness()->set_state(state);
    event.mutable_cloud_readiness()->set_negotiation_generation("cloud-n-1");
    return event;
}

// The three ids have to agree with the input, run and output turn announced in the events pushed
// earlier.
sp::VoiceRealtimeSessionEvent outputEvent(sp::VoiceCloudOutputBufferState state)
{
    sp::VoiceRealtimeSessionEvent event;
    auto* output = event.mutable_cloud_output_buffer();
    output->set_input_turn_id("in-1");
    output->set_run_id("run-1");
    output->set_output_turn_id("out-1");
    output->set_state(state);
    return event;
}

TEST(VoiceSessionCloudTest, ConsentedStartConnectsAndSendsTheMicrophoneOnlyFromReadyOnAndHalfDuplexWaitsForTheUser)
{
    VoiceRig rig;
    auto& node = rig.node;
    auto& endpoint = *rig.endpoint;
    auto& voice = *rig.voice;
    // By default the node declares the cloud ready as soon as the endpoint reports; switching that
    // off opens the gap between listening and ready, in which the microphone must stay off.
    node.setCloudReadyOnReport(false);
    CloudStart start(rig);
    ASSERT_TRUE(pumpUntil([&] { return voice.state().snapshot && voice.state().snapshot->state()
                                    == sp::VOICE_REALTIME_SESSION_STATE_LISTENING; }));
    // A listening snapshot is not enough: the start is still waiting and capture has not been
    // enabled.
    EXPECT_FALSE(start.outcome->done);
    EXPECT_TRUE(endpoint.cloudCaptureEnables.empty());
    EXPECT_FALSE(endpoint.cloudCaptureOn);

    const auto prepare = node.prepares.last();
    ASSERT_TRUE(prepare);
    EXPECT_EQ(prepare->preferred_provider_id(), "provider-1");
    EXPECT_EQ(prepare->preferred_model_id(), "realtime-1");
    EXPECT_EQ(prepare->project_id(), "voice-project");
    EXPECT_EQ(prepare->thread_id(), "thread-1");
    const auto authorization = node.authorizations.last();
    ASSERT_TRUE(authorization);
    EXPECT_EQ(authorization->decision(), sp::VOICE_CLOUD_CONSENT_DECISION_ACCEPT);
    EXPECT_EQ(authorization->challenge_id(), "challenge-1");
    // The decision names the challenge and the revision it answers, so it cannot be applied to
    // another one.
    EXPECT_EQ(authorization->expected_revision(), 1u);
    const auto connect = node.connects.last();
    ASSERT_TRUE(connect);
    // The digest covers exactly the SDP text the endpoint made, and the node's answer is handed to
    // the endpoint unchanged below.
    EXPECT_EQ(connect->offer().sha256(), sha256(endpoint.cloudOfferSdp));
    EXPECT_EQ(connect->offer().negotiation_generation(), "cloud-n-1");
    ASSERT_EQ(endpoint.cloudOffers.size(), 1u);
    EXPECT_EQ(endpoint.cloudOffers[0].binding.grantId, QStringLiteral("grant-1"));
    ASSERT_EQ(endpoint.cloudAnswers.size(), 1u);
    EXPECT_EQ(endpoint.cloudAnswers[0].toStdString(), node.cloudAnswerSdp);
    const auto report = node.reports.last();
    ASSERT_TRUE(report && report->has_ready());
    EXPECT_EQ(report->ready().endpoint_kind(), sp::VOICE_REALTIME_ENDPOINT_KIND_CLOUD_WEBRTC_CLIENT);
    ASSERT_TRUE(node.watches.last());
    EXPECT_TRUE(node.watches.last()->owner_watch());

    // The snapshot announces READY first; its readiness event then adds nothing.
    const auto ready = node.setCloudReadiness(sp::VOICE_CLOUD_READINESS_STATE_READY);
    node.push(snapshotEvent(ready));
    node.push(readinessEvent(sp::VOICE_CLOUD_READINESS_STATE_READY));
    ASSERT_TRUE(start.finish());
    EXPECT_FALSE(start.outcome->error) << start.error().toStdString();
    // Two events were pushed, so sequence 2 means both were handled and a second enable would
    // already have happened.
    ASSERT_TRUE(pumpUntil([&] { return voice.state().lastEventSequence == 2; }));
    ASSERT_EQ(endpoint.cloudCaptureEnables.size(), 1u);
    // Capture is enabled under the revision of the snapshot that announced READY.
    EXPECT_EQ(endpoint.cloudCaptureEnables[0].revision, static_cast<std::int64_t>(ready.revision()));
    EXPECT_EQ(voice.state().cloud.capture, CloudCapturePhase::active);

    // Half duplex: the answer pauses the microphone and only the user turns it back on.
    auto answering = node.update([](sp::VoiceRealtimeSessionSnapshot& s) {
        s.set_run_id("run-1");
        s.set_active_output_turn_id("out-1");
    });
    // The events build on one another: the snapshot names the run and the output turn, the commit
    // names the input, and the binding ties that input to the run. The output event refers to all
    // three, so it comes last.
    node.push(snapshotEvent(answering));
    sp::VoiceRealtimeSessionEvent committed;
    committed.mutable_input_committed()->set_input_turn_id("in-1");
    committed.mutable_input_committed()->set_input_ordinal(1);
    node.push(committed);
    sp::VoiceRealtimeSessionEvent bound;
    bound.mutable_run_bound()->set_input_turn_id("in-1");
    bound.mutable_run_bound()->set_run_id("run-1");
    bound.mutable_run_bound()->set_execution(sp::VOICE_CONVERSATION_EXECUTION_CLOUD_REALTIME);
    node.push(bound);
    node.push(outputEvent(sp::VOICE_CLOUD_OUTPUT_BUFFER_STATE_STARTED));
    ASSERT_TRUE(pumpUntil([&] { return endpoint.cloudCaptureChanges.size() == 1; }))
        << errorText(voice.state().error).toStdString();
    EXPECT_EQ(voice.state().cloud.capture, CloudCapturePhase::pausedOutput);
    EXPECT_FALSE(endpoint.cloudCaptureOn);
    node.push(outputEvent(sp::VOICE_CLOUD_OUTPUT_BUFFER_STATE_DRAINED));
    // When the output has drained, the phase moves from pausedOutput to awaitingUser, but the
    // microphone is not switched: the list still holds the one false.
    ASSERT_TRUE(pumpUntil([&] { return voice.state().cloud.capture == CloudCapturePhase::awaitingUser; }));
    EXPECT_EQ(endpoint.cloudCaptureChanges, std::vector<bool>{false});

    testing::waitForTask(voice.resumeCloudListening());
    EXPECT_EQ(endpoint.cloudCaptureChanges, (std::vector<bool>{false, true}));
    EXPECT_EQ(voice.state().cloud.capture, CloudCapturePhase::active);
    // Resuming works only while the session waits for the user; it is active again here, so a
    // second call throws.
    EXPECT_THROW(testing::waitForTask(voice.resumeCloudListening()), StateError);
}

// Declining is a normal end: the start returns without an error and the session closes, with no
// offer made and no connect sent.
TEST(VoiceSessionCloudTest, DeclineSendsTheDecisionThenClosesQuietlyWithoutMedia)
{
    VoiceRig rig;
    CloudStart start(rig, [] { return false; });
    ASSERT_TRUE(start.finish());
    EXPECT_FALSE(start.outcome->error) << start.error().toStdString();
    const auto authorization = rig.node.authorizations.last();
    ASSERT_TRUE(authorization);
    EXPECT_EQ(authorization->decision(), sp::VOICE_CLOUD_CONSENT_DECISION_DECLINE);
    EXPECT_EQ(rig.node.connects.size(), 0u);
    EXPECT_TRUE(rig.endpoint->cloudOffers.empty());
    EXPECT_EQ(rig.voice->state().phase, VoiceSessionPhase::closed);
    EXPECT_FALSE(rig.voice->state().error);
    EXPECT_EQ(rig.node.closes.size(), 1u);
}

// Spoils one reply of the node in each row. The start must end with the row's message, both for
// the caller and in the session state, and must not have enabled the microphone.
TEST(VoiceSessionCloudTest, BrokenRepliesFailTheStartAndCloseTheSession)
{
    // The consentAsked column shows how far a start gets: the first four rows fail before the user
    // is asked, the last three only with the connect reply, after the user has agreed.
    const struct {
        const char* name;
        std::function<void(VoiceRig&)> arrange;
        const char* message;
        bool consentAsked;
    } cases[] = {
        {"node without cloud voice",
            [](VoiceRig& rig) {
                // Voice as such is available here and only the cloud part is left unset, so the
                // failure is about cloud voice alone.
                auto reply = sp::GetVoiceRealtimeCapabilitiesResponse();
                reply.mutable_capabilities()->set_available(true);
                rig.node.setCapabilities(reply);
            },
            "Node 尚未接线云实时语音", false},
        {"prepare without consent",
            [](VoiceRig& rig) {
                rig.node.editPrepared([](sp::PrepareCloudVoiceSessionResponse& reply) { reply.clear_consent(); });
            },
            "无法准备云实时语音，请检查已验证的 S2S 模型与总策略", false},
        {"disclosure version 2",
            [](VoiceRig& rig) {
                rig.node.editPrepared([](sp::PrepareCloudVoiceSessionResponse& reply) {
                    reply.mutable_consent()->set_disclosure_version(2);
                });
            },
            "云语音条款、目标或工作区身份无效", false},
        {"expired challenge",
            [](VoiceRig& rig) {
                rig.node.editPrepared([](sp::PrepareCloudVoiceSessionResponse& reply) {
                    // This expiry has already passed, so the challenge is refused before the user
                    // sees it.
                    reply.mutable_consent()->mutable_expires_at()->set_seconds(946684800);
                });
            },
            "云语音条款、目标或工作区身份无效", false},
        {"answer digest of another SDP",
            [](VoiceRig& rig) {
                rig.node.editConnected([](sp::ConnectCloudVoiceSessionResponse& reply) {
                    // The text gets one more line while the digest stays as it was, so the two no
                    // longer match.
                    reply.mutable_answer()->set_sdp(reply.answer().sdp() + "a=x\r\n");
                });
            },
            "云端 SDP answer 未通过身份校验", true},
        {"connect reply turns the session local",
            [](VoiceRig& rig) {
                rig.node.editConnected([](sp::ConnectCloudVoiceSessionResponse& reply) {
                    reply.mutable_session()->clear_cloud_route();
                    reply.mutable_session()->clear_execution();
                });
            },
            "云会话不能变更为本机执行", true},
        {"connect reply with other limits",
            [](VoiceRig& rig) {
                rig.node.editConnected([](sp::ConnectCloudVoiceSessionResponse& reply) {
                    // The limits are part of what the user agreed to, so a different value in the
                    // reply counts as changed terms even when it is smaller.
                    reply.mutable_session()->mutable_cloud_route()->mutable_limits()->set_maximum_session_milliseconds(1);
                });
            },
            "云语音会话冻结条款发生变化", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VoiceRig rig;
        // Must come before the start, which begins to use the node's replies as soon as it is
        // made.
        c.arrange(rig);
        CloudStart start(rig);
        ASSERT_TRUE(start.finish());
        EXPECT_EQ(start.error(), QString::fromUtf8(c.message));
        EXPECT_EQ(*start.consentsAsked > 0, c.consentAsked);
        EXPECT_EQ(rig.voice->state().phase, VoiceSessionPhase::failed);
        EXPECT_EQ(errorText(rig.voice->state().error), QString::fromUtf8(c.message));
        EXPECT_TRUE(rig.endpoint->cloudCaptureEnables.empty());
    }
}

TEST(VoiceSessionCloudTest, ASecondStartWhileTheFirstWaitsForConsentDoesNothing)
{
    VoiceRig rig;
    // Leaves the consent question open for as long as the test wants, which holds the first start
    // at awaitingConsent.
    auto answer = std::make_shared<OneShot<bool>>();
    auto held = std::make_shared<Outcome>();
    CloudVoiceConsent waiting = [answer](sp::VoiceCloudConsentChallenge) -> QCoro::Task<bool> {
        co_return co_await answer->wait();
    };
    auto first = record(rig.voice->startCloud(waiting, kVoiceScope, QStringLiteral("realtime-1"),
                            QStringLiteral("voice-project"), QStringLiteral("provider-1"), QStringLiteral("thread-1")),
        held);
    ASSERT_TRUE(pumpUntil([&] { return rig.voice->state().phase == VoiceSessionPhase::awaitingConsent; }));
    CloudStart second(rig);
    // The second start returns at once and without an error; it asks nothing, prepares nothing and
    // leaves the first one waiting.
    ASSERT_TRUE(second.finish());
    EXPECT_FALSE(second.outcome->error);
    EXPECT_EQ(*second.consentsAsked, 0);
    EXPECT_EQ(rig.node.prepares.size(), 1u);
    EXPECT_EQ(rig.voice->state().phase, VoiceSessionPhase::awaitingConsent);
    // Answers the first start with a refusal so that it can run to its end before the rig is
    // destroyed.
    answer->complete(false);
    ASSERT_TRUE(pumpUntil([&] { return held->done; }));
}

TEST(VoiceSessionCloudTest, ChangesAroundARunningSessionCloseItWithTheirReason)
{
    // In the device row the same list is announced again, so the announcement itself closes the
    // session, whether or not a device differs. In the other rows the cause is a new thread in the
    // workspace and a readiness that the node has revoked.
    const struct {
        const char* name;
        std::function<void(VoiceRig&)> change;
        const char* message;
    } cases[] = {
        {"another chat",
            [](VoiceRig& rig) {
                // The new thread is set before the session is told, because it looks at the
                // workspace when workspaceChanged is called.
                rig.workspace->threadId = QStringLiteral("thread-2");
                rig.voice->workspaceChanged();
            },
            "云语音工作区已切换"},
        {"device change",
            [](VoiceRig& rig) { rig.endpoint->changeDevices(rig.endpoint->devices); },
            "云语音设备拓扑已变化，请重新建立会话"},
        {"route revoked",
            [](VoiceRig& rig) {
                // The snapshot goes first and its readiness event follows, the same order in which
                // READY is announced.
                rig.node.push(snapshotEvent(rig.node.setCloudReadiness(sp::VOICE_CLOUD_READINESS_STATE_REVOKED)));
                rig.node.push(readinessEvent(sp::VOICE_CLOUD_READINESS_STATE_REVOKED));
            },
            "云语音已撤销，提供方清理状态由 Node 跟踪"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VoiceRig rig;
        CloudStart start(rig);
        ASSERT_TRUE(start.finish());
        // The session must be running before the change; otherwise the closing reason could come
        // from a failed start.
        ASSERT_FALSE(start.outcome->error) << start.error().toStdString();
        c.change(rig);
        EXPECT_EQ(rig.failureAfterClose(), QString::fromUtf8(c.message));
        EXPECT_FALSE(rig.endpoint->cloudCaptureOn);
    }
}

// The start has two separate waits, each with its own limit, and both end in a TimeoutError and a
// failed phase with the microphone never enabled.
TEST(VoiceSessionCloudTest, TheReadyEvidenceAndTheActivationEachHaveTheirDeadline)
{
    // Each row stalls one wait. In the first, the endpoint has the answer but does not connect,
    // and the limit is 30000 ms. In the second, the endpoint has reported but the node does not
    // declare the cloud ready, and the limit is 20000 ms.
    const struct {
        const char* name;
        std::function<void(VoiceRig&)> arrange;
        std::function<bool(VoiceRig&)> waiting;
        qint64 deadlineMs;
    } cases[] = {
        {"ready evidence",
            [](VoiceRig& rig) { rig.endpoint->autoConnect = false; },
            [](VoiceRig& rig) { return rig.endpoint->cloudAnswers.size() == 1; }, 30'000},
        {"activation",
            [](VoiceRig& rig) { rig.node.setCloudReadyOnReport(false); },
            [](VoiceRig& rig) {
                return rig.voice->state().snapshot
                    && rig.voice->state().snapshot->state() == sp::VOICE_REALTIME_SESSION_STATE_LISTENING;
            },
            20'000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made before the rig so that the session's timers run on the fake clock, and destroyed
        // after it.
        ScopedFakeClock clock;
        VoiceRig rig;
        c.arrange(rig);
        CloudStart start(rig);
        // The limit counts from the beginning of the wait, so the start has to reach that point
        // before the clock moves.
        ASSERT_TRUE(pumpUntil([&] { return c.waiting(rig); }));
        // One millisecond short, at 29999 or 19999, the start is still waiting; the next step
        // reaches the limit exactly and ends it.
        clock.advance(c.deadlineMs - 1);
        EXPECT_FALSE(start.outcome->done);
        clock.advance(1);
        ASSERT_TRUE(start.finish());
        EXPECT_TRUE(timedOut(start.outcome->error)) << start.error().toStdString();
        EXPECT_EQ(rig.voice->state().phase, VoiceSessionPhase::failed);
        EXPECT_TRUE(rig.endpoint->cloudCaptureEnables.empty());
    }
}

} // namespace
} // namespace tolvane::test

namespace tolvane::test {
namespace {

// The ordinal is the position of the input within the session, so the first is 1 and the next 2.
sp::VoiceRealtimeSessionEvent committedEvent(const char* inputTurnId, std::uint64_t ordinal)
{
    sp::VoiceRealtimeSessionEvent event;
    event.mutable_input_committed()->set_input_turn_id(inputTurnId);
    event.mutable_input_committed()->set_input_ordinal(ordinal);
    return event;
}

sp::VoiceRealtimeSessionEvent finalEvent(const char* inputTurnId, const char* text)
{
    sp::VoiceRealtimeSessionEvent event;
    event.mutable_final_transcript()->set_input_turn_id(inputTurnId);
    event.mutable_final_transcript()->set_transcript(text);
    return event;
}

// A final caption is accepted only for an input turn that was committed earlier, and a repeated
// one is not kept twice. The history mark is the sequence number of the last caption that was
// kept.
TEST(VoiceSessionCloudTest, ACloudCaptionCountsOnlyForCommittedAudioAndMarksTheHistoryStale)
{
    using Events = std::vector<sp::VoiceRealtimeSessionEvent>;
    // A commit and its caption are events 1 and 2, so the mark is 2. The same caption again is
    // event 3 and leaves one caption and mark 2. With two commits the captions are events 3 and 4,
    // in reverse order of the inputs, which gives two captions and mark 4. The last two rows name
    // an input that was not committed and end the session.
    const struct {
        const char* name;
        Events events;
        // The captions kept and the history mark they leave; none when the session fails.
        std::size_t finals;
        std::int64_t historySequence;
    } cases[] = {
        {"caption of committed audio", {committedEvent("in-1", 1), finalEvent("in-1", "明天天气")}, 1, 2},
        {"the same caption again", {committedEvent("in-1", 1), finalEvent("in-1", "明天天气"),
                                       finalEvent("in-1", "明天天气")}, 1, 2},
        {"two committed inputs", {committedEvent("in-1", 1), committedEvent("in-2", 2), finalEvent("in-2", "后天"),
                                     finalEvent("in-1", "明天")}, 2, 4},
        {"caption before any audio", {finalEvent("in-1", "明天天气")}, 0, 0},
        {"caption of other audio", {committedEvent("in-1", 1), finalEvent("in-2", "明天天气")}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VoiceRig rig;
        CloudStart start(rig);
        ASSERT_TRUE(start.finish());
        ASSERT_FALSE(start.outcome->error) << start.error().toStdString();
        for (const auto& event : c.events) {
            rig.node.push(event);
        }
        // Zero captions marks the rows that must fail, so the remaining checks do not apply to
        // them.
        if (c.finals == 0) {
            EXPECT_EQ(rig.failureAfterClose(), QStringLiteral("云字幕缺少已提交音频身份"));
            continue;
        }
        const auto pushed = static_cast<std::int64_t>(c.events.size());
        // Waits until the last pushed event is handled; checking earlier could miss a repeated
        // caption that was wrongly added.
        ASSERT_TRUE(pumpUntil([&] { return rig.voice->state().lastEventSequence == pushed; }));
        const VoiceSessionState& state = rig.voice->state();
        EXPECT_FALSE(state.error) << errorText(state.error).toStdString();
        EXPECT_EQ(state.finalTranscripts.size(), c.finals);
        EXPECT_EQ(state.cloud.historySequence, c.historySequence);
    }
}

} // namespace
} // namespace tolvane::test
