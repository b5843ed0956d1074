/*
 * Drives GlobalSpeechWakeStart from a detected wake word to a bound conversation, a declined one
 * or a failure, with lambdas standing in for the project, speech and session work. Each test sets
 * the rig's answers first, then calls handleDetected, runs the event loop until handling() is
 * false and compares the whole `steps` string, so a missing, extra or reordered call fails. The
 * path forks on whether a cloud target is given: the local branch chooses a provider and starts
 * transcription, the cloud branch starts the cloud session with an owner check. Failures are read
 * from `published`, and `finished` counts the returns to waiting.
 */
#include "features/voice/presentation/wake/global_speech_wake_start.h"

#include "core/async/one_shot.h"
#include "core/async/timeout_error.h"

#include "testing/fake_clock/fake_clock.h"
#include "testing/fake_node_agent/pump_until.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

const GlobalSpeechWakeOwner kOwner{QStringLiteral("scope-1"), QStringLiteral("profile-1/1"), QStringLiteral("user-1"),
    QStringLiteral("space-1")};

// Each dependency records its call in `steps`; the world decides the answers.
struct StartRig {
    // The lambdas hold `this` and read the members when called, not when built. A test can
    // therefore change an answer after construction, but the rig must stay at its address.
    StartRig()
    {
        GlobalSpeechWakeStartDependencies deps;
        deps.conversationBound = [this] { return bound.has_value(); };
        deps.currentOwner = [this] { return owner; };
        deps.chooseVoiceProvider = [this]() -> QCoro::Task<QString> {
            steps += "choose,";
            co_return providerId;
        };
        deps.resolveProject = [this](QString provider, QString space) -> QCoro::Task<GlobalSpeechWakeProject> {
            steps += "resolve:" + provider.toStdString() + "@" + space.toStdString() + ",";
            // The owner changes while the project is being resolved, after "space-1" was already
            // passed in. The start has to compare owners again once this returns, or it would open
            // a project for a space the user has left. With no owner this point is not reached, so
            // the dereference has a value.
            if (switchOwnerWhileResolving) {
                owner->spaceId = QStringLiteral("space-2");
            }
            co_return GlobalSpeechWakeProject{QStringLiteral("voice-project"), QStringLiteral("thread-7")};
        };
        deps.openProject = [this](const GlobalSpeechWakeProject& p) { steps += "open:" + p.projectId.toStdString() + ","; };
        deps.stopSpeech = [this]() -> QCoro::Task<void> {
            steps += "stop,";
            co_return;
        };
        deps.showTranscribing = [this] { steps += "transcribing,"; };
        deps.startTranscription = [this](const SpeechSessionTarget& target) -> QCoro::Task<void> {
            steps += "start:" + target.threadId.toStdString() + ",";
            // Copied before the wait below, because `target` is a reference and may not outlive a
            // suspension.
            transcriptionTarget = target;
            if (startGate) {
                // The local copy shares ownership of the gate, so it stays alive while this
                // coroutine is suspended on it, whatever happens to the member.
                auto gate = startGate;
                co_await gate->wait();
            }
        };
        deps.cloudTarget = [this] { return cloud; };
        deps.startCloud = [this](const GlobalSpeechWakeProject& p, const GlobalSpeechCloudTarget& target,
                              std::function<void()> ownerCheck) -> QCoro::Task<bool> {
            steps += "cloud:" + target.modelId.toStdString() + "@" + p.threadId.toStdString() + ",";
            if (switchOwnerBeforeConsent) {
                owner->spaceId = QStringLiteral("space-2");
            }
            // Throws if the owner is no longer the one the start began with. "consent," is
            // recorded only after it returns, so its absence from `steps` proves that the user was
            // not asked.
            ownerCheck();
            steps += "consent,";
            co_return !declineCloud;
        };
        deps.confirmedSession = [this] { return session; };
        deps.bind = [this](const GlobalSpeechWakeConversation& c) {
            // conversationBound answers from this same member, so binding is what makes later
            // detections count as ignored.
            steps += "bind,";
            bound = c;
        };
        deps.publishError = [this](std::exception_ptr e) { published = e; };
        deps.endConversation = [this](std::exception_ptr) { steps += "end,"; };
        deps.finished = [this] { ++finished; };
        start = std::make_unique<GlobalSpeechWakeStart>(std::move(deps));
    }

    // handling() turns false on success, decline and failure alike, so the outcome has to be read
    // from the rig afterwards.
    void detectAndSettle()
    {
        start->handleDetected();
        QCoreApplication::processEvents();
        EXPECT_TRUE(pumpUntil([&] { return !start->handling(); }));
    }

    // Turns the published error into text that a table can compare, and gives an empty string when
    // there is none. The null check matters because rethrowing a null exception_ptr is undefined.
    // Handlers are tried in order, so the two specific types stand before the general one that
    // returns the message.
    QString failure() const
    {
        try {
            if (published) {
                std::rethrow_exception(published);
            }
        } catch (const VoiceConfigurationRequired&) {
            return QStringLiteral("configuration required");
        } catch (const TimeoutError&) {
            return QStringLiteral("time-out");
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }

    std::optional<GlobalSpeechWakeOwner> owner = kOwner;
    QString providerId = QStringLiteral("voice-llm");
    bool switchOwnerWhileResolving = false;
    std::optional<GlobalSpeechCloudTarget> cloud;
    bool switchOwnerBeforeConsent = false;
    bool declineCloud = false;
    // Carries only the user and the two session ids. The scope, space, project and provider that
    // the first test finds in `bound` must therefore be filled in by the start itself.
    std::optional<GlobalSpeechWakeConversation> session =
        GlobalSpeechWakeConversation{{.userId = QStringLiteral("user-1")}, {}, QStringLiteral("vs-1"), QStringLiteral("g-1"), {}};
    std::shared_ptr<OneShot<Unit>> startGate;
    std::optional<SpeechSessionTarget> transcriptionTarget;
    std::string steps;
    std::optional<GlobalSpeechWakeConversation> bound;
    std::exception_ptr published;
    int finished = 0;
    // Declared last so that it is destroyed first, while the members its callbacks use still
    // exist.
    std::unique_ptr<GlobalSpeechWakeStart> start;
};

TEST(GlobalSpeechWakeStartTest, OpensTheVoiceProjectEndsTheWakeSessionAndBindsTheConfirmedSession)
{
    StartRig rig;
    rig.detectAndSettle();
    // Shows the values handed along: the chosen "voice-llm" and the owner's "space-1" go into
    // resolve, and the resolved project gives "voice-project" to open and "thread-7" to start. The
    // wake session is stopped before transcription begins, and binding comes last.
    EXPECT_EQ(rig.steps, "choose,resolve:voice-llm@space-1,open:voice-project,stop,transcribing,start:thread-7,bind,");
    ASSERT_TRUE(rig.bound.has_value());
    EXPECT_EQ(rig.bound->owner, kOwner);
    EXPECT_EQ(rig.bound->sessionId, QStringLiteral("vs-1"));
    EXPECT_EQ(rig.bound->sessionGeneration, QStringLiteral("g-1"));
    EXPECT_EQ(rig.bound->providerId, QStringLiteral("voice-llm"));
    EXPECT_EQ(rig.bound->project.threadId, QStringLiteral("thread-7"));
    // The conversation is transcribed on the owner's space and the voice project's own thread.
    EXPECT_EQ(rig.transcriptionTarget,
        (SpeechSessionTarget{QStringLiteral("space-1"), QStringLiteral("voice-project"), QStringLiteral("thread-7")}));
    EXPECT_FALSE(rig.published);
    EXPECT_EQ(rig.finished, 0) << "a bound conversation runs no sync pass";

    // A detection while the conversation is bound is ignored.
    rig.steps.clear();
    rig.detectAndSettle();
    EXPECT_EQ(rig.steps, "");
}

TEST(GlobalSpeechWakeStartTest, AChosenCloudModelStartsTheCloudSessionAndAsksConsentOnlyForTheSameOwner)
{
    // None of the rows has "choose,", since the cloud target already names its provider. A
    // switched owner takes the failure path and adds "end,stop,", while a decline adds neither.
    const struct {
        const char* name;
        bool switchOwner;
        bool decline;
        std::string steps;
    } cases[] = {
        {"same owner", false, false,
            "resolve:cloud-provider@space-1,open:voice-project,stop,transcribing,cloud:s2s-1@thread-7,consent,bind,"},
        {"owner switched", true, false,
            "resolve:cloud-provider@space-1,open:voice-project,stop,transcribing,cloud:s2s-1@thread-7,end,stop,"},
        {"declined", false, true,
            "resolve:cloud-provider@space-1,open:voice-project,stop,transcribing,cloud:s2s-1@thread-7,consent,"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartRig rig;
        rig.cloud = GlobalSpeechCloudTarget{QStringLiteral("cloud-provider"), QStringLiteral("s2s-1")};
        rig.switchOwnerBeforeConsent = c.switchOwner;
        rig.declineCloud = c.decline;
        rig.detectAndSettle();
        EXPECT_EQ(rig.steps, c.steps);
        if (c.switchOwner) {
            EXPECT_EQ(rig.failure(), QStringLiteral("语音启动期间账户或 Space 已切换"));
            EXPECT_FALSE(rig.bound);
        } else if (c.decline) {
            EXPECT_FALSE(rig.published) << "a decline is no failure";
            EXPECT_FALSE(rig.bound);
            EXPECT_EQ(rig.finished, 1) << "back to waiting for the wake word";
        } else {
            ASSERT_TRUE(rig.bound);
            EXPECT_TRUE(rig.bound->providerId.isEmpty()) << "a cloud conversation has no local LLM";
        }
    }
}

TEST(GlobalSpeechWakeStartTest, FailuresEndTheConversationStopSpeechAndReturnToWaiting)
{
    // The steps show how far each start got before "end,stop,". Without an owner nothing else
    // runs, while a missing or foreign session is noticed only after transcription has started and
    // still has to be torn down.
    struct Case {
        const char* name;
        std::function<void(StartRig&)> arrange;
        QString failure;
        std::string steps;
    } cases[] = {
        {"not signed in or no scope", [](StartRig& r) { r.owner.reset(); }, QStringLiteral("当前账户或 Space 尚未完成认证"),
            "end,stop,"},
        {"no voice model", [](StartRig& r) { r.providerId.clear(); }, QStringLiteral("configuration required"),
            "choose,end,stop,"},
        {"space switched while starting", [](StartRig& r) { r.switchOwnerWhileResolving = true; },
            QStringLiteral("语音启动期间账户或 Space 已切换"), "choose,resolve:voice-llm@space-1,end,stop,"},
        {"session not ready", [](StartRig& r) { r.session.reset(); }, QStringLiteral("Node 未确认当前账户的语音会话"),
            "choose,resolve:voice-llm@space-1,open:voice-project,stop,transcribing,start:thread-7,end,stop,"},
        {"session for another user", [](StartRig& r) { r.session->owner.userId = QStringLiteral("user-2"); },
            QStringLiteral("Node 未确认当前账户的语音会话"),
            "choose,resolve:voice-llm@space-1,open:voice-project,stop,transcribing,start:thread-7,end,stop,"},
    };
    for (const auto& c : cases) {
        StartRig rig;
        c.arrange(rig);
        rig.detectAndSettle();
        EXPECT_EQ(rig.failure(), c.failure) << c.name;
        EXPECT_EQ(rig.steps, c.steps) << c.name;
        EXPECT_FALSE(rig.bound.has_value()) << c.name;
        EXPECT_EQ(rig.finished, 1) << c.name << ": the listener goes back to waiting";
    }
}

TEST(GlobalSpeechWakeStartTest, ALocalStartThatTakesThirtySecondsFailsAndASecondDetectionMeanwhileIsIgnored)
{
    // Set up before the rig, so it also outlives the rig and the timer that the start runs on it.
    ScopedFakeClock clock;
    StartRig rig;
    rig.startGate = std::make_shared<OneShot<Unit>>();
    rig.start->handleDetected();
    ASSERT_TRUE(pumpUntil([&] { return rig.steps.find("start:") != std::string::npos; }));
    ASSERT_TRUE(rig.start->handling());

    rig.start->handleDetected();
    QCoreApplication::processEvents();
    // The first "choose," sits at index 0, so a search from index 1 finds only a second one.
    EXPECT_EQ(rig.steps.find("choose,", 1), std::string::npos) << "one detection at a time";

    // Tests both sides of the limit: one millisecond short the start is still running, and at
    // exactly the limit it fails.
    clock.advance(GlobalSpeechWakeStart::kLocalStartLimitMs - 1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(rig.start->handling());
    clock.advance(1);
    ASSERT_TRUE(pumpUntil([&] { return !rig.start->handling(); }));
    EXPECT_EQ(rig.failure(), QStringLiteral("time-out"));
    EXPECT_FALSE(rig.bound.has_value());
    EXPECT_EQ(rig.finished, 1);

    // The overtaken start finishing late changes nothing.
    rig.startGate->complete(Unit{});
    QCoreApplication::processEvents();
    EXPECT_FALSE(rig.bound.has_value());
}

} // namespace
} // namespace tolvane::test
