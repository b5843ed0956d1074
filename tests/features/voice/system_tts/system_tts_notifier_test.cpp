/*
 * Runs the SystemTTSNotifier against a scripted node agent and checks both ends: the state the
 * notifier shows and the requests the agent received. Replies and stream scripts are queued before
 * the call that will use them. The clock stands still until a test advances it, so polls happen
 * only where a test wants them, and answers are pumped for before they are checked. The tests go
 * from loading and polling through the read-out switch and the playback watch to choosing and
 * downloading models. The last one needs no agent: it checks how a playback target is derived from
 * a space, a project and a voice session.
 */
#include "system_tts_fixture.h"

#include "features/chat/domain/chat_project.h"

namespace tolvane::test {
namespace {

TEST_F(SystemTtsNotifierTest, AFailedFirstLoadStartsNoPolling)
{
    agent.systemTts.InspectSystemTTSReplies.push(ttsUnavailableReply());
    // loaded() waits only for the loading to end, so it returns after a failed load as well.
    SystemTTSNotifier& tts = loaded();
    EXPECT_TRUE(tts.state().hasError());
    // Spans five intervals of the 1 s poll, so a poll that had started would show up beside the
    // single request of the first load.
    clock.advance(5000);
    QCoreApplication::processEvents();
    EXPECT_EQ(agent.systemTts.InspectSystemTTSRequests.size(), 1u);
}

TEST_F(SystemTtsNotifierTest, PollingTakesEachAnswerAndSkipsFailedTicksSilently)
{
    // Unavailable is an answer and not a failure, so this load succeeds and polling starts, unlike
    // in the test above.
    agent.systemTts.InspectSystemTTSReplies.push(TtsState{.available = false}.reply());
    SystemTTSNotifier& tts = loaded();
    ASSERT_NE(valueOf(tts), nullptr);
    EXPECT_FALSE(valueOf(tts)->available());
    bool sawError = false;
    // Remembers an error from any change, since one shown between the two ticks would be gone
    // again by the final check.
    QObject::connect(&tts, &NotifierBase::changed, [&] { sawError = sawError || tts.state().hasError(); });

    agent.systemTts.InspectSystemTTSReplies.push(ttsUnavailableReply());
    agent.systemTts.InspectSystemTTSReplies.push(TtsState{.available = true, .enabled = true}.reply());
    clock.advance(SystemTTSNotifier::kPollIntervalMs);
    // Request 1 was the load and request 2 is the tick that fails. Waiting for it keeps the ticks
    // apart, so the second one takes the second reply.
    ASSERT_TRUE(pumpUntil([&] { return agent.systemTts.InspectSystemTTSRequests.size() == 2; }));
    clock.advance(SystemTTSNotifier::kPollIntervalMs);
    // The value is read without a null check, which relies on the failed tick having left the
    // earlier state in place.
    ASSERT_TRUE(pumpUntil([&] { return valueOf(tts)->available(); }));
    EXPECT_TRUE(valueOf(tts)->configuration().enabled());
    EXPECT_FALSE(sawError) << "a failed tick keeps the last state";
}

TEST_F(SystemTtsNotifierTest, ReadOutSwitchSendsTheLastConfigurationBackWithOnlyTheFlagChanged)
{
    // Unavailable: nothing is sent.
    agent.systemTts.InspectSystemTTSReplies.push(TtsState{.available = false}.reply());
    tolvane::testing::waitForTask(loaded().setEnabled(true));
    // The switch ends normally but sends nothing, so the refusal is silent.
    EXPECT_EQ(agent.systemTts.ConfigureSystemTTSRequests.size(), 0u);

    agent.systemTts.InspectSystemTTSReplies.push(TtsState{.available = true}.reply());
    clock.advance(SystemTTSNotifier::kPollIntervalMs);
    // The same notifier as above: notifier() builds one only on its first call, and the tick
    // updates the state that loaded() left.
    SystemTTSNotifier& tts = notifier();
    ASSERT_TRUE(pumpUntil([&] { return valueOf(tts)->available(); }));
    // A watch needs both a target and the read-out turned on. The target alone opens none; the
    // setEnabled(true) further down then does, without the target being set again.
    tolvane::testing::waitForTask(tts.setTarget(playbackTarget()));
    EXPECT_FALSE(tts.watching()) << "read-out is off";

    agent.systemTts.ConfigureSystemTTSReplies.push(TtsState{.available = true, .enabled = true}.reply());
    // The stream has to stay open, because a watch ends with its stream and watching() would turn
    // false again.
    agent.systemTts.WatchSystemTTSPlaybackScripts.push(StreamScript<sp::SystemTTSPlaybackEvent>().stayOpen());
    tolvane::testing::waitForTask(tts.setEnabled(true));
    const auto sent = agent.systemTts.ConfigureSystemTTSRequests.last()->configuration();
    // The state's message also carries a voice, a rate of 0.5 and a pitch of 1.25. Comparing the
    // whole serialised configuration catches any of them being lost on the way back, which a look
    // at the flag alone would miss.
    auto expected = TtsState{.available = true}.message().configuration();
    expected.set_enabled(true);
    EXPECT_EQ(sent.SerializeAsString(), expected.SerializeAsString());
    EXPECT_TRUE(tts.watching());
    // watching() can be true before the request has reached the agent, so the request is waited
    // for separately.
    ASSERT_TRUE(pumpUntil([&] { return agent.systemTts.WatchSystemTTSPlaybackRequests.size() == 1; }));
    const auto watch = *agent.systemTts.WatchSystemTTSPlaybackRequests.last();
    EXPECT_EQ(watch.space_id(), "space-1");
    EXPECT_EQ(watch.thread_id(), "thread-1");
    EXPECT_EQ(watch.media_session_id(), "media-1");
    EXPECT_EQ(watch.media_session_generation(), "1");
    // The target has no playback id, so the notifier makes one up; all that can be expected of it
    // here is that it is not empty.
    EXPECT_FALSE(watch.playback_id().empty());

    agent.systemTts.ConfigureSystemTTSReplies.push(TtsState{.available = true, .enabled = false}.reply());
    tolvane::testing::waitForTask(tts.setEnabled(false));
    EXPECT_FALSE(tts.watching());
}

TEST_F(SystemTtsNotifierTest, ANewVoiceSessionGenerationOpensANewWatch)
{
    agent.systemTts.InspectSystemTTSReplies.push(TtsState{.available = true, .enabled = true}.reply());
    // A fallback instead of one queued script, because this test opens two watches.
    agent.systemTts.WatchSystemTTSPlaybackScripts.setFallback(StreamScript<sp::SystemTTSPlaybackEvent>().stayOpen());
    SystemTTSNotifier& tts = loaded(playbackTarget("1"));
    ASSERT_TRUE(pumpUntil([&] { return agent.systemTts.WatchSystemTTSPlaybackRequests.size() == 1; }));

    // Setting an equal target again must not open a watch. If it did, the second request would
    // carry generation "1" and the check on `watches[1]` below would fail.
    tolvane::testing::waitForTask(tts.setTarget(playbackTarget("1")));
    tolvane::testing::waitForTask(tts.setTarget(playbackTarget("2")));
    ASSERT_TRUE(pumpUntil([&] { return agent.systemTts.WatchSystemTTSPlaybackRequests.size() == 2; }));
    const auto watches = agent.systemTts.WatchSystemTTSPlaybackRequests.all();
    EXPECT_EQ(watches[1].media_session_generation(), "2");
    EXPECT_NE(watches[0].playback_id(), watches[1].playback_id());

    tolvane::testing::waitForTask(tts.setTarget(std::nullopt));
    EXPECT_FALSE(tts.watching());
}

// Two counters are in play: `sequence` numbers the events of the stream, `utterance` the
// utterances that ended.
sp::SystemTTSPlaybackEvent terminalEvent(std::uint64_t sequence, std::uint64_t utterance,
    sp::SystemTTSUtteranceStatus status = sp::SYSTEM_TTS_UTTERANCE_STATUS_COMPLETED)
{
    sp::SystemTTSPlaybackEvent event;
    event.set_sequence(sequence);
    event.mutable_terminal()->set_utterance_sequence(utterance);
    event.mutable_terminal()->set_status(status);
    return event;
}

// A boundary takes a place in the event sequence but carries no utterance number.
sp::SystemTTSPlaybackEvent boundaryEvent(std::uint64_t sequence,
    sp::SystemTTSPlaybackBoundaryReason reason = sp::SYSTEM_TTS_PLAYBACK_BOUNDARY_REASON_SUPERSEDED)
{
    sp::SystemTTSPlaybackEvent event;
    event.set_sequence(sequence);
    event.mutable_boundary()->set_reason(reason);
    return event;
}

// The event sequence has to start at 1 and grow by one, and an utterance number may not come
// twice. In the first case the boundary is event 1, and events 2 and 3 end utterances 1 and 2, so
// the two counters differ and the stream is still accepted.
TEST_F(SystemTtsNotifierTest, PlaybackEventsMustArriveInOrder)
{
    // Its sequence number is the right one for a first event, so only the lack of a payload can
    // make it fail.
    sp::SystemTTSPlaybackEvent empty;
    empty.set_sequence(1);
    const QString outOfOrder = QStringLiteral("System TTS playback event is out of order");
    const QString terminal = QStringLiteral("System TTS utterance terminal is out of order");
    struct Case {
        const char* name;
        std::vector<sp::SystemTTSPlaybackEvent> events;
        // Empty when the stream is expected to end without an error.
        QString failure;
    } cases[] = {
        {"1, 2, 3", {boundaryEvent(1), terminalEvent(2, 1), terminalEvent(3, 2)}, {}},
        {"a gap", {boundaryEvent(1), boundaryEvent(3)}, outOfOrder},
        {"starting at 2", {boundaryEvent(2)}, outOfOrder},
        {"no payload", {empty}, outOfOrder},
        {"an unspecified terminal", {terminalEvent(1, 1, sp::SYSTEM_TTS_UTTERANCE_STATUS_UNSPECIFIED)}, terminal},
        {"a repeated utterance", {terminalEvent(1, 1), terminalEvent(2, 1)}, terminal},
        {"an unspecified boundary", {boundaryEvent(1, sp::SYSTEM_TTS_PLAYBACK_BOUNDARY_REASON_UNSPECIFIED)},
            QStringLiteral("System TTS boundary reason is unspecified")},
    };
    for (const auto& c : cases) {
        // Each case gets a notifier of its own, so no sequence, utterance number or error carries
        // over from the case before.
        SystemTTSNotifier tts(gateway);
        agent.systemTts.InspectSystemTTSReplies.push(TtsState{.available = true, .enabled = true}.reply());
        StreamScript<sp::SystemTTSPlaybackEvent> script;
        for (const auto& event : c.events) {
            script.message(event);
        }
        // The script ends after its last event, so the watch stops in the accepted case too and
        // one wait serves all cases.
        agent.systemTts.WatchSystemTTSPlaybackScripts.push(script.end());
        // The target is set before build(), so the first load, which reports the read-out as on,
        // can open the watch.
        tolvane::testing::waitForTask(tts.setTarget(playbackTarget()));
        tts.build();
        // watching() is also false before the load has answered; asking for a value first keeps
        // the wait from ending at once.
        ASSERT_TRUE(pumpUntil([&] { return valueOf(tts) && !tts.watching(); })) << c.name;
        EXPECT_EQ(tts.state().hasError() ? failureText(tts.state().error()) : QString(), c.failure) << c.name;
        tts.dispose();
        // Lets the calls of this notifier go before the next case queues its replies on the same
        // agent.
        QCoreApplication::processEvents();
    }
}

TEST_F(SystemTtsNotifierTest, OnlyListedModelsInTheRightInstallStateCanBeChosenOrDownloaded)
{
    agent.systemTts.InspectSystemTTSReplies.push(
        TtsState{.available = true, .models = {ttsModel("a", true), ttsModel("b", false)}}.reply());
    SystemTTSNotifier& tts = loaded();
    // "b" is listed but not installed, "x" is not listed at all; both get the same refusal.
    EXPECT_EQ(failureOf(tts.selectModel(QStringLiteral("b"))), QStringLiteral("System TTS model is not installed"));
    EXPECT_EQ(failureOf(tts.selectModel(QStringLiteral("x"))), QStringLiteral("System TTS model is not installed"));
    EXPECT_EQ(failureOf(tts.downloadModel(QStringLiteral("a"))), QStringLiteral("System TTS model is not downloadable"));
    // The refusals are decided on the loaded list: nothing reached the agent.
    EXPECT_EQ(agent.systemTts.ConfigureSystemTTSRequests.size(), 0u);
    EXPECT_EQ(agent.systemTts.DownloadSystemTTSModelRequests.size(), 0u);

    agent.systemTts.ConfigureSystemTTSReplies.push(TtsState{.available = true}.reply());
    // failureOf gives an empty string when the task ends without an exception.
    EXPECT_EQ(failureOf(tts.selectModel(QStringLiteral("a"))), QString());
    EXPECT_EQ(agent.systemTts.ConfigureSystemTTSRequests.last()->configuration().model_id(), "a");
}

// The byte counts are the same at each stage, so only the stage and the error tell the events
// apart. `withError` leaves the stage alone, which allows an error in an event that still says
// downloading.
sp::SystemTTSModelDownloadProgress progressAt(sp::SystemTTSModelDownloadStage stage, bool withError = false)
{
    sp::SystemTTSModelDownloadProgress progress;
    progress.set_model_id("b");
    progress.set_stage(stage);
    progress.set_downloaded_bytes(1024);
    progress.set_total_bytes(4096);
    if (withError) {
        progress.mutable_error()->set_message("disk full");
    }
    return progress;
}

// What stays after a download is a progress at a terminal stage, completed or failed. So
// downloading followed by the failed stage keeps the failed one, while an error that arrives at
// the downloading stage fails the download just the same and keeps nothing.
TEST_F(SystemTtsNotifierTest, ADownloadKeepsOnlyAFinishedProgress)
{
    using Stage = sp::SystemTTSModelDownloadStage;
    const Stage D = sp::SYSTEM_TTS_MODEL_DOWNLOAD_STAGE_DOWNLOADING, V = sp::SYSTEM_TTS_MODEL_DOWNLOAD_STAGE_VERIFYING,
                I = sp::SYSTEM_TTS_MODEL_DOWNLOAD_STAGE_INSTALLING, C = sp::SYSTEM_TTS_MODEL_DOWNLOAD_STAGE_COMPLETED,
                F = sp::SYSTEM_TTS_MODEL_DOWNLOAD_STAGE_FAILED;
    const QString failed = QStringLiteral("System TTS model download failed");
    struct Case {
        const char* name;
        std::vector<sp::SystemTTSModelDownloadProgress> events;
        bool fails;
        // The stage of the progress that remains, or empty when none does.
        std::optional<Stage> kept;
    } cases[] = {
        {"completed", {progressAt(D), progressAt(V), progressAt(I), progressAt(C)}, false, C},
        {"an error while downloading", {progressAt(D), progressAt(D, true)}, true, std::nullopt},
        {"the failed stage", {progressAt(D), progressAt(F)}, true, F},
        // A stream that closes before its terminal stage has failed.
        {"ended after installing", {progressAt(D), progressAt(V), progressAt(I)}, true, std::nullopt},
    };
    const TtsState listing{.available = true, .models = {ttsModel("b", false)}};
    // Answers each inspection the notifier makes, and goes on listing "b" as not installed, so the
    // next case may download it again even after a completed one.
    agent.systemTts.InspectSystemTTSReplies.setFallback(listing.reply());
    SystemTTSNotifier& tts = loaded();
    for (const auto& c : cases) {
        StreamScript<sp::SystemTTSModelDownloadProgress> script;
        for (const auto& event : c.events) {
            script.message(event);
        }
        agent.systemTts.DownloadSystemTTSModelScripts.push(script);
        const QString failure = failureOf(tts.downloadModel(QStringLiteral("b")));
        EXPECT_EQ(!failure.isEmpty(), c.fails) << c.name << ": " << failure.toStdString();
        // The stream that stops after installing has to fail as well, but its text is left open;
        // the shared message is expected only where an event reported the failure.
        if (c.fails && c.events.back().stage() != sp::SYSTEM_TTS_MODEL_DOWNLOAD_STAGE_INSTALLING) {
            EXPECT_EQ(failure, failed) << c.name;
        }
        // Stops the test on a mismatch, because the next check reads the progress it expects.
        ASSERT_EQ(tts.modelDownloadProgress().has_value(), c.kept.has_value()) << c.name;
        if (c.kept) {
            EXPECT_EQ(tts.modelDownloadProgress()->stage(), *c.kept) << c.name;
        }
        EXPECT_FALSE(tts.modelDownloading()) << c.name;
        // Also gives the next case a clean start, so a progress found there cannot be left from
        // this one.
        tts.clearModelDownloadProgress();
        EXPECT_FALSE(tts.modelDownloadProgress().has_value()) << c.name;
    }
}

TEST_F(SystemTtsNotifierTest, ASecondDownloadIsRefusedWhileOneRuns)
{
    agent.systemTts.InspectSystemTTSReplies.setFallback(TtsState{.available = true, .models = {ttsModel("b", false)}}.reply());
    SystemTTSNotifier& tts = loaded();
    // Holds the stream after its first message, which keeps the download running for as long as
    // the checks need.
    auto gate = std::make_shared<ReplyGate>();
    agent.systemTts.DownloadSystemTTSModelScripts.push(StreamScript<sp::SystemTTSModelDownloadProgress>()
            .message(progressAt(sp::SYSTEM_TTS_MODEL_DOWNLOAD_STAGE_DOWNLOADING))
            .waitFor(gate)
            .message(progressAt(sp::SYSTEM_TTS_MODEL_DOWNLOAD_STAGE_COMPLETED)));
    auto first = tts.downloadModel(QStringLiteral("b"));
    ASSERT_TRUE(pumpUntil([&] { return tts.modelDownloading(); }));
    EXPECT_EQ(failureOf(tts.downloadModel(QStringLiteral("b"))), QStringLiteral("System TTS model download is already active"));
    tts.clearModelDownloadProgress();
    EXPECT_TRUE(tts.modelDownloading()) << "a running download's progress stays";
    // Has to come before the wait: with the gate shut the first download would not end.
    gate->open();
    tolvane::testing::waitForTask(std::move(first));
    EXPECT_EQ(tts.modelDownloadProgress()->stage(), sp::SYSTEM_TTS_MODEL_DOWNLOAD_STAGE_COMPLETED);
}

TEST_F(SystemTtsNotifierTest, ANotifierGoneBeforeItsDownloadEndsAsksNothingMore)
{
    agent.systemTts.InspectSystemTTSReplies.setFallback(TtsState{.available = true, .models = {ttsModel("b", false)}}.reply());
    SystemTTSNotifier& tts = loaded();
    auto gate = std::make_shared<ReplyGate>();
    agent.systemTts.DownloadSystemTTSModelScripts.push(StreamScript<sp::SystemTTSModelDownloadProgress>()
            .message(progressAt(sp::SYSTEM_TTS_MODEL_DOWNLOAD_STAGE_DOWNLOADING))
            .waitFor(gate)
            .message(progressAt(sp::SYSTEM_TTS_MODEL_DOWNLOAD_STAGE_COMPLETED)));
    // The task is kept in the test, so its end can still be seen once the notifier is gone.
    auto download = tts.downloadModel(QStringLiteral("b"));
    ASSERT_TRUE(pumpUntil([&] { return tts.modelDownloading(); }));
    // Counted here because the number of inspections made so far is not what matters, only that
    // none is added.
    const std::size_t inspections = agent.systemTts.InspectSystemTTSRequests.size();
    dropNotifier();
    gate->open();
    ASSERT_TRUE(pumpUntil([&] { return download.isReady(); }));
    // A late inspection might still be on its way when the task is ready, so the calls are waited
    // out before counting.
    waitForCallsToEnd(agent.channels.channel);
    EXPECT_EQ(agent.systemTts.InspectSystemTTSRequests.size(), inspections)
        << "the ended download refreshed a notifier that is gone";
}

TEST(SystemTtsTargetTest, NeedsASpaceAThreadAndAReadyVoiceSession)
{
    ChatProject project;
    project.id = QStringLiteral("p-1");
    project.threadId = QStringLiteral(" thread-1 ");
    VoiceSessionState ready;
    ready.phase = VoiceSessionPhase::listening;
    ready.endpointState = AudioEndpointConnectionState::connected;
    ready.snapshot.emplace();
    ready.snapshot->set_session_id("media-1");
    ready.snapshot->set_session_generation(" 7 ");
    // Guards the checks below: if this session were not ready, they would find no target for the
    // wrong reason.
    ASSERT_TRUE(ready.ready());
    VoiceSessionState closed = ready;
    closed.phase = VoiceSessionPhase::closed;

    // Each of the three calls lacks one thing and has the other two: no project, a space id of
    // blanks only, a closed session.
    EXPECT_FALSE(systemTTSPlaybackTargetOf(QStringLiteral("space-1"), nullptr, ready));
    EXPECT_FALSE(systemTTSPlaybackTargetOf(QStringLiteral("  "), &project, ready));
    EXPECT_FALSE(systemTTSPlaybackTargetOf(QStringLiteral("space-1"), &project, closed));
    const auto target = systemTTSPlaybackTargetOf(QStringLiteral(" space-1 "), &project, ready);
    ASSERT_TRUE(target);
    // The space and thread ids come out trimmed, while the generation " 7 " is passed on with its
    // blanks.
    EXPECT_TRUE(samePlaybackTarget(target, SystemTtsPlaybackTarget{"space-1", "thread-1", "media-1", " 7 "}));
}

} // namespace
} // namespace tolvane::test
