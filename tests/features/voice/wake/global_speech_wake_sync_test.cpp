/*
 * Checks when GlobalSpeechWakeSync starts wake-word listening, stops it or leaves it alone, and
 * how it retries and merges requests. The rig builds the sync over a World of conditions and
 * requests the first pass at once; a pass is asynchronous, so tests call settle() before reading
 * the counters or the phase. Most conditions are read from `world` during a pass, so changing one
 * takes effect with the next requestSync() or retry.
 */
#include "features/voice/presentation/wake/global_speech_wake_sync.h"

#include "core/async/one_shot.h"
#include "core/utils/app_errors.h"

#include "testing/fake_clock/fake_clock.h"
#include "testing/fake_node_agent/pump_until.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

// The defaults let listening start, so a table row names just the field it changes. It must stay
// an aggregate for those designated initializers to compile.
struct World {
    bool consent = true;
    bool viewEnabled = true;
    bool scope = true;
    bool assistant = true;
    bool foreground = true;
    bool stoppedByUser = false;
    bool wake = true;
    bool handlingWake = false;
    bool bound = false;
    bool idle = true;
};

struct SyncRig {
    explicit SyncRig(World w) : world(w)
    {
        GlobalSpeechWakeSyncDependencies deps;
        deps.voiceConsentAccepted = [this]() -> QCoro::Task<bool> {
            // Counted before the gate, so a pass still waiting for its answer is included. That
            // lets the last test use this as its count of passes.
            ++consentAsks;
            if (consentGate) {
                co_await consentGate->wait();
            }
            co_return world.consent;
        };
        deps.viewEnabled = [this] { return world.viewEnabled; };
        deps.hasRoutingScope = [this] { return world.scope; };
        deps.assistantEnabled = [this] { return world.assistant; };
        deps.wakeEnabled = [this] { return world.wake; };
        deps.conversationBound = [this] { return world.bound; };
        deps.handlingWake = [this] { return world.handlingWake; };
        deps.loadSettings = [] {};
        deps.initializeSpeech = []() -> QCoro::Task<void> { co_return; };
        // A start does not clear this flag, so a later pass over the same world calls
        // startWakeWordListening again. The retry test relies on that to make an already listening
        // sync fail.
        deps.speechIdle = [this] { return world.idle; };
        deps.startWakeWordListening = [this](std::function<void()>) -> QCoro::Task<void> {
            ++starts;
            if (failStarts) {
                throw StateError(QStringLiteral("no wake-word model"));
            }
            co_return;
        };
        deps.onWakeDetected = [] {};
        deps.endConversation = [this] { ++ends; };
        deps.stopSpeech = [this]() -> QCoro::Task<void> {
            ++stops;
            co_return;
        };
        deps.publishError = [this](std::exception_ptr) { ++published; };
        sync = std::make_unique<GlobalSpeechWakeSync>(std::move(deps));
        // These two are handed over once, here. Changing them in `world` later has no effect,
        // unlike the fields the lambdas read.
        sync->setForeground(world.foreground);
        sync->setStoppedByUser(world.stoppedByUser);
        sync->requestSync();
    }

    // Waits twice because handling the events in between may begin another pass, for example from
    // work posted by the first.
    void settle()
    {
        EXPECT_TRUE(pumpUntil([&] { return !sync->syncing(); }));
        QCoreApplication::processEvents();
        EXPECT_TRUE(pumpUntil([&] { return !sync->syncing(); }));
    }

    World world;
    std::shared_ptr<OneShot<Unit>> consentGate;
    bool failStarts = false;
    int consentAsks = 0, starts = 0, stops = 0, ends = 0, published = 0;
    std::unique_ptr<GlobalSpeechWakeSync> sync;
};

TEST(GlobalSpeechWakeSyncTest, ListensOnlyWhileEveryConditionHolds)
{
    using P = GlobalSpeechPhase;
    // Rows differ from the first in one field each, so a wrong result points to that condition.
    // They fall into passes that start, passes that end and stop, and passes that touch nothing.
    // Busy speech input touches nothing yet still shows listening.
    struct Case {
        const char* name;
        World world;
        bool starts;
        bool stops;
        P phase;
    } cases[] = {
        {"all hold", {}, true, false, P::listening},
        {"speech input busy", {.idle = false}, false, false, P::listening},
        {"no consent", {.consent = false}, false, true, P::hidden},
        {"not signed in", {.viewEnabled = false}, false, true, P::hidden},
        {"no routing scope", {.scope = false}, false, true, P::hidden},
        {"assistant off", {.assistant = false}, false, true, P::hidden},
        {"in the background", {.foreground = false}, false, true, P::hidden},
        {"stopped by the user", {.stoppedByUser = true}, false, true, P::stopped},
        {"wake-up off: nothing touched", {.wake = false}, false, false, P::hidden},
        {"a wake being handled", {.handlingWake = true}, false, false, P::hidden},
        {"a conversation bound", {.bound = true}, false, false, P::hidden},
    };
    for (const auto& c : cases) {
        SyncRig rig(c.world);
        rig.settle();
        // Compares whether a call happened, not how often, so the table does not depend on the
        // number of passes that construction causes.
        EXPECT_EQ(rig.starts > 0, c.starts) << c.name;
        EXPECT_EQ(rig.stops > 0, c.stops) << c.name;
        EXPECT_EQ(rig.ends > 0, c.stops) << c.name << ": ending goes with stopping";
        EXPECT_EQ(rig.sync->phase(), c.phase) << c.name;
    }
}

TEST(GlobalSpeechWakeSyncTest, AFailedPassIsTriedAgainAfterTenSecondsWhileTheAssistantIsOn)
{
    ScopedFakeClock clock;
    SyncRig rig({});
    rig.settle();
    rig.failStarts = true;
    rig.world.idle = true;
    rig.sync->requestSync();
    rig.settle();
    // Includes the healthy start from construction as well as the failed one, so only the
    // difference from here on is meaningful.
    const int first = rig.starts;
    EXPECT_GT(rig.published, 0);
    EXPECT_TRUE(rig.sync->retryPending());
    clock.advance(GlobalSpeechWakeSync::kRetryMs - 1);
    rig.settle();
    EXPECT_EQ(rig.starts, first);
    // Cleared before the last millisecond passes, so the retry itself succeeds and leaves no
    // further one pending.
    rig.failStarts = false;
    clock.advance(1);
    rig.settle();
    EXPECT_EQ(rig.starts, first + 1);
    EXPECT_FALSE(rig.sync->retryPending());
    EXPECT_EQ(rig.sync->phase(), GlobalSpeechPhase::listening);

    // With the assistant switched off meanwhile, a failure arms no retry.
    rig.failStarts = true;
    rig.sync->requestSync();
    rig.settle();
    EXPECT_TRUE(rig.sync->retryPending());
    // Starts would still fail, but with the assistant off a pass stops speech without reaching the
    // start, as the table above shows. What disappears here is the retry armed by the pass before.
    rig.world.assistant = false;
    rig.sync->requestSync();
    rig.settle();
    EXPECT_FALSE(rig.sync->retryPending()) << "a new pass cancels the pending retry";
}

TEST(GlobalSpeechWakeSyncTest, RequestsDuringAPassRunItOnceMore)
{
    SyncRig rig({});
    rig.settle();
    const int before = rig.consentAsks;
    rig.consentGate = std::make_shared<OneShot<Unit>>();
    rig.sync->requestSync();
    // No event loop turn lies between the request and these checks, so the pass must begin inside
    // requestSync() and already be held at the consent gate.
    ASSERT_TRUE(rig.sync->syncing());
    rig.sync->requestSync();
    rig.sync->requestSync();
    EXPECT_EQ(rig.consentAsks, before + 1);
    // Emptying the member lets the repeated pass through without waiting, while the local pointer
    // keeps the gate alive for the pass suspended on it.
    auto gate = std::exchange(rig.consentGate, nullptr);
    gate->complete(Unit{});
    rig.settle();
    // Three requests give two passes: the held one, and a single repeat for the two requests that
    // arrived during it.
    EXPECT_EQ(rig.consentAsks, before + 2);
}

} // namespace
} // namespace tolvane::test
