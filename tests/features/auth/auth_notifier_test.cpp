#include "features/auth/state/auth_notifier.h"

#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/router/route_sources.h"
#include "core/state/provider_container.h"
#include "features/auth/data/auth_service_provider.h"
#include "features/auth/state/auth_status_loader.h"
#include "features/auth/state/local_profiles_provider.h"
#include "features/auth/state/os_trust_status_map_provider.h"
#include "features/auth/state/os_trust_status_providers.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_auth/scripted_auth_service.h"
#include "testing/fake_node_agent/pump_until.h"

#include <gtest/gtest.h>

#include <functional>

namespace tolvane {
namespace {

using testing::waitForTask;

StartupProgress progressRecord(qint64 sequence, StartupState state = StartupState::running)
{
    StartupProgress progress;
    progress.operationId = QStringLiteral("op");
    progress.sequence = sequence;
    progress.state = state;
    return progress;
}

// A sign-in the test finishes by hand: it holds the callbacks and answers when told.
struct HeldSignIn {
    LoginCallbacks callbacks;
    std::shared_ptr<PendingValue<LoginResult>> answer;
    int calls = 0;
    bool cancelled = false;

    AuthLoginGateway gateway()
    {
        return [this](LoginCredentials, LoginCallbacks handed) -> QCoro::Task<LoginResult> {
            ++calls;
            callbacks = std::move(handed);
            answer = std::make_shared<PendingValue<LoginResult>>();
            auto pending = answer;
            callbacks.bindCancellation([this, pending] {
                cancelled = true;
                pending->set(LoginResult{false, QStringLiteral("cancelled"), {}});
            });
            co_return co_await PendingValue<LoginResult>::Awaiter(pending);
        };
    }
};

class AuthNotifierTest : public ::testing::Test {
protected:
    AuthNotifier& auth() { return scope.read(authNotifierProvider); }
    QCoro::Task<bool> signIn() { return auth().login(QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("e"), QStringLiteral("d")); }

    std::shared_ptr<test::ScriptedAuthService> service = std::make_shared<test::ScriptedAuthService>();
    HeldSignIn held;
    ProviderContainer scope{{authServiceProvider.overrideWithValue(service), authStatusProviderOverride(),
                             authLoginGatewayProvider.overrideWithValue(held.gateway())}};
};

TEST_F(AuthNotifierTest, OneSignInAtATimeAndItsProgress)
{
    auto first = signIn();
    EXPECT_TRUE(auth().state().isLoading);
    EXPECT_EQ(auth().state().loginProgress, StartupProgress{});
    EXPECT_FALSE(waitForTask(signIn()));  // refused while the first runs
    EXPECT_EQ(held.calls, 1);

    held.callbacks.onProgress(progressRecord(1));
    EXPECT_EQ(auth().state().loginProgress, progressRecord(1));
    auth().clearError();
    EXPECT_EQ(auth().state().loginProgress, progressRecord(1));  // kept while running

    service->status.isLoggedIn = true;
    held.callbacks.onProgress(progressRecord(2, StartupState::succeeded));
    held.answer->set(LoginResult{true, {}, {QStringLiteral("s1")}});
    EXPECT_TRUE(waitForTask(std::move(first)));
    EXPECT_FALSE(auth().state().isLoading);
    EXPECT_EQ(auth().state().error, std::nullopt);
    EXPECT_TRUE(auth().state().successMessage->startsWith(QStringLiteral("登录成功，但部分 Space 证书未刷新。")));
    EXPECT_EQ(auth().state().loginProgress, progressRecord(2, StartupState::succeeded));
    ASSERT_TRUE(test::pumpUntil([&] { return scope.read(isLoggedInProvider); }));  // the status was read again

    auth().clearError();
    EXPECT_EQ(auth().state().loginProgress, std::nullopt);
}

TEST_F(AuthNotifierTest, ACancelledSignInChangesNothingAfterwards)
{
    auto signingIn = signIn();
    held.callbacks.onProgress(progressRecord(1));
    auth().cancelLogin();
    EXPECT_TRUE(held.cancelled);
    EXPECT_EQ(auth().state(), AuthNotifierState{});
    held.callbacks.onProgress(progressRecord(2));  // late progress of the cancelled stream
    EXPECT_FALSE(waitForTask(std::move(signingIn)));
    EXPECT_EQ(auth().state(), AuthNotifierState{});
}

TEST_F(AuthNotifierTest, ActionsSetTheirTextsAndReloadWhatTheyChanged)
{
    ASSERT_TRUE(test::pumpUntil([&] { return scope.read(localProfilesProvider).state().hasValue(); }));
    const int listings = service->profileListings;

    service->deleteResult = {false, QStringLiteral("无法删除")};
    const SimpleResult removed = waitForTask(auth().deleteLocalProfile(QStringLiteral("p2")));
    EXPECT_FALSE(removed.success);
    EXPECT_EQ(auth().state().error, QStringLiteral("无法删除"));
    EXPECT_GT(service->profileListings, listings);  // reloaded even though it failed

    service->logoutAnswer = false;
    EXPECT_FALSE(waitForTask(auth().logout()));
    EXPECT_EQ(auth().state().error, QStringLiteral("退出失败，请重试"));

    service->logoutFailure = QStringLiteral("raw text from the node agent");
    EXPECT_FALSE(waitForTask(auth().logout()));
    EXPECT_FALSE(auth().state().error->contains(QStringLiteral("raw text")));  // the public message only

    const ChangePasswordResult changed = waitForTask(auth().changePassword(QStringLiteral("n"), QStringLiteral("o")));
    EXPECT_TRUE(changed.success);
    EXPECT_EQ(auth().state().successMessage, QStringLiteral("密码已修改"));
    EXPECT_EQ(auth().state().error, std::nullopt);
}

// The texts the actions leave for the pages to show read in the language in force.
TEST_F(AuthNotifierTest, ActionTextsReadInEnglishUnderTheEnglishTable)
{
    setEffectiveTranslationTable(waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    service->logoutAnswer = false;
    EXPECT_FALSE(waitForTask(auth().logout()));
    EXPECT_EQ(auth().state().error, QStringLiteral("Sign-out failed. Please try again."));

    const struct {
        const char* action;
        std::function<void()> run;
        const char* success;
    } actions[] = {
        {"change password", [&] { waitForTask(auth().changePassword(QStringLiteral("n"), QStringLiteral("o"))); }, "Password changed"},
        {"verify real name", [&] { waitForTask(auth().verifyRealName(QStringLiteral("110105194912310021"), QStringLiteral("A"))); },
         "Verification submitted"},
        {"update profile", [&] { waitForTask(auth().updateProfile(QStringLiteral("Ada"), QStringLiteral("ada@tolvane.test"))); },
         "Profile updated"},
    };
    for (const auto& action : actions) {
        action.run();
        EXPECT_EQ(auth().state().successMessage, QString::fromUtf8(action.success)) << action.action;
    }
}

// A sign-in the node agent turns down reads in the language in force, the agent's own words (in
// whatever language it speaks) under it, and leaves the form in place of a start-up panel.
TEST_F(AuthNotifierTest, ARefusedSignInIsWordedByTheTablesAndDropsItsProgress)
{
    setEffectiveTranslationTable(waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    struct Case {
        const char* name;
        StartupStep failedAt;
        const char* agentSays;
        const char* shown;
    };
    const Case cases[] = {
        {"wrong captcha", StartupStep::authenticating, "验证码错误", "The sign-in details were not accepted\n验证码错误"},
        {"refused later, no words", StartupStep::storage, "  ", "Sign-in did not succeed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto signingIn = signIn();
        StartupProgress failed = progressRecord(2, StartupState::failed);
        failed.step = c.failedAt;
        held.callbacks.onProgress(failed);
        held.answer->set(LoginResult{false, QString::fromUtf8(c.agentSays), {}});
        EXPECT_FALSE(waitForTask(std::move(signingIn)));
        EXPECT_EQ(auth().state().error, QString::fromUtf8(c.shown));
        EXPECT_EQ(auth().state().loginProgress, std::nullopt);
        EXPECT_FALSE(auth().state().isLoading);
    }
}

TEST_F(AuthNotifierTest, TrustStatusesSaySignedOutAndInvalidSpaces)
{
    auto& signedOut = scope.read(osTrustStatusProvider(QStringLiteral("s1")));
    ASSERT_TRUE(test::pumpUntil([&] { return signedOut.state().hasValue(); }));
    EXPECT_EQ(signedOut.state().value(), OsTrustStatusInfo::local(OsTrustStatusKind::appOnly, QStringLiteral("未登录")));

    service->status.isLoggedIn = true;
    scope.read(authStatusProvider).reload();
    ASSERT_TRUE(test::pumpUntil([&] { return scope.read(isLoggedInProvider); }));
    auto& blank = scope.read(osTrustStatusProvider(QStringLiteral("  ")));
    ASSERT_TRUE(test::pumpUntil([&] { return blank.state().hasValue(); }));
    EXPECT_EQ(blank.state().value().kind, OsTrustStatusKind::invalidSpace);
    EXPECT_EQ(blank.state().value().message, QStringLiteral("当前 Space 无效"));
}

TEST_F(AuthNotifierTest, TrustStatusMapsByOutcome)
{
    const QString key = osTrustStatusMapKey({QStringLiteral("s1"), QStringLiteral("s2")});
    auto& signedOut = scope.read(osTrustStatusMapProvider(key));
    ASSERT_TRUE(test::pumpUntil([&] { return signedOut.state().hasValue(); }));
    EXPECT_TRUE(signedOut.state().value().isEmpty());

    service->status.isLoggedIn = true;
    service->trustStatuses = {OsTrustStatusInfo::local(OsTrustStatusKind::installed, {}, QStringLiteral("s1")),
                              OsTrustStatusInfo::local(OsTrustStatusKind::installed, {}, QStringLiteral("  ")),
                              OsTrustStatusInfo::local(OsTrustStatusKind::staleFingerprint, {}, QStringLiteral("s1"))};
    scope.read(authStatusProvider).reload();
    ASSERT_TRUE(test::pumpUntil([&] { return scope.read(isLoggedInProvider); }));
    auto& answered = scope.read(osTrustStatusMapProvider(key));
    ASSERT_TRUE(test::pumpUntil([&] { return answered.state().hasValue() && !answered.state().isLoading(); }));
    EXPECT_EQ(answered.state().value().keys(), QStringList{QStringLiteral("s1")});  // blank id dropped
    EXPECT_EQ(answered.state().value().value(QStringLiteral("s1")).kind, OsTrustStatusKind::staleFingerprint);

    service->trustFailure = QStringLiteral("raw failure");
    const QString other = osTrustStatusMapKey({QStringLiteral("s3"), QStringLiteral("s4")});
    auto& failed = scope.read(osTrustStatusMapProvider(other));
    ASSERT_TRUE(test::pumpUntil([&] { return failed.state().hasValue() && !failed.state().isLoading(); }));
    EXPECT_EQ(failed.state().value().keys(), (QStringList{QStringLiteral("s3"), QStringLiteral("s4")}));
    for (const OsTrustStatusInfo& status : failed.state().value()) {
        EXPECT_EQ(status.kind, OsTrustStatusKind::failed);
        EXPECT_FALSE(status.message.isEmpty());
        EXPECT_FALSE(status.message.contains(QStringLiteral("raw failure")));
    }
}

}  // namespace
}  // namespace tolvane
