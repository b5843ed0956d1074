#include "features/auth/state/auth_status_loader.h"

#include "core/state/provider_container.h"
#include "features/auth/data/auth_service_provider.h"
#include "testing/fake_auth/scripted_auth_service.h"
#include "testing/fake_node_agent/pump_until.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

class AuthStatusLoaderTest : public ::testing::Test {
protected:
    bool settled() { return !scope.read(authStatusProvider).state().isLoading(); }

    std::shared_ptr<test::ScriptedAuthService> service = std::make_shared<test::ScriptedAuthService>();
    ProviderContainer scope{{authServiceProvider.overrideWithValue(service), authStatusProviderOverride()}};
};

TEST_F(AuthStatusLoaderTest, AsksTheNodeAgentOnlyOnceStorageIsReady)
{
    service->status.isLoggedIn = true;
    StorageSetupReadyNotifier& storage = scope.read(storageSetupReadyProvider);
    storage.set(false);
    ASSERT_TRUE(test::pumpUntil([&] { return settled(); }));
    EXPECT_EQ(service->statusCalls, 0);
    EXPECT_FALSE(scope.read(isLoggedInProvider));

    storage.set(true);
    ASSERT_TRUE(test::pumpUntil([&] { return scope.read(isLoggedInProvider); }));
    EXPECT_EQ(service->statusCalls, 1);
    storage.set(true);  // the same readiness again: nothing new to ask
    ASSERT_TRUE(test::pumpUntil([&] { return settled(); }));
    EXPECT_EQ(service->statusCalls, 1);
}

TEST_F(AuthStatusLoaderTest, TheSignedInFlagOutlivesAReloadAndItsFailure)
{
    service->status.isLoggedIn = true;
    ASSERT_TRUE(test::pumpUntil([&] { return scope.read(isLoggedInProvider); }));

    service->statusFailure = QStringLiteral("unavailable");
    scope.read(authStatusProvider).reload();
    ASSERT_TRUE(test::pumpUntil([&] { return scope.read(authStatusProvider).state().hasError(); }));
    EXPECT_TRUE(scope.read(isLoggedInProvider));

    service->statusFailure.reset();
    service->status = AuthStatus{};
    scope.read(authStatusProvider).reload();
    ASSERT_TRUE(test::pumpUntil([&] { return !scope.read(isLoggedInProvider); }));
}

}  // namespace
}  // namespace tolvane
