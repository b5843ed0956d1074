/*
 * Tests the widget that keeps wake-word listening in step with the settings, the application state
 * and the voice conversation, and that shows the status card above the routed screen. ListenerRig
 * replaces speech input, playback and the wake start with callbacks over plain flags, so a test
 * sets a flag or triggers an action, calls settle() and reads the flags back. settle() waits until
 * neither a sync pass nor a wake start is running. The turn controller isn't used: turn states are
 * handed to turnChanged() directly.
 */
#include "features/voice/presentation/wake/global_speech_wake_listener.h"

#include "features/voice/presentation/wake/global_speech_status.h"

#include "core/async/one_shot.h"
#include "core/utils/app_errors.h"

#include "testing/fake_node_agent/pump_until.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

// Inactive and hidden applications still count as foreground; of the Qt states only suspended
// doesn't. Wake listening relies on this to go on behind other windows.
TEST(AppLifecycleTest, QtApplicationStatesMapToTheLifecycleAndItsForeground)
{
    struct Case {
        Qt::ApplicationState qt;
        AppLifecycle lifecycle;
        bool foreground;
    } cases[] = {
        {Qt::ApplicationActive, AppLifecycle::resumed, true},
        {Qt::ApplicationInactive, AppLifecycle::inactive, true},
        {Qt::ApplicationHidden, AppLifecycle::hidden, true},
        {Qt::ApplicationSuspended, AppLifecycle::paused, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(appLifecycleFrom(c.qt), c.lifecycle) << int(c.qt);
        EXPECT_EQ(inForeground(c.lifecycle), c.foreground) << int(c.qt);
    }
    // Stands outside the table because none of the Qt states there maps to detached.
    EXPECT_FALSE(inForeground(AppLifecycle::detached));
}

// The listener with speech input that is listening once started and idle once stopped.
struct ListenerRig {
    // All conditions for listening are granted here, except that the listener's own wake switch is
    // still off. A test that expects listening must call setWakeEnabled(true) first.
    ListenerRig()
    {
        GlobalSpeechWakeListenerDependencies deps;
        auto& s = deps.sync;
        s.voiceConsentAccepted = []() -> QCoro::Task<bool> { co_return true; };
        s.hasRoutingScope = [] { return true; };
        s.assistantEnabled = [] { return true; };
        s.wakeEnabled = [] { return true; };
        // Reads the flag on each call, so a test can set `bound` after listening has begun and the
        // next pass sees a conversation.
        s.conversationBound = [this] { return bound; };
        s.loadSettings = [] {};
        s.initializeSpeech = []() -> QCoro::Task<void> { co_return; };
        s.speechIdle = [this] { return !listening; };
        s.startWakeWordListening = [this](std::function<void()> onDetected) -> QCoro::Task<void> {
            listening = true;
            // Keeps the listener's callback; a test calls `detected` to act as the recognizer
            // hearing the wake word.
            detected = std::move(onDetected);
            co_return;
        };
        s.endConversation = [] {};
        s.stopSpeech = [this]() -> QCoro::Task<void> {
            listening = false;
            co_return;
        };
        s.publishError = [](std::exception_ptr) {};
        auto& w = deps.start;
        w.conversationBound = [this] { return bound; };
        // Asked when a wake is being handled, so the counter shows how many detections got
        // through. With `signedIn` false there is no owner and the start fails at this point.
        w.currentOwner = [this] {
            ++wakesHandled;
            return signedIn ? std::optional(GlobalSpeechWakeOwner{QStringLiteral("s"), QStringLiteral("p"),
                                  QStringLiteral("u"), QStringLiteral("space")})
                            : std::nullopt;
        };
        // Names no provider, so a wake that has an owner ends in the missing-model error and never
        // reaches a transcription.
        w.chooseVoiceProvider = []() -> QCoro::Task<QString> { co_return QString(); };
        w.resolveProject = [](QString, QString) -> QCoro::Task<GlobalSpeechWakeProject> { co_return {}; };
        w.openProject = [](const GlobalSpeechWakeProject&) {};
        // Copies the function assigned to the sync side above, so that assignment has to come
        // first. Both sides then clear the same `listening` flag.
        w.stopSpeech = s.stopSpeech;
        w.startTranscription = [](const SpeechSessionTarget&) -> QCoro::Task<void> { co_return; };
        w.confirmedSession = [] { return std::optional<GlobalSpeechWakeConversation>(); };
        w.bind = [](const GlobalSpeechWakeConversation&) {};
        w.publishError = [](std::exception_ptr) {};
        // Rethrowing is the way to read the text out of an exception_ptr, and it needs a pointer
        // that isn't null. Clearing `bound` afterwards lets later passes see the conversation as
        // ended.
        w.endConversation = [this](std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& ended) {
                endedWith.push_back(QString::fromUtf8(ended.what()));
            }
            bound = false;
        };
        deps.publishError = [this](std::exception_ptr, bool answerGenerated) {
            published.push_back(answerGenerated);
        };
        deps.openSettings = [this] { ++settingsOpened; };
        // Counts before it waits, so a second stop that got through would show even while the
        // first is pending. The gate and the failure are optional and work together: first
        // suspend, then throw.
        deps.stopPlayback = [this]() -> QCoro::Task<void> {
            ++playbackStops;
            if (stopGate) {
                // The local copy keeps the OneShot alive while the coroutine is suspended, even if
                // the test replaces the field.
                auto gate = stopGate;
                co_await gate->wait();
            }
            if (failStop) {
                throw StateError(QStringLiteral("stop failed"));
            }
        };
        deps.cancelRun = []() -> QCoro::Task<void> { co_return; };
        routed = new QLabel(QStringLiteral("routed"));
        listener = std::make_unique<GlobalSpeechWakeListener>(routed, std::move(deps));
    }

    // Events are processed before the first wait because a request may only be queued, and the
    // idle check would pass before the work had begun. The second round catches work that the
    // first one queued when it ended.
    void settle()
    {
        QCoreApplication::processEvents();
        EXPECT_TRUE(pumpUntil([&] { return !listener->sync().syncing() && !listener->wakeStart().handling(); }));
        QCoreApplication::processEvents();
        EXPECT_TRUE(pumpUntil([&] { return !listener->sync().syncing() && !listener->wakeStart().handling(); }));
    }

    bool listening = false;
    bool bound = false;                // a conversation is bound to the turn controller
    std::vector<QString> endedWith;    // the failures a bound conversation was ended with
    bool signedIn = false;
    bool failStop = false;
    std::shared_ptr<OneShot<Unit>> stopGate;
    std::vector<bool> published;
    int settingsOpened = 0;
    int playbackStops = 0;
    std::function<void()> detected;
    int wakesHandled = 0;
    QLabel* routed = nullptr;
    // Declared last so that it is destroyed before the flags and logs its callbacks refer to.
    std::unique_ptr<GlobalSpeechWakeListener> listener;
};

TEST(GlobalSpeechWakeListenerTest, StartsListeningOnceEnabledWithoutAnyOtherTrigger)
{
    ListenerRig rig;
    rig.settle();
    EXPECT_FALSE(rig.listening) << "not signed in or storage not set up";
    EXPECT_EQ(rig.listener->objectName(), QStringLiteral("global_speech_wake_listener"));
    // The other conditions were already met, so the switch alone must start listening, with no
    // wake, click or state change to help.
    rig.listener->setWakeEnabled(true);
    rig.settle();
    EXPECT_TRUE(rig.listening);
    EXPECT_EQ(rig.listener->sync().phase(), GlobalSpeechPhase::listening);
    rig.listener->setWakeEnabled(false);
    rig.settle();
    EXPECT_FALSE(rig.listening);
}

TEST(GlobalSpeechWakeListenerTest, FollowsTheApplicationStateAndStopsAtQuit)
{
    ListenerRig rig;
    rig.listener->setWakeEnabled(true);
    rig.settle();
    ASSERT_TRUE(rig.listening);
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);

    // Suspended comes twice so that hidden and inactive are each entered from a stopped state and
    // have to restart listening. Active follows inactive directly and must leave it running.
    struct Step {
        Qt::ApplicationState state;
        bool listening;
    } steps[] = {
        {Qt::ApplicationSuspended, false},
        {Qt::ApplicationHidden, true},
        {Qt::ApplicationSuspended, false},
        {Qt::ApplicationInactive, true},
        {Qt::ApplicationActive, true},
    };
    for (const auto& step : steps) {
        // Emits the application's signal by name, so the listener takes its normal path without
        // any real change of window state.
        QMetaObject::invokeMethod(app, "applicationStateChanged", Q_ARG(Qt::ApplicationState, step.state));
        rig.settle();
        EXPECT_EQ(rig.listening, step.listening) << int(step.state);
    }

    // Quitting has no row in the table: it moves the lifecycle to detached, which isn't
    // foreground, and so stops speech input.
    QMetaObject::invokeMethod(app, "aboutToQuit");
    rig.settle();
    EXPECT_EQ(rig.listener->lifecycle(), AppLifecycle::detached);
    EXPECT_FALSE(rig.listening);
}

TEST(GlobalSpeechWakeListenerTest, AWakeDetectionIsHandledAndThenListeningResumes)
{
    ListenerRig rig;
    rig.listener->setWakeEnabled(true);
    rig.settle();
    ASSERT_TRUE(rig.detected);
    // `signedIn` is false, so the wake is counted and then fails for want of an owner. That
    // failure must not leave the microphone side stopped.
    rig.detected();
    rig.settle();
    EXPECT_EQ(rig.wakesHandled, 1);
    EXPECT_TRUE(rig.listening) << "the failed start stopped speech input and the pass listened again";
}

// Returns a null string when the card or its main button is hidden, so one comparison covers both
// visibility and text. isVisibleTo() ignores whether the listener itself is on screen, which lets
// it work in a window that was never shown.
QString mainLabel(const ListenerRig& rig)
{
    GlobalSpeechStatus* card = rig.listener->statusCard();
    return card->isVisibleTo(rig.listener.get()) && card->mainButton()->isVisibleTo(card) ? card->mainButton()->text()
                                                                                         : QString();
}

TEST(GlobalSpeechWakeListenerTest, TheCardStopsAndResumesTheAssistantAndIsAbsentWhileHidden)
{
    ListenerRig rig;
    // The geometry checks below need a real size and a shown widget; 1000 is the width the card is
    // expected to fill.
    rig.listener->resize(1000, 700);
    rig.listener->show();
    rig.settle();
    EXPECT_FALSE(rig.listener->statusCard()->isVisible()) << "nothing at all in phase hidden";
    rig.listener->setWakeEnabled(true);
    rig.settle();
    EXPECT_EQ(mainLabel(rig), QStringLiteral("停止语音助手"));
    const QRect card = rig.listener->statusCard()->geometry();
    EXPECT_EQ(card.top(), 0) << "a strip above the routed screen";
    EXPECT_EQ(card.width(), 1000);
    EXPECT_GT(rig.routed->geometry().top(), card.bottom()) << "which gives it room";
    rig.listener->statusCard()->grab().save(QStringLiteral("/tmp/global_voice_status_listening.png"));

    rig.listener->statusCard()->mainButton()->click();
    rig.settle();
    EXPECT_FALSE(rig.listening);
    EXPECT_EQ(rig.listener->sync().phase(), GlobalSpeechPhase::stopped);
    EXPECT_EQ(mainLabel(rig), QStringLiteral("恢复唤醒"));
    // An ordinary sync pass finds every condition for listening still met. The user's stop has to
    // outrank them, or the next change of any kind would switch the assistant back on.
    rig.listener->sync().requestSync();
    rig.settle();
    EXPECT_FALSE(rig.listening) << "no listening until the user resumes";

    rig.listener->statusCard()->mainButton()->click();
    rig.settle();
    EXPECT_TRUE(rig.listening);
    EXPECT_EQ(rig.listener->sync().phase(), GlobalSpeechPhase::listening);
}

TEST(GlobalSpeechWakeListenerTest, AMissingVoiceModelOffersTheSettingsAndThenStaysStopped)
{
    ListenerRig rig;
    // With an owner present the start gets past the first check and fails at the provider choice
    // instead, which is the case that offers the settings.
    rig.signedIn = true;
    rig.listener->resize(1000, 700);
    rig.listener->show();
    rig.listener->setWakeEnabled(true);
    rig.settle();
    rig.detected();
    rig.settle();
    EXPECT_EQ(rig.listener->sync().phase(), GlobalSpeechPhase::error);
    EXPECT_EQ(rig.listener->sync().message(), QStringLiteral("请先在语音设置中选择已验证的组合链 LLM 模型。"));
    EXPECT_EQ(mainLabel(rig), QStringLiteral("打开设置"));
    // One publication, marked false because no answer had been generated when the start failed.
    EXPECT_EQ(rig.published, std::vector<bool>{false});
    rig.listener->statusCard()->grab().save(QStringLiteral("/tmp/global_voice_status_configuration.png"));

    // Opening the settings also leaves the error phase. It ends in stopped and not in listening,
    // since the same wake would fail again until a model is chosen.
    rig.listener->statusCard()->mainButton()->click();
    rig.settle();
    EXPECT_EQ(rig.settingsOpened, 1);
    EXPECT_FALSE(rig.listening);
    EXPECT_EQ(rig.listener->sync().phase(), GlobalSpeechPhase::stopped);
    EXPECT_EQ(mainLabel(rig), QStringLiteral("恢复唤醒"));
}

TEST(GlobalSpeechWakeListenerTest, StopPlaybackPressedTwiceSendsOneStopAndAFailureKeepsTheAnswer)
{
    ListenerRig rig;
    rig.listener->show();
    rig.settle();
    // Sets the phase by hand, so the card shows its speaking actions although nothing plays and no
    // conversation is bound.
    rig.listener->sync().showPhase(GlobalSpeechPhase::speaking, QStringLiteral("正在播报回答"));
    ASSERT_EQ(mainLabel(rig), QStringLiteral("停止播报"));
    EXPECT_TRUE(rig.listener->statusCard()->findChild<QPushButton*>(QStringLiteral("global_voice_secondary_action"))
                    ->isVisibleTo(rig.listener->statusCard()));
    // The gate holds the first stop open so that the second press falls into the time when it is
    // still running.
    rig.stopGate = std::make_shared<OneShot<Unit>>();
    rig.failStop = true;
    rig.listener->trigger(GlobalSpeechAction::stopPlayback);
    EXPECT_EQ(mainLabel(rig), QString()) << "no actions while one runs";
    // Calls trigger() directly, past the hidden button, so the protection against a double stop
    // has to be in the listener and not only in the card.
    rig.listener->trigger(GlobalSpeechAction::stopPlayback);
    EXPECT_EQ(rig.playbackStops, 1);
    // Only now does the fake go on and throw. The failure is reported as an answer that exists but
    // wasn't spoken, hence the true in `published`.
    rig.stopGate->complete(Unit{});
    rig.settle();
    EXPECT_EQ(rig.listener->sync().phase(), GlobalSpeechPhase::error);
    EXPECT_EQ(rig.listener->sync().message(), QStringLiteral("回答已生成，但本轮未能播报"));
    EXPECT_EQ(rig.published, std::vector<bool>{true});
    EXPECT_EQ(mainLabel(rig), QStringLiteral("恢复唤醒"));
}

} // namespace
} // namespace tolvane::test

namespace tolvane::test {
namespace {

// Feeds made-up turn states in pairs of previous and next, as an observer of the controller would,
// and checks which card phase follows from each.
TEST(GlobalSpeechWakeListenerTest, TheCardFollowsTheTurnAndAnEndedConversationResumesListening)
{
    ListenerRig rig;
    rig.listener->setWakeEnabled(true);
    rig.settle();
    VoiceTurnState idle;
    VoiceTurnState bound;
    // A default identity is enough here: having a conversation at all is what sets a bound state
    // apart from `idle`.
    bound.conversation = VoiceConversationIdentity{};
    struct Case {
        VoiceTurnPhase turn;
        GlobalSpeechPhase card;
    } cases[] = {
        {VoiceTurnPhase::waitingInput, GlobalSpeechPhase::transcribing},
        {VoiceTurnPhase::transcribing, GlobalSpeechPhase::transcribing},
        {VoiceTurnPhase::submitting, GlobalSpeechPhase::executing},
        {VoiceTurnPhase::executing, GlobalSpeechPhase::executing},
        {VoiceTurnPhase::waitingOutput, GlobalSpeechPhase::speaking},
        {VoiceTurnPhase::speaking, GlobalSpeechPhase::speaking},
        {VoiceTurnPhase::interrupting, GlobalSpeechPhase::transcribing},
        {VoiceTurnPhase::closing, GlobalSpeechPhase::restoring},
    };
    VoiceTurnState previous = idle;
    for (const Case& c : cases) {
        VoiceTurnState next = bound;
        next.phase = c.turn;
        rig.listener->turnChanged(previous, next);
        EXPECT_EQ(rig.listener->sync().phase(), c.card) << int(c.turn);
        // Each step starts from the state before it, so the rows form one continuous conversation
        // and not eight separate ones.
        previous = next;
    }

    // An answer produced but not spoken is published as such, once.
    VoiceTurnState unspoken = bound;
    unspoken.error = std::make_exception_ptr(SpeechOutputFailure(SpeechOutputFailureKind::failed));
    rig.listener->turnChanged(previous, unspoken);
    EXPECT_EQ(rig.listener->sync().phase(), GlobalSpeechPhase::error);
    // Previous and next carry the same error, so nothing is new and `published` must stay at one
    // entry.
    rig.listener->turnChanged(unspoken, unspoken);
    EXPECT_EQ(rig.published, std::vector<bool>{true});

    // The conversation is over: speech input stops and wake-word listening resumes.
    rig.listening = false;
    // Going from a state with a conversation to one without is what tells the listener that the
    // conversation is over.
    rig.listener->turnChanged(unspoken, idle);
    rig.settle();
    EXPECT_TRUE(rig.listening);
}

// Covers which outside changes end a bound conversation and with what text. From the rows,
// routingScopeChanged() takes whether the scope differs, and activationChanged() takes whether the
// profile changed, then whether the assistant is enabled.
TEST(GlobalSpeechWakeListenerTest, ASwitchedScopeOrAnAssistantTurnedOffEndsTheConversationWithItsReason)
{
    struct Case {
        const char* name;
        std::function<void(GlobalSpeechWakeListener&)> change;
        std::optional<QString> reason;   // none: the conversation goes on
    } cases[] = {
        {"another routing scope", [](GlobalSpeechWakeListener& l) { l.routingScopeChanged(true); },
            QStringLiteral("当前账户或 Space 范围已切换")},
        {"the same routing scope again", [](GlobalSpeechWakeListener& l) { l.routingScopeChanged(false); }, std::nullopt},
        {"the assistant turned off", [](GlobalSpeechWakeListener& l) { l.activationChanged(false, false); },
            QStringLiteral("语音助手已关闭或当前账户已切换")},
        {"another profile", [](GlobalSpeechWakeListener& l) { l.activationChanged(true, true); },
            QStringLiteral("语音助手已关闭或当前账户已切换")},
        {"a new revision of the same settings", [](GlobalSpeechWakeListener& l) { l.activationChanged(false, true); },
            std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListenerRig rig;
        rig.listener->setWakeEnabled(true);
        rig.settle();
        // Set only after listening has settled, so the rig begins as an idle assistant and then
        // acts as if a conversation had been bound.
        rig.bound = true;
        c.change(*rig.listener);
        rig.settle();
        if (c.reason) {
            // Comparing the whole list also proves that the conversation was ended once, although
            // the change and the pass after it could both notice the reason.
            EXPECT_EQ(rig.endedWith, std::vector<QString>{*c.reason});
            EXPECT_FALSE(rig.bound);
        } else {
            EXPECT_TRUE(rig.endedWith.empty());
            EXPECT_TRUE(rig.bound) << "a pass leaves a bound conversation alone";
        }
    }
}

} // namespace
} // namespace tolvane::test
