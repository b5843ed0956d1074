// The gate's phase table and the two controllers behind its buttons.

#include "features/onboarding/state/storage_connection_retry_controller.h"
#include "features/onboarding/state/storage_recovery_controller.h"
#include "features/onboarding/presentation/gate/storage_setup_gate_screen.h"

#include "core/grpc/pending_value.h"
#include "core/utils/app_errors.h"

#include "tests/features/storage_setup/scripted_storage_operations.h"
#include "testing/coro/wait_for_task.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::ScriptedStorageOperations;
using Kind = StorageGateScreen::Kind;
using Status = AsyncValue<StorageSetupStatus>;
using Onboarding = AsyncValue<OnboardingProgress>;

Status data(StorageSetupStatus status)
{
    return Status::data(std::move(status));
}

TEST(StorageGateScreenTest, FollowsThePhaseTable)
{
    StartupProgress progress;
    progress.operationId = QStringLiteral("op");
    progress.sequence = 2;
    StorageSetupStatus startingWithProgress = ScriptedStorageOperations::starting();
    startingWithProgress.startupProgress = progress;
    // One error serves both as a failed storage read and as unreadable onboarding progress, which
    // lead to different screens.
    const auto failure = std::make_exception_ptr(FormatError(QStringLiteral("invalid storage setup state")));
    // A finished retry that was answered with starting: not running, a status to show, no failure.
    StorageRecoveryActionState retriedToStarting{false, ScriptedStorageOperations::starting(), std::nullopt};
    // The number is the completed onboarding version. 1 and the later 2 both open the content,
    // while 0 means never completed.
    const Onboarding done = Onboarding::data({1});
    const Onboarding laterVersion = Onboarding::data({2});
    const Onboarding never = Onboarding::data({0});

    // Rows leave out trailing fields they do not need, so a row without them expects no advice,
    // the welcome step and no failure.
    struct Case {
        const char* name;
        StorageGateInputs inputs;
        Kind kind;
        bool advised = false;
        OnboardingStep step = OnboardingStep::welcome;
        bool failed = false;
    };
    // The inputs of a row are the node agent update flag, the storage status, the retry state and
    // the onboarding progress. The update flag wins even over ready storage with onboarding done.
    // A re-read keeps the screen only for starting; after an error or ready it shows loading. A
    // status held from a retry replaces the older recovery status. First set-up begins at welcome,
    // while ready storage without onboarding begins at localIntelligence.
    const Case cases[] = {
        {"node agent update wins", {true, data(ScriptedStorageOperations::ready()), {}, done}, Kind::nodeUpdate},
        {"first read", {false, Status::loading(), {}, done}, Kind::loading},
        {"read failed", {false, Status::error(failure), {}, done}, Kind::runtimeRepair},
        {"offline", {false, data(StorageSetupStatus::offline()), {}, done}, Kind::runtimeRepair},
        {"first set-up", {false, data(ScriptedStorageOperations::firstSetup()), {}, never}, Kind::onboarding, true,
         OnboardingStep::welcome},
        {"starting", {false, data(startingWithProgress), {}, never}, Kind::runtimeStarting},
        {"starting re-read keeps the screen", {false, data(startingWithProgress).toLoading(), {}, never},
         Kind::runtimeStarting},
        {"runtime error", {false, data(ScriptedStorageOperations::runtimeError()), {}, never}, Kind::runtimeStarting,
         false, OnboardingStep::welcome, true},
        {"runtime error re-read shows loading",
         {false, data(ScriptedStorageOperations::runtimeError()).toLoading(), {}, never}, Kind::loading},
        {"recovery required", {false, data(ScriptedStorageOperations::recoveryRequired()), {}, never},
         Kind::recoveryRequired},
        {"retry answered starting replaces recovery",
         {false, data(ScriptedStorageOperations::recoveryRequired()).toLoading(), retriedToStarting, never},
         Kind::runtimeStarting},
        {"ready, onboarding loading", {false, data(ScriptedStorageOperations::ready()), {}, Onboarding::loading()},
         Kind::loading},
        {"ready, onboarding unreadable",
         {false, data(ScriptedStorageOperations::ready()), {}, Onboarding::error(failure)}, Kind::onboarding, false,
         OnboardingStep::localIntelligence},
        {"ready, onboarding never completed", {false, data(ScriptedStorageOperations::ready()), {}, never},
         Kind::onboarding, true, OnboardingStep::localIntelligence},
        {"ready and completed", {false, data(ScriptedStorageOperations::ready()), {}, done}, Kind::content, true},
        {"ready, later version", {false, data(ScriptedStorageOperations::ready()), {}, laterVersion}, Kind::content,
         true},
        {"ready re-read shows loading", {false, data(ScriptedStorageOperations::ready()).toLoading(), {}, done},
         Kind::loading},
    };
    for (const Case& c : cases) {
        // Calls the decision directly with plain inputs, so no widget or provider is involved.
        const StorageGateScreen screen = decideStorageGateScreen(c.inputs);
        EXPECT_EQ(screen.kind, c.kind) << c.name;
        EXPECT_EQ(screen.advised, c.advised) << c.name;
        // The step is compared only for onboarding rows and the failed flag only for starting
        // rows; elsewhere the table holds just their defaults.
        if (c.kind == Kind::onboarding) {
            EXPECT_EQ(screen.step, c.step) << c.name;
        }
        if (c.kind == Kind::runtimeStarting) {
            EXPECT_EQ(screen.failed, c.failed) << c.name;
        }
    }
    // The progress from the status must arrive on the screen unchanged.
    EXPECT_EQ(decideStorageGateScreen({false, data(startingWithProgress), {}, never}).progress, progress);
}

// A retry operation whose answers the test releases.
struct HeldRetry {
    // The returned function keeps a pointer to this object, so a HeldRetry has to outlive the
    // controller that uses it; the tests declare it first. All access to the members happens
    // before the wait, and after it the coroutine uses only its own locals.
    StorageRecoveryRetry operation()
    {
        return [this]() -> QCoro::Task<StorageSetupStatus> {
            ++calls;
            // Shared by the waiting coroutine and the test. The test sets a status to answer, or
            // an empty optional to make the retry throw.
            auto pending = std::make_shared<PendingValue<std::optional<StorageSetupStatus>>>();
            answers.push_back(pending);
            std::optional<StorageSetupStatus> answer =
                co_await PendingValue<std::optional<StorageSetupStatus>>::Awaiter(pending);
            if (!answer) {
                throw FormatError(QStringLiteral("invalid storage recovery retry state"));
            }
            co_return *answer;
        };
    }
    int calls = 0;
    std::vector<std::shared_ptr<PendingValue<std::optional<StorageSetupStatus>>>> answers;
};

TEST(StorageRecoveryControllerTest, RetriesOnceAndKeepsTheAnswerUntilAFreshStatus)
{
    HeldRetry held;
    int reloads = 0;
    StorageRecoveryController controller(held.operation(), [&] { ++reloads; });
    // Runs up to the wait for an answer, so the call is counted and the state is retrying as soon
    // as this returns.
    auto first = controller.retry();
    auto second = controller.retry();  // a second press while one runs is ignored
    EXPECT_EQ(held.calls, 1);
    EXPECT_TRUE(controller.state().isRetrying);
    // No events are pumped after this, so the checks below rely on set() resuming the retry before
    // it returns. The request worked, but storage still needs recovery: that counts as
    // stillUnavailable, the status is kept and one reload is asked for.
    held.answers[0]->set(ScriptedStorageOperations::recoveryRequired());
    EXPECT_FALSE(controller.state().isRetrying);
    EXPECT_EQ(controller.state().failure, StorageRecoveryActionFailure::stillUnavailable);
    ASSERT_TRUE(controller.state().authoritativeStatus);
    EXPECT_EQ(reloads, 1);

    // The next fresh recovery-required status keeps the text; another phase resets.
    controller.acceptAuthoritativeStatus(ScriptedStorageOperations::recoveryRequired());
    EXPECT_EQ(controller.state().failure, StorageRecoveryActionFailure::stillUnavailable);
    // The fresh status takes over from the one held since the retry, so the held one is cleared
    // even though the failure text remains.
    EXPECT_FALSE(controller.state().authoritativeStatus);
    controller.acceptAuthoritativeStatus(ScriptedStorageOperations::starting());
    EXPECT_EQ(controller.state(), StorageRecoveryActionState{});

    auto failing = controller.retry();
    // Index 1 is the second retry that really ran, because the ignored press never reached the
    // operation. The empty answer makes it throw, which leaves no status and asks for no further
    // reload, so the count stays at 1.
    held.answers[1]->set(std::nullopt);
    EXPECT_EQ(controller.state().failure, StorageRecoveryActionFailure::requestFailed);
    EXPECT_FALSE(controller.state().authoritativeStatus);
    EXPECT_EQ(reloads, 1);
}

TEST(StorageRecoveryControllerTest, ALateAnswerAfterDisposalChangesNothing)
{
    HeldRetry held;
    int reloads = 0;
    StorageRecoveryController controller(held.operation(), [&] { ++reloads; });
    auto retrying = controller.retry();
    // Disposed while the answer is still outstanding. The state stays frozen as it was, so
    // isRetrying remains true even after the answer arrives, and nothing is reloaded.
    controller.dispose();
    held.answers[0]->set(ScriptedStorageOperations::starting());
    EXPECT_TRUE(controller.state().isRetrying);
    EXPECT_FALSE(controller.state().authoritativeStatus);
    EXPECT_EQ(reloads, 0);
}

TEST(StorageConnectionRetryControllerTest, ReloadsOnlyAfterASuccessfulReconnect)
{
    // A failed reconnect must not reload, but the state has to return to false in both cases so
    // that the button can be used again.
    for (const bool connected : {false, true}) {
        int reloads = 0;
        StorageConnectionRetryController controller(
            [connected]() -> QCoro::Task<bool> { co_return connected; }, [&] { ++reloads; });
        // Waits for the retry to finish, so the count and the state are read after the reload
        // callback has had its turn.
        testing::waitForTask(controller.retry());
        EXPECT_EQ(reloads, connected ? 1 : 0);
        EXPECT_FALSE(controller.state());
    }
}

}  // namespace
}  // namespace tolvane
