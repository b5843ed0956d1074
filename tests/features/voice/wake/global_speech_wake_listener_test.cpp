#include "features/voice/presentation/wake/global_speech_wake_listener.h"

#include "testing/fake_node_agent/pump_until.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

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
    EXPECT_FALSE(inForeground(AppLifecycle::detached));
}

// The listener with speech input that is listening once started and idle once stopped.
struct Rig {
    Rig()
    {
        GlobalSpeechWakeListenerDependencies deps;
        auto& s = deps.sync;
        s.voiceConsentAccepted = []() -> QCoro::Task<bool> { co_return true; };
        s.hasRoutingScope = [] { return true; };
        s.assistantEnabled = [] { return true; };
        s.wakeEnabled = [] { return true; };
        s.conversationBound = [] { return false; };
        s.loadSettings = [] {};
        s.initializeSpeech = []() -> QCoro::Task<void> { co_return; };
        s.speechIdle = [this] { return !listening; };
        s.startWakeWordListening = [this](std::function<void()> onDetected) -> QCoro::Task<void> {
            listening = true;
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
        w.conversationBound = [] { return false; };
        w.currentOwner = [this] {
            ++wakesHandled;
            return std::optional<GlobalSpeechWakeOwner>();
        };
        w.chooseVoiceProvider = []() -> QCoro::Task<QString> { co_return QString(); };
        w.resolveProject = [](QString, QString) -> QCoro::Task<GlobalSpeechWakeProject> { co_return {}; };
        w.openProject = [](const GlobalSpeechWakeProject&) {};
        w.stopSpeech = s.stopSpeech;
        w.showTranscribing = [] {};
        w.startTranscription = [](const GlobalSpeechWakeProject&) -> QCoro::Task<void> { co_return; };
        w.confirmedSession = [] { return std::optional<GlobalSpeechWakeConversation>(); };
        w.bind = [](const GlobalSpeechWakeConversation&) {};
        w.publishError = [](std::exception_ptr) {};
        w.endConversation = [](std::exception_ptr) {};
        listener = std::make_unique<GlobalSpeechWakeListener>(new QLabel(QStringLiteral("routed")), std::move(deps));
    }

    void settle()
    {
        QCoreApplication::processEvents();
        EXPECT_TRUE(pumpUntil([&] { return !listener->sync().syncing() && !listener->wakeStart().handling(); }));
        QCoreApplication::processEvents();
        EXPECT_TRUE(pumpUntil([&] { return !listener->sync().syncing() && !listener->wakeStart().handling(); }));
    }

    bool listening = false;
    std::function<void()> detected;
    int wakesHandled = 0;
    std::unique_ptr<GlobalSpeechWakeListener> listener;
};

TEST(GlobalSpeechWakeListenerTest, StartsListeningOnceEnabledWithoutAnyOtherTrigger)
{
    Rig rig;
    rig.settle();
    EXPECT_FALSE(rig.listening) << "not signed in or storage not set up";
    EXPECT_EQ(rig.listener->objectName(), QStringLiteral("global_speech_wake_listener"));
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
    Rig rig;
    rig.listener->setWakeEnabled(true);
    rig.settle();
    ASSERT_TRUE(rig.listening);
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);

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
        QMetaObject::invokeMethod(app, "applicationStateChanged", Q_ARG(Qt::ApplicationState, step.state));
        rig.settle();
        EXPECT_EQ(rig.listening, step.listening) << int(step.state);
    }

    QMetaObject::invokeMethod(app, "aboutToQuit");
    rig.settle();
    EXPECT_EQ(rig.listener->lifecycle(), AppLifecycle::detached);
    EXPECT_FALSE(rig.listening);
}

TEST(GlobalSpeechWakeListenerTest, AWakeDetectionIsHandledAndThenListeningResumes)
{
    Rig rig;
    rig.listener->setWakeEnabled(true);
    rig.settle();
    ASSERT_TRUE(rig.detected);
    rig.detected();
    rig.settle();
    EXPECT_EQ(rig.wakesHandled, 1);
    EXPECT_TRUE(rig.listening) << "the failed start stopped speech input and the pass listened again";
}

} // namespace
} // namespace tolvane::test
