// The onboarding progress: the two preference keys and their write order, and the controller's
// queue that keeps writes in call order and absorbs failures.

#include "features/onboarding/data/onboarding_preferences.h"
#include "features/onboarding/state/onboarding_controller.h"

#include "core/grpc/pending_value.h"
#include "core/persistence/memory_preference_store.h"
#include "core/utils/app_errors.h"

#include "testing/coro/wait_for_task.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using testing::waitForTask;

// Records every write; refuses the keys it is told to.
class RecordingStore : public PreferenceStore {
public:
    bool remove(const QString& key) override { return memory.remove(key); }

    QStringList writes;
    QSet<QString> refused;
    MemoryPreferenceStore memory;

protected:
    // Every value is held as text in the memory store and handed back as text, whatever type the
    // caller wrote; the typed getters have to parse it.
    std::optional<QVariant> read(const QString& key) const override
    {
        const std::optional<QString> text = memory.getString(key);
        return text ? std::optional<QVariant>(*text) : std::nullopt;
    }
    bool write(const QString& key, const QVariant& storedForm) override
    {
        // Recorded before the refusal is looked at, so writes lists attempts, including refused
        // ones. The && then keeps a refused value from reaching the memory store.
        writes << key + QLatin1Char('=') + storedForm.toString();
        return !refused.contains(key) && memory.setString(key, storedForm.toString());
    }
};

TEST(OnboardingPreferencesTest, CompleteWritesTheStepBeforeTheVersion)
{
    RecordingStore store;
    SharedPreferencesOnboardingPreferences preferences([&store]() -> PreferenceStore& { return store; });
    // An empty store reads as version 0, and loading writes nothing: the list below begins with
    // the write from saveStep.
    EXPECT_EQ(waitForTask(preferences.load()).completedVersion, 0);
    EXPECT_EQ(waitForTask(preferences.saveStep(OnboardingStep::storageSetup)).completedVersion, 0);
    EXPECT_EQ(waitForTask(preferences.complete()).completedVersion, 1);
    // complete() stores step 3 itself before version 1. If it stopped between the two, the version
    // would still be 0 and the onboarding would count as open.
    EXPECT_EQ(store.writes, (QStringList{QStringLiteral("onboarding.current_step.v1=2"),
                                         QStringLiteral("onboarding.current_step.v1=3"),
                                         QStringLiteral("onboarding.completed_version=1")}));
}

TEST(OnboardingPreferencesTest, ARefusedVersionWriteLeavesOnboardingOpen)
{
    RecordingStore store;
    // Only the version is refused, so the step write before it goes through and complete() fails
    // halfway.
    store.refused.insert(OnboardingKeys::completedVersion);
    SharedPreferencesOnboardingPreferences preferences([&store]() -> PreferenceStore& { return store; });
    try {
        waitForTask(preferences.complete());
        ADD_FAILURE() << "a refused write succeeded";
    } catch (const StateError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("首次引导进度写入本地偏好失败"));
    }
    // The step already written is not rolled back; the unfinished state shows only in the version,
    // which still loads as 0.
    EXPECT_EQ(store.memory.getInt(OnboardingKeys::currentStep), 3);
    EXPECT_EQ(waitForTask(preferences.load()).completedVersion, 0);
}

TEST(OnboardingPreferencesTest, ReadsLaterVersionsAndRefusesNonIntegers)
{
    MemoryPreferenceStore store;
    SharedPreferencesOnboardingPreferences preferences([&store]() -> PreferenceStore& { return store; });
    // Version 2 is above the 1 that complete() writes, and it still counts as completed.
    store.setInt(OnboardingKeys::completedVersion, 2);
    EXPECT_TRUE(waitForTask(preferences.load()).isCompleted());
    store.setString(OnboardingKeys::completedVersion, QStringLiteral("yes"));
    // Text that is no integer raises an error instead of passing for version 0, which would look
    // like a fresh start.
    EXPECT_THROW(waitForTask(preferences.load()), FormatError);
}

// Preferences whose writes finish when the test says so, or fail.
class HeldPreferences : public OnboardingPreferences {
public:
    // One write that has begun: what was asked for, and the pending value through which the test
    // finishes it with true or fails it with false.
    struct Write {
        QString what;
        std::shared_ptr<PendingValue<bool>> done = std::make_shared<PendingValue<bool>>();
    };

    QCoro::Task<OnboardingProgress> load() override { co_return OnboardingProgress{0}; }
    QCoro::Task<OnboardingProgress> saveStep(OnboardingStep step) override
    {
        return hold(QStringLiteral("step %1").arg(onboardingStepNumber(step)), 0);
    }
    QCoro::Task<OnboardingProgress> complete() override { return hold(QStringLiteral("complete"), 1); }

    std::vector<Write> started;

private:
    // A QCoro task runs at once up to its first suspension, so the entry is in started as soon as
    // the call is made. The size of started therefore tells how many writes the controller has let
    // begin.
    QCoro::Task<OnboardingProgress> hold(QString what, qint64 version)
    {
        started.push_back({what});
        // The shared pointer is copied out before the wait, because a later push_back may
        // reallocate the vector and leave a reference to its element dangling.
        auto done = started.back().done;
        const bool succeeded = co_await PendingValue<bool>::Awaiter(done);
        if (!succeeded) {
            throw StateError(QStringLiteral("首次引导进度写入本地偏好失败"));
        }
        co_return OnboardingProgress{version};
    }
};

TEST(OnboardingControllerTest, WritesRunOneAtATimeInCallOrderAndFailuresDoNotBlock)
{
    auto preferences = std::make_shared<HeldPreferences>();
    OnboardingController controller(preferences);
    // This load() finishes without suspending, so the value is there as soon as the controller is
    // built.
    ASSERT_EQ(controller.state().value().completedVersion, 0);

    auto step = controller.saveStep(OnboardingStep::localIntelligence);
    // Two completions are queued behind the step write, the first to fail and the second to
    // succeed, so one run covers both the order and the recovery.
    auto failing = controller.complete();
    auto completing = controller.complete();
    ASSERT_EQ(preferences->started.size(), 1u);  // the completion waits for the step write
    EXPECT_EQ(preferences->started[0].what, QStringLiteral("step 3"));

    // Setting the value resumes the waiting write directly, and the next one starts before set()
    // returns; no event loop is needed.
    preferences->started[0].done->set(true);
    ASSERT_EQ(preferences->started.size(), 2u);
    EXPECT_EQ(preferences->started[1].what, QStringLiteral("complete"));
    EXPECT_EQ(controller.state().value().completedVersion, 0);

    preferences->started[1].done->set(false);  // logged, value kept, the queue goes on
    EXPECT_EQ(controller.state().value().completedVersion, 0);
    ASSERT_EQ(preferences->started.size(), 3u);
    preferences->started[2].done->set(true);
    EXPECT_EQ(controller.state().value().completedVersion, 1);
    // The task whose write failed also ends without an exception: the controller absorbs the
    // StateError, so callers learn of the failure only from the unchanged version.
    EXPECT_NO_THROW(waitForTask(std::move(failing)));
    EXPECT_NO_THROW(waitForTask(std::move(completing)));
}

}  // namespace
}  // namespace tolvane
