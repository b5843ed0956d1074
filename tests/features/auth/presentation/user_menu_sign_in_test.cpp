// Signing in from the shell's user menu through the one sign-in dialog, against the fake auth
// facade over gRPC: the menu then shows the account and announces the sign-in once.

#include "prompt_fixture.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/workspace/system_info_streams.h"
#include "features/auth/data/auth_grpc_service.h"
#include "features/auth/presentation/prompts/auth_login_dialog.h"
#include "features/shell/presentation/models/shell_navigation.h"
#include "features/shell/presentation/widgets/user_menu_actions.h"
#include "features/shell/presentation/widgets/user_menu_button.h"
#include "features/shell/presentation/widgets/user_menu_model.h"
#include "testing/fake_auth/fake_auth_agent.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

// Stays on "/" and ignores every move, so the menu can be tested without a router and no
// navigation can affect the result.
class StillNavigation : public ShellNavigation {
public:
    QString locationPath() const override { return QStringLiteral("/"); }
    int currentBranch() const override { return 0; }
    void go(const QString&) override {}
    void goBranch(int) override {}
};

TEST(UserMenuSignIn, TheMenuShowsTheAccountAfterSigningInThroughTheDialog)
{
    // Declared first because the auth service in the scope talks over its channels, so the agent
    // has to outlive the scope.
    FakeAuthAgent agent;
    const QString email = QStringLiteral("ada@tolvane.test");
    // Registration and login must send the same digest, or the fake agent would have no matching
    // account. It is therefore worked out once and shared by both.
    const QString digest = QString::fromStdString(sha256Hex("correct horse"));
    ProviderContainer scope{{
        authServiceProvider.overrideWithValue(std::make_shared<AuthGrpcService>(agent.channels)),
        authStatusProviderOverride(),
        systemInfoStreamProvider.overrideWith([](Ref&) {
            return std::make_unique<SystemInfoStreamNotifier>(
                [](SystemInfoStreamNotifier::OnSample, SystemInfoStreamNotifier::OnEnd) { return std::make_shared<int>(0); });
        }),
        loginPageBuilderProvider.overrideWithValue(LoginPageBuilder(
            [&](ProviderContainer& inScope, std::function<void()> onLoginSuccess) -> QWidget* {
                auto* submit = new QPushButton(QStringLiteral("sign in"));
                submit->setObjectName(QStringLiteral("fake_login_submit"));
                QObject::connect(submit, &QPushButton::clicked, submit, [&inScope, &email, &digest, onLoginSuccess] {
                    AuthNotifier& auth = inScope.read(authNotifierProvider);
                    // The login asks for its own captcha, made for the login purpose, and sends
                    // that challenge's id. The one from the registration is not used again.
                    const AuthCaptcha captcha = testing::waitForTask(auth.createAuthCaptcha(AuthCaptchaPurpose::login));
                    if (testing::waitForTask(auth.login(QStringLiteral("42"), captcha.challengeId, email, digest))) {
                        onLoginSuccess();
                    }
                });
                return submit;
            })),
    }};
    AuthNotifier& auth = scope.read(authNotifierProvider);
    const AuthCaptcha captcha = testing::waitForTask(auth.createAuthCaptcha(AuthCaptchaPurpose::registration));
    // The account has to exist before the dialog can sign in to it. Registering does not sign in
    // by itself, as the menu still shows the signed-out label below.
    ASSERT_TRUE(testing::waitForTask(
        auth.registerAccount(QStringLiteral("42"), captcha.challengeId, QStringLiteral("Ada"), email, digest, {})).success);

    StillNavigation navigation;
    QWidget window;
    window.resize(1000, 700);
    auto* button = new UserMenuButton(scope, navigation, &window);
    window.show();
    // The label is read once the first status has arrived, so the signed-out text is the loaded
    // answer and not a loading state.
    ASSERT_TRUE(pumpUntil([&] { return scope.read(authStatusProvider).state().hasValue(); }));
    settle();
    EXPECT_EQ(button->nameLabel()->text(), QStringLiteral("未登录"));

    UserMenuActions actions(scope, navigation, &window);
    actions.select(UserMenuValues::login, {});
    ASSERT_TRUE(pumpUntil([] { return isAuthLoginDialogOpen(); }));
    actions.select(UserMenuValues::login, {});  // a second request while it is open adds nothing
    settle();
    // The dialog builds one such button per login page, so a count of one means that the second
    // request did not open another.
    EXPECT_EQ(window.findChildren<QPushButton*>(QStringLiteral("fake_login_submit")).size(), 1);

    window.findChild<QPushButton*>(QStringLiteral("fake_login_submit"))->click();
    // The name was given at registration and is not part of the login call, so seeing it in the
    // menu shows that the account's status came back from the agent.
    ASSERT_TRUE(pumpUntil([&] { return button->nameLabel()->text() == QStringLiteral("Ada"); }));
    EXPECT_FALSE(isAuthLoginDialogOpen());
    const std::optional<AppFeedbackEvent> announced = scope.read(appFeedbackProvider).state();
    ASSERT_TRUE(announced.has_value());
    // A login with nothing to warn about is announced as a plain success.
    EXPECT_EQ(announced->severity, AppFeedbackSeverity::success);
}

}  // namespace
}  // namespace tolvane::test
