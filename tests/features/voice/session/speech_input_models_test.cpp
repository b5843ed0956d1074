/*
 * Drives the speech input controller through model choice, model downloads and wake-word sessions.
 * ModelRig connects the controller's callbacks to the real ASR and wake-word services, which talk
 * to a fake agent, while the media session is only imitated. Replies and stream scripts are queued
 * on the agent before the call that consumes them, and results are read from the controller's
 * state, the preference store and the requests the agent recorded. Downloads are held at a
 * ReplyGate where a test has to act in the middle of one.
 */
#include "features/voice/state/speech/speech_input_controller.h"

#include "features/speech/data/asr/asr_grpc_service.h"
#include "features/speech/data/kws/kws_grpc_service.h"

#include "core/persistence/memory_preference_store.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_node_agent/reply_gate.h"
#include "testing/fake_speech/fake_speech_agent.h"

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

namespace sp = brivanta::facade::speech;

sp::KWSModelInfo kwsModel(const char* id, bool installed)
{
    sp::KWSModelInfo model;
    model.set_model_id(id);
    model.set_installed(installed);
    return model;
}

// Installed and streaming are separate flags because a model needs both before it can be chosen.
sp::ASRModelInfo asrModel(const char* id, bool installed, bool streaming)
{
    sp::ASRModelInfo model;
    model.set_model_id(id);
    model.set_installed(installed);
    model.set_supports_streaming(streaming);
    return model;
}

// The messages share the identity op-1 and kws-zh, so a row of them reads as one download; a test
// that needs a foreign identity overwrites those fields afterwards.
sp::KWSModelDownloadProgress kwsProgress(sp::KWSModelDownloadStage stage, std::int64_t done = 0, std::int64_t total = 0)
{
    sp::KWSModelDownloadProgress progress;
    progress.set_operation_id("op-1");
    progress.set_model_id("kws-zh");
    progress.set_stage(stage);
    progress.set_source(sp::KWS_MODEL_DOWNLOAD_SOURCE_OFFICIAL_GITHUB_RELEASE);
    progress.set_downloaded_bytes(done);
    progress.set_total_bytes(total);
    return progress;
}

// The controller on the real ASR and wake-word services against the fake node agent, with the
// settings in a memory preference store.
struct ModelRig {
    // The callbacks capture the rig itself, so the controller may use them only while the rig's
    // other members are alive.
    ModelRig()
    {
        SpeechInputDependencies deps;
        // Read at each call, which lets a test take the scope away or put it back after the
        // controller is built.
        deps.currentScope = [this] { return scope; };
        deps.currentProjectKey = [] { return QString(); };
        // Answers at once with a connected, listening session. The id media-1 and the generation 7
        // are the values a wake-word start must later carry to the node.
        deps.startVoiceSession = [this](sp::VoiceRealtimePurpose purpose, bool continuous,
                                     CapabilityRoutingScope, std::optional<SpeechSessionTarget>) -> QCoro::Task<VoiceSessionState> {
            purposes.push_back(purpose);
            EXPECT_FALSE(continuous);
            VoiceSessionState state;
            state.phase = VoiceSessionPhase::listening;
            state.endpointState = AudioEndpointConnectionState::connected;
            state.snapshot.emplace();
            state.snapshot->set_session_id("media-1");
            state.snapshot->set_session_generation("7");
            co_return state;
        };
        deps.closeVoiceSession = [this]() -> QCoro::Task<void> {
            ++closes;
            co_return;
        };
        deps.startWakeWordSession = [this](WakeWordSessionStart start) {
            return kwsService.startWakeWordSession(std::move(start));
        };
        deps.watchWakeWordSession = [this](std::string id, SpeechStreamHandlers<sp::WakeWordSessionEvent> handlers)
            -> std::shared_ptr<void> { return kwsService.watchWakeWordSession(std::move(id), std::move(handlers)); };
        deps.stopWakeWordSession = [this](std::string id) { return kwsService.stopWakeWordSession(std::move(id)); };
        deps.asrCapabilities = [this] { return asrService.getASRCapabilities(std::chrono::seconds(5)); };
        deps.kwsCapabilities = [this] { return kwsService.getKWSCapabilities(); };
        deps.validateWakeWord = [this](std::string id, QString phrase) {
            return kwsService.validateWakeWord(std::move(id), std::move(phrase));
        };
        deps.downloadASRModel = [this](std::string id, SpeechStreamHandlers<sp::ASRModelDownloadProgress> handlers)
            -> std::shared_ptr<void> { return asrService.downloadASRModel(std::move(id), std::nullopt, std::move(handlers)); };
        deps.downloadKWSModel = [this](std::string id, SpeechStreamHandlers<sp::KWSModelDownloadProgress> handlers)
            -> std::shared_ptr<void> { return kwsService.downloadKWSModel(std::move(id), std::move(handlers)); };
        // With no prepared answer the cancel goes through the service and the agent records its
        // request; a prepared answer reaches the controller directly.
        deps.cancelKWSModelDownload = [this](std::string operation, std::string id)
            -> QCoro::Task<sp::KWSModelDownloadProgress> {
            if (cancelAnswer) {
                co_return *cancelAnswer;
            }
            co_return co_await kwsService.cancelKWSModelDownload(std::move(operation), std::move(id));
        };
        deps.settingsStore = std::make_shared<PreferencesSpeechInputSettingsStore>([this]() -> PreferenceStore& { return store; });
        speech = std::make_unique<SpeechInputController>(std::move(deps));
    }

    // The controller is disposed and destroyed first, while the services, the agent and the store
    // that its callbacks use still exist.
    ~ModelRig()
    {
        speech->dispose();
        speech.reset();
    }

    // Queues one capabilities reply for each of the two services, so it must run before the
    // controller asks. A test that changes what is installed calls it again with the new lists. An
    // empty list is a successful answer with no models, not a failure.
    void answerCapabilities(std::vector<sp::ASRModelInfo> asr, std::vector<sp::KWSModelInfo> kws)
    {
        sp::GetASRCapabilitiesResponse asrReply;
        for (const auto& model : asr) {
            *asrReply.add_models() = model;
        }
        sp::GetKWSCapabilitiesResponse kwsReply;
        for (const auto& model : kws) {
            *kwsReply.add_models() = model;
        }
        agent.asr.GetASRCapabilitiesReplies.push(UnaryReply<sp::GetASRCapabilitiesResponse>::success(asrReply));
        agent.kws.GetKWSCapabilitiesReplies.push(UnaryReply<sp::GetKWSCapabilitiesResponse>::success(kwsReply));
    }

    // Declared before the services because they are built from its channels; members are destroyed
    // in reverse order, so it also outlives them.
    FakeSpeechAgent agent;
    AsrGrpcService asrService{agent.channels};
    KwsGrpcService kwsService{agent.channels};
    MemoryPreferenceStore store;
    std::optional<CapabilityRoutingScope> scope = CapabilityRoutingScope{QStringLiteral("profile-1"), 1, QStringLiteral("personal"), 1};
    std::vector<sp::VoiceRealtimePurpose> purposes;
    int closes = 0;
    // When set, the answer of a cancel as a node agent might send it, past the service's checks.
    std::optional<sp::KWSModelDownloadProgress> cancelAnswer;
    std::unique_ptr<SpeechInputController> speech;
};

// The caller picks the sequence number, so a test can send a gap or a repeat. The session id
// matches the one the agent gives when the wake session starts.
sp::WakeWordSessionEvent wakeEvent(std::uint64_t sequence, sp::WakeWordSessionState state)
{
    sp::WakeWordSessionEvent event;
    event.set_wake_session_id("wake-1");
    event.set_sequence(sequence);
    event.set_state(state);
    return event;
}

// Follows saveWakeWord through a refusal and an acceptance: the node judges the phrase, and only a
// supported one changes the settings and the store.
TEST(SpeechInputModelsTest, TheWakePhraseIsStoredNormalisedOnlyWhenSupported)
{
    ModelRig rig;
    rig.answerCapabilities({asrModel("asr-1", true, true)}, {kwsModel("kws-zh", true)});
    testing::waitForTask(rig.speech->initialize());
    EXPECT_EQ(rig.speech->settings().wakePhrase, QStringLiteral("你好托凡")) << "a fresh install's phrase";

    sp::ValidateWakeWordResponse refused;
    refused.set_status(sp::WAKE_WORD_VALIDATION_STATUS_PRONUNCIATION_UNAVAILABLE);
    rig.agent.kws.ValidateWakeWordReplies.push(UnaryReply<sp::ValidateWakeWordResponse>::success(refused));
    // A refusal comes back as a status, not as an exception. The phrase is sent without its outer
    // spaces, and the old phrase stays in use.
    EXPECT_EQ(testing::waitForTask(rig.speech->saveWakeWord(QStringLiteral(" 芝麻开门 "))).status(),
        sp::WAKE_WORD_VALIDATION_STATUS_PRONUNCIATION_UNAVAILABLE);
    EXPECT_EQ(rig.agent.kws.ValidateWakeWordRequests.last()->keyword().phrase(), "芝麻开门");
    EXPECT_EQ(rig.speech->settings().wakePhrase, QStringLiteral("你好托凡"));
    // Nothing may be written on a refusal; the default phrase is in the settings but not in the
    // store.
    EXPECT_FALSE(rig.store.getString(QStringLiteral("llm.speech.wake_phrase.v1")));

    sp::ValidateWakeWordResponse accepted;
    accepted.set_status(sp::WAKE_WORD_VALIDATION_STATUS_SUPPORTED);
    // The node's spelling wins over the typed one: the text is entered with a space inside, and
    // the form without it is kept and stored.
    accepted.set_normalized_phrase("你好小凡");
    rig.agent.kws.ValidateWakeWordReplies.push(UnaryReply<sp::ValidateWakeWordResponse>::success(accepted));
    testing::waitForTask(rig.speech->saveWakeWord(QStringLiteral("你好 小凡")));
    EXPECT_EQ(rig.speech->settings().wakePhrase, QStringLiteral("你好小凡"));
    EXPECT_EQ(rig.store.getString(QStringLiteral("llm.speech.wake_phrase.v1")), QStringLiteral("你好小凡"));
    // The accepted save also records the wake-word model, here the only one listed, kws-zh.
    EXPECT_EQ(rig.store.getString(QStringLiteral("llm.speech.kws_model_id.v1")), QStringLiteral("kws-zh"));

    // A second controller on the same store reads them back.
    ModelRig again;
    // This rig has a store of its own, so the values are put in by hand before loadSettings reads
    // them; no capabilities reply is needed for that.
    again.store.setString(QStringLiteral("llm.speech.wake_phrase.v1"), QStringLiteral("你好小凡"));
    again.store.setString(QStringLiteral("llm.speech.asr_model_id.v1"), QStringLiteral("asr-1"));
    again.speech->loadSettings();
    // The empty middle field belongs to the one setting that was not written to this store.
    EXPECT_EQ(again.speech->settings(), (SpeechInputSettings{QStringLiteral("你好小凡"), QString(), QStringLiteral("asr-1")}));
}

TEST(SpeechInputModelsTest, OnlyAnInstalledStreamingAsrModelCanBeChosen)
{
    ModelRig rig;
    // Each refused id fails for its own reason: offline is installed but does not stream, absent
    // streams but is not installed, and unknown is not listed at all. Only live has both flags
    // set.
    rig.answerCapabilities({asrModel("offline", true, false), asrModel("absent", false, true), asrModel("live", true, true)}, {});
    for (const char* refused : {"offline", "absent", "unknown"}) {
        EXPECT_THROW(testing::waitForTask(rig.speech->selectASRModel(QString::fromLatin1(refused))), std::exception) << refused;
    }
    // A refused choice leaves the setting empty and does not fall back to another model.
    EXPECT_TRUE(rig.speech->settings().asrModelId.isEmpty());
    testing::waitForTask(rig.speech->selectASRModel(QStringLiteral("live")));
    EXPECT_EQ(rig.store.getString(QStringLiteral("llm.speech.asr_model_id.v1")), QStringLiteral("live"));
}

// A finished download has three effects: the progress disappears, streaming recognition becomes
// ready, and the model is chosen without a separate selectASRModel call.
TEST(SpeechInputModelsTest, AnAsrDownloadShowsItsProgressThenChoosesTheModel)
{
    ModelRig rig;
    rig.answerCapabilities({asrModel("live", false, true)}, {});
    testing::waitForTask(rig.speech->initialize());
    sp::ASRModelDownloadProgress downloading;
    downloading.set_model_id("live");
    downloading.set_stage(sp::SPEECH_MODEL_DOWNLOAD_STAGE_DOWNLOADING);
    downloading.set_source(sp::SPEECH_MODEL_DOWNLOAD_SOURCE_MODELSCOPE);
    downloading.set_total_bytes(100);
    downloading.set_downloaded_bytes(40);
    // Copied so that the model id, the source and the total stay the same across the stream; only
    // the stage and the byte count move, from 40 of 100 to 100 of 100.
    auto completed = downloading;
    completed.set_stage(sp::SPEECH_MODEL_DOWNLOAD_STAGE_COMPLETED);
    completed.set_downloaded_bytes(100);
    rig.agent.asr.DownloadASRModelScripts.push(
        StreamScript<sp::ASRModelDownloadProgress>().message(downloading).message(completed));
    // Lists the model again, now as installed, for the capabilities read that follows the
    // download.
    rig.answerCapabilities({asrModel("live", true, true)}, {});
    std::vector<bool> downloadingSeen;
    // The progress is already cleared when the download call returns, so the flag is sampled at
    // each change signal to catch the time in between.
    QObject::connect(rig.speech.get(), &SpeechInputController::changed,
        [&] { downloadingSeen.push_back(rig.speech->modelDownloading()); });
    testing::waitForTask(rig.speech->downloadASRModel(QStringLiteral("live")));
    EXPECT_NE(std::find(downloadingSeen.begin(), downloadingSeen.end(), true), downloadingSeen.end());
    // A completed download drops its progress, unlike a cancelled wake-word download, which keeps
    // the last one.
    EXPECT_FALSE(rig.speech->asrDownloadProgress());
    EXPECT_TRUE(rig.speech->streamingASRReady());
    EXPECT_EQ(rig.speech->settings().asrModelId, QStringLiteral("live"));
}

// Cancels a wake-word download halfway. Two answers tell of the cancel, the reply to the request
// and the last message of the stream, and the test holds them apart to check the state after each.
TEST(SpeechInputModelsTest, AKwsDownloadCanBeCancelledAndKeepsItsLastProgress)
{
    ModelRig rig;
    rig.answerCapabilities({}, {kwsModel("kws-zh", false)});
    testing::waitForTask(rig.speech->initialize());
    EXPECT_THROW(testing::waitForTask(rig.speech->downloadKWSModel(QStringLiteral("other"))), std::exception)
        << "only a listed model that is not installed downloads";

    // Holds the stream after its first message, so the download is still running when the test
    // cancels it.
    auto nodeCancels = std::make_shared<ReplyGate>();
    rig.agent.kws.DownloadKWSModelScripts.push(StreamScript<sp::KWSModelDownloadProgress>()
            .message(kwsProgress(sp::KWS_MODEL_DOWNLOAD_STAGE_DOWNLOADING, 10, 100))
            .waitFor(nodeCancels)
            .message(kwsProgress(sp::KWS_MODEL_DOWNLOAD_STAGE_CANCELLED, 10, 100)));
    std::optional<QString> failure;
    bool ended = false;
    // The lambda is a coroutine that reads its captures from the closure, so the closure has a
    // name and must live until the coroutine has ended. Calling a temporary lambda here would
    // leave the captures dangling after the first suspension.
    auto downloading = [&]() -> QCoro::Task<void> {
        try {
            co_await rig.speech->downloadKWSModel(QStringLiteral("kws-zh"));
        } catch (const std::exception& error) {
            failure = QString::fromUtf8(error.what());
        }
        ended = true;
    };
    // The task is kept but not awaited, which leaves the test free to act while the download is
    // waiting at the gate.
    auto running = downloading();
    // The flag turns true with the first progress message, so the event loop has to run until that
    // arrives; it also brings the operation id that the cancel needs.
    ASSERT_TRUE(pumpUntil([&] { return rig.speech->kwsModelDownloading(); }));
    EXPECT_THROW(testing::waitForTask(rig.speech->downloadKWSModel(QStringLiteral("kws-zh"))), std::exception)
        << "KWS model download is active";

    rig.agent.kws.CancelKWSModelDownloadReplies.push(
        UnaryReply<sp::KWSModelDownloadProgress>::success(kwsProgress(sp::KWS_MODEL_DOWNLOAD_STAGE_CANCELLED, 10, 100)));
    testing::waitForTask(rig.speech->cancelKWSModelDownload());
    EXPECT_EQ(rig.agent.kws.CancelKWSModelDownloadRequests.last()->operation_id(), "op-1");
    // The reply to the cancel is enough to end the downloading state, although the stream itself
    // is still held open.
    EXPECT_FALSE(rig.speech->kwsModelDownloading());
    ASSERT_TRUE(rig.speech->kwsDownloadProgress());
    EXPECT_EQ(rig.speech->kwsDownloadProgress()->stage(), sp::KWS_MODEL_DOWNLOAD_STAGE_CANCELLED);

    // The node agent then ends the stream with the cancelled stage.
    nodeCancels->open();
    // The coroutine writes to locals of this test, so it has to end before they go out of scope.
    ASSERT_TRUE(pumpUntil([&] { return ended; }));
    // The download call fails on a cancel, so its caller cannot take the end of the stream for a
    // finished download.
    EXPECT_EQ(failure, QStringLiteral("KWS model download was cancelled"));
    EXPECT_EQ(rig.speech->kwsDownloadProgress()->stage(), sp::KWS_MODEL_DOWNLOAD_STAGE_CANCELLED);
    // A cancelled model is not chosen, so the setting stays as empty as before.
    EXPECT_TRUE(rig.speech->settings().kwsModelId.isEmpty());
}

// A cancel answer counts only when both its operation and its model are those of the running
// download; otherwise the call throws and the progress is left alone.
TEST(SpeechInputModelsTest, ACancelAnswerForAnotherDownloadIsNotTakenAsThisOnes)
{
    // Each row changes one half of the identity and keeps the other: op-2 with the right model,
    // then op-1 with the wrong one. A check of only one half would let one of the rows through.
    struct Case {
        const char* name;
        const char* operation;
        const char* model;
    } cases[] = {
        {"another operation", "op-2", "kws-zh"},
        {"another model", "op-1", "kws-en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModelRig rig;
        rig.answerCapabilities({}, {kwsModel("kws-zh", false)});
        testing::waitForTask(rig.speech->initialize());
        auto nodeEnds = std::make_shared<ReplyGate>();
        rig.agent.kws.DownloadKWSModelScripts.push(StreamScript<sp::KWSModelDownloadProgress>()
                .message(kwsProgress(sp::KWS_MODEL_DOWNLOAD_STAGE_DOWNLOADING, 10, 100))
                .waitFor(nodeEnds)
                .message(kwsProgress(sp::KWS_MODEL_DOWNLOAD_STAGE_CANCELLED, 10, 100)));
        bool ended = false;
        auto downloading = [&]() -> QCoro::Task<void> {
            try {
                co_await rig.speech->downloadKWSModel(QStringLiteral("kws-zh"));
            } catch (...) {
            }
            // Reached on success and on failure alike; this test needs to know only that the
            // download has ended.
            ended = true;
        };
        auto running = downloading();
        ASSERT_TRUE(pumpUntil([&] { return rig.speech->kwsModelDownloading(); }));

        sp::KWSModelDownloadProgress foreign = kwsProgress(sp::KWS_MODEL_DOWNLOAD_STAGE_CANCELLED, 10, 100);
        foreign.set_operation_id(c.operation);
        foreign.set_model_id(c.model);
        // Hands the answer straight to the controller, so it is the controller's own identity
        // check that has to refuse it.
        rig.cancelAnswer = foreign;
        try {
            testing::waitForTask(rig.speech->cancelKWSModelDownload());
            ADD_FAILURE() << "a foreign answer was taken";
        } catch (const std::exception& refused) {
            EXPECT_STREQ(refused.what(), "Node returned an invalid KWS cancellation identity");
        }
        // The answer says cancelled, so taking it would have ended the downloading state and
        // replaced op-1 or the model in the progress.
        EXPECT_TRUE(rig.speech->kwsModelDownloading()) << "the running download keeps its own progress";
        EXPECT_EQ(rig.speech->kwsDownloadProgress()->operation_id(), "op-1");
        // Opened only after the checks; the download then finishes while the rig and the captured
        // locals still exist.
        nodeEnds->open();
        ASSERT_TRUE(pumpUntil([&] { return ended; }));
    }
}

// Events are accepted only when their sequence numbers follow one another; the first break ends
// the test session, and the breaking event is not counted.
TEST(SpeechInputModelsTest, AWakeWordTestHearsEachDetectionUntilTheEventsBreakOff)
{
    const auto L = sp::WAKE_WORD_SESSION_STATE_LISTENING;
    const auto D = sp::WAKE_WORD_SESSION_STATE_DETECTED;
    // In the row in order, 1, 2, 3 holds two detections and listening goes on. In the gap, 3
    // arrives where 2 is due, so its detection is dropped and the count is 0. In the repeat, the
    // first event counts and the second 1 does not, which leaves 1.
    struct Case {
        const char* name;
        std::vector<sp::WakeWordSessionEvent> events;
        int detections;
        bool stops;
    } cases[] = {
        {"in order", {wakeEvent(1, L), wakeEvent(2, D), wakeEvent(3, D)}, 2, false},
        {"a gap", {wakeEvent(1, L), wakeEvent(3, D)}, 0, true},
        {"a repeat", {wakeEvent(1, D), wakeEvent(1, D)}, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModelRig rig;
        rig.answerCapabilities({}, {kwsModel("kws-zh", true)});
        sp::WakeWordSessionResponse started;
        started.set_wake_session_id("wake-1");
        rig.agent.kws.StartWakeWordSessionReplies.push(UnaryReply<sp::WakeWordSessionResponse>::success(started));
        StreamScript<sp::WakeWordSessionEvent> script;
        for (const auto& event : c.events) {
            script.message(event);
        }
        // The stream does not end by itself, so a return to idle must come from the order of the
        // events and not from a closed stream.
        rig.agent.kws.WatchWakeWordSessionScripts.push(script.stayOpen());
        // Queued for each row, because a session is stopped at the node both when the events break
        // off and when the test stops it.
        rig.agent.kws.StopWakeWordSessionReplies.push(UnaryReply<sp::WakeWordSessionResponse>::success({}));
        int detections = 0;
        testing::waitForTask(rig.speech->startWakeWordTest([&detections] { ++detections; }));
        EXPECT_EQ(rig.speech->mode(), SpeechInputMode::testingWakeWord);
        EXPECT_EQ(rig.purposes, std::vector{sp::VOICE_REALTIME_PURPOSE_KWS});
        // The wake session is tied to the media session that was opened just before it, hence the
        // id and generation given by the rig's startVoiceSession callback.
        const auto sent = *rig.agent.kws.StartWakeWordSessionRequests.last();
        EXPECT_EQ(sent.media_session_id(), "media-1");
        EXPECT_EQ(sent.media_session_generation(), "7");
        EXPECT_TRUE(sent.test_only());
        // Nothing was saved in this rig, so the default phrase is the one sent.
        EXPECT_EQ(sent.keywords(0).phrase(), "你好托凡");
        if (c.stops) {
            // The controller goes idle without a call to stop. The request to the node is awaited
            // separately because it may arrive after the mode has changed.
            ASSERT_TRUE(pumpUntil([&] { return rig.speech->mode() == SpeechInputMode::idle; }));
            ASSERT_TRUE(pumpUntil([&] { return rig.agent.kws.StopWakeWordSessionRequests.size() == 1; }));
        } else {
            ASSERT_TRUE(pumpUntil([&] { return detections == c.detections; }));
            EXPECT_EQ(rig.speech->mode(), SpeechInputMode::testingWakeWord) << "listening goes on";
            testing::waitForTask(rig.speech->stop());
            EXPECT_EQ(rig.agent.kws.StopWakeWordSessionRequests.last()->wake_session_id(), "wake-1");
        }
        // Counted again after the session has ended, so a detection reported for the breaking
        // event would show up here.
        EXPECT_EQ(detections, c.detections);
        EXPECT_EQ(rig.speech->mode(), SpeechInputMode::idle);
    }
}

// Takes away one precondition at a time, then lets both hold and makes the node's own answer the
// cause of the failure.
TEST(SpeechInputModelsTest, AWakeWordStartNeedsAScopeAnInstalledModelAndTheNodesControlSession)
{
    ModelRig rig;
    rig.answerCapabilities({}, {kwsModel("kws-zh", false)});
    rig.scope.reset();
    EXPECT_THROW(testing::waitForTask(rig.speech->startWakeWordListening([] {})), std::exception);
    // The scope is put back, so the next refusal can come only from the model that is not
    // installed.
    rig.scope = CapabilityRoutingScope{QStringLiteral("profile-1"), 1, QStringLiteral("personal"), 1};
    EXPECT_THROW(testing::waitForTask(rig.speech->startWakeWordListening([] {})), std::exception) << "not installed";
    // Both refusals happen before a media session is requested, so there is nothing to close after
    // them.
    EXPECT_TRUE(rig.purposes.empty());

    rig.answerCapabilities({}, {kwsModel("kws-zh", true)});
    // Replaces the list in which the model was missing; without this the next start would fail for
    // the old reason.
    testing::waitForTask(rig.speech->refreshCapabilities());
    // The call succeeds but carries an empty session id, which the controller must treat as a
    // failed start.
    rig.agent.kws.StartWakeWordSessionReplies.push(UnaryReply<sp::WakeWordSessionResponse>::success({}));
    try {
        testing::waitForTask(rig.speech->startWakeWordListening([] {}));
        ADD_FAILURE() << "a blank wake session must fail the start";
    } catch (const std::exception& failure) {
        EXPECT_STREQ(failure.what(), "Node did not start KWS control session");
    }
    EXPECT_EQ(rig.speech->mode(), SpeechInputMode::idle);
    // The media session is opened before the wake session, so a failure of the second has to undo
    // the first. At least one close is required; more are accepted.
    EXPECT_GE(rig.closes, 1) << "the media session is closed again";
}

} // namespace
} // namespace tolvane::test
