// Registration, sign-in, the signed-in status and sign-out through the real service, state holders
// and a fake node agent over gRPC.

#include "core/router/route_sources.h"
#include "core/identity/scope/profile_identity_scope.h"
#include "core/state/provider_container.h"
#include "features/auth/data/auth_grpc_service.h"
#include "features/auth/data/auth_service_provider.h"
#include "features/auth/state/auth_notifier.h"
#include "features/auth/state/auth_status_loader.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_auth/fake_auth_agent.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using testing::waitForTask;

// One account goes through the whole course, and the steps build on each other: signing in needs
// the account registered here, and signing out needs the identity that signing in brought up.
TEST(AuthEndToEnd, RegisterSignInAndSignOut)
{
    test::FakeAuthAgent agent;
    auto service = std::make_shared<AuthGrpcService>(agent.channels);
    // Both overrides are given when the container is built, so the first read already reaches the
    // fake agent through this service.
    ProviderContainer scope{{authServiceProvider.overrideWithValue(service), authStatusProviderOverride()}};
    AuthNotifier& auth = scope.read(authNotifierProvider);
    // The status loads in the background. Waiting for a value makes the next check mean "known to
    // be signed out" and not "not loaded yet".
    ASSERT_TRUE(test::pumpUntil([&] { return scope.read(authStatusProvider).state().hasValue(); }));
    EXPECT_FALSE(scope.read(isLoggedInProvider));

    const QString email = QStringLiteral("ada@tolvane.test");
    const QString digest = QString::fromStdString(test::sha256Hex("correct horse"));
    const AuthCaptcha captcha = waitForTask(auth.createAuthCaptcha(AuthCaptchaPurpose::registration));
    const RegisterResult registered = waitForTask(
        auth.registerAccount(QStringLiteral("42"), captcha.challengeId, QStringLiteral("Ada"), email, digest, {}));
    ASSERT_TRUE(registered.success) << registered.message.toStdString();

    // Only the email is right here: the captcha fields are empty and the digest belongs to another
    // password. The successful attempt below passes the captcha used for registration.
    EXPECT_FALSE(waitForTask(auth.login({}, {}, email, QString::fromStdString(test::sha256Hex("wrong")))));
    // The app's words for the refusal, the agent's under them.
    EXPECT_EQ(auth.state().error, QStringLiteral("登录信息未通过验证\n邮箱或密码错误"));

    ASSERT_TRUE(waitForTask(auth.login(QStringLiteral("42"), captcha.challengeId, email, digest)));
    EXPECT_EQ(auth.state().successMessage, QStringLiteral("登录成功"));
    // login() returning true is not the end of it: the identity scope is filled in afterwards, so
    // the event loop is pumped until it appears. The checks below rely on it being there.
    ASSERT_TRUE(test::pumpUntil([&] { return scope.read(profileIdentityScopeProvider).has_value(); }));
    EXPECT_TRUE(scope.read(isLoggedInProvider));
    EXPECT_EQ(scope.read(authStatusProvider).state().value().email, email);
    EXPECT_EQ(scope.read(profileIdentityScopeProvider)->profileGeneration, 1);

    ASSERT_TRUE(waitForTask(auth.logout()));
    // Signing out also reaches the derived state later than the call's own result, hence the
    // second wait.
    ASSERT_TRUE(test::pumpUntil([&] { return !scope.read(isLoggedInProvider); }));
    EXPECT_FALSE(scope.read(profileIdentityScopeProvider).has_value());
}

}  // namespace
}  // namespace tolvane
