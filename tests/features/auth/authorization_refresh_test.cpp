#include "features/auth/state/authorization_refresh.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "features/auth/data/auth_service_provider.h"
#include "features/auth/state/auth_status_loader.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_auth/scripted_auth_service.h"
#include "testing/fake_node_agent/pump_until.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using testing::waitForTask;

AuthStatus signedIn(const QString& profileId)
{
    AuthStatus status;
    status.isLoggedIn = true;
    status.activeProfileId = profileId;
    status.profileRuntimeState = ProfileRuntimeState::ready;
    status.profileGeneration = 1;
    return status;
}

class AuthorizationRefreshTest : public ::testing::Test {
protected:
    void signInAs(const QString& profileId)
    {
        service->status = signedIn(profileId);
        scope.read(authStatusProvider).reload();
        ASSERT_TRUE(test::pumpUntil([&] {
            const auto identity = scope.read(profileIdentityScopeProvider);
            return identity && identity->profileId == profileId;
        }));
    }
    std::optional<AppFeedbackEvent> feedback() { return scope.read(appFeedbackProvider).state(); }

    std::shared_ptr<test::ScriptedAuthService> service = std::make_shared<test::ScriptedAuthService>();
    ProviderContainer scope{{authServiceProvider.overrideWithValue(service), authStatusProviderOverride()}};
    QObject context;
};

TEST_F(AuthorizationRefreshTest, NothingWithoutAProfile)
{
    ASSERT_TRUE(test::pumpUntil([&] { return scope.read(authStatusProvider).state().hasValue(); }));
    EXPECT_EQ(waitForTask(scope.read(authorizationRefreshProvider).refresh()), std::nullopt);
    EXPECT_EQ(service->syncCalls, 0);
    EXPECT_EQ(scope.read(authorizationRefreshProvider).state(), AuthorizationRefreshPhase::idle);
}

TEST_F(AuthorizationRefreshTest, OneAtATimeAndReportedByOutcome)
{
    signInAs(QStringLiteral("p1"));
    const struct {
        SyncCertsResult result;
        AppFeedbackSeverity severity;
        const char* key;
        int statusReads;  // extra status reads the refresh caused
    } cases[] = {
        {{true, 2, {}, {}}, AppFeedbackSeverity::success, "auth.refresh_authorization.success", 1},
        {{true, 1, {QStringLiteral("s1")}, {}}, AppFeedbackSeverity::warning, "auth.refresh_authorization.partial", 1},
        {{false, 0, {}, QStringLiteral("no")}, AppFeedbackSeverity::error, "auth.refresh_authorization.failed", 0},
    };
    for (const auto& c : cases) {
        auto held = std::make_shared<PendingValue<SyncCertsResult>>();
        service->heldSync = held;
        const int syncs = service->syncCalls;
        auto first = refreshAuthorization(scope, &context);
        EXPECT_EQ(scope.read(authorizationRefreshProvider).state(), AuthorizationRefreshPhase::running);
        EXPECT_EQ(waitForTask(scope.read(authorizationRefreshProvider).refresh()), std::nullopt);
        EXPECT_EQ(service->syncCalls, syncs + 1);
        const int reads = service->statusCalls;
        held->set(c.result);
        waitForTask(std::move(first));
        ASSERT_TRUE(feedback().has_value());
        EXPECT_EQ(feedback()->severity, c.severity);
        EXPECT_EQ(feedback()->message, tolvane::tr(QString::fromLatin1(c.key)));
        ASSERT_TRUE(test::pumpUntil([&] { return !scope.read(authStatusProvider).state().isLoading(); }));
        EXPECT_EQ(service->statusCalls - reads, c.statusReads);
        EXPECT_EQ(scope.read(authorizationRefreshProvider).state(), AuthorizationRefreshPhase::idle);
    }
}

TEST_F(AuthorizationRefreshTest, AResultForAnotherProfileIsDropped)
{
    signInAs(QStringLiteral("p1"));
    auto held = std::make_shared<PendingValue<SyncCertsResult>>();
    service->heldSync = held;
    auto refreshing = refreshAuthorization(scope, &context);
    signInAs(QStringLiteral("p2"));
    EXPECT_EQ(scope.read(authorizationRefreshProvider).state(), AuthorizationRefreshPhase::idle);  // rebuilt
    const int reads = service->statusCalls;
    held->set(SyncCertsResult{true, 1, {}, {}});
    waitForTask(std::move(refreshing));
    EXPECT_FALSE(feedback().has_value());
    EXPECT_EQ(service->statusCalls, reads);
}

}  // namespace
}  // namespace tolvane
