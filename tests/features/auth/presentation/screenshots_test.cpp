// Offscreen screenshots of the prompt, sign-out and profile views in the light theme, saved to
// /tmp/authb-*.png for review; each also checks that the view drew something.

#include "prompt_fixture.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_host.h"
#include "core/router/app_router.h"
#include "features/auth/presentation/profile/profile_dialogs.h"
#include "features/auth/presentation/profile/profile_edit_page.h"
#include "features/auth/presentation/prompts/auth_required_page.h"
#include "features/auth/presentation/signout/device_logout_dialog.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

// The theme host is built on the window and declared after it, so it is destroyed first.
class Screenshots : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = std::make_unique<ThemeHost>(&window, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    }
    // Events are settled before the grab so that pending layout and paint work is in the picture.
    // A picture that cannot be written fails the test, and one with the same name from an earlier
    // run is replaced.
    void shoot(const QString& name)
    {
        settle();
        const QImage shot = window.grab().toImage();
        EXPECT_FALSE(shot.isNull());
        EXPECT_TRUE(shot.save(QStringLiteral("/tmp/authb-%1.png").arg(name)));
    }
    // The view gets its size by hand along with the window, since no layout is set here that would
    // pass the size on.
    void place(QWidget* view, QSize size)
    {
        window.resize(size);
        view->resize(size);
        window.show();
        settle();
    }

    PromptFixture fixture;
    QWidget window;
    std::unique_ptr<ThemeHost> host;
};

TEST_F(Screenshots, AuthRequiredPrompt)
{
    // The feature name is Chinese text that the test itself hands to the page, so it is declared
    // as data.
    test::allowShownData({QStringLiteral("会议")});
    // The router is needed to build the page, but nothing is navigated here, so both of its
    // callbacks finish at once without doing anything.
    auto* router = new AppRouter([](QString) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; },
                                 RouteVisitRecorder([](TelemetryRouteId) -> QCoro::Task<void> { co_return; }), &window);
    auto* page = new AuthRequiredPage(QStringLiteral("/meeting"), QStringLiteral("会议"), fixture.scope, *router, &window);
    place(page, {1100, 720});
    ASSERT_TRUE(pumpUntil([&] { return page->showsPrompt(); }));
    shoot(QStringLiteral("auth-required"));
}

TEST_F(Screenshots, SignOutDialogAfterAFailure)
{
    // The failure message is declared as its two halves, the parts before and after the comma.
    test::allowShownData({QStringLiteral("请重试"), QStringLiteral("退出失败")});
    auto* backdrop = new QWidget(&window);
    place(backdrop, {1000, 700});
    DeviceLogoutDialog::Actions actions;
    actions.allowRemoveCertificates = true;
    // Sign-out fails at once, which keeps the dialog open with its error for the picture. The
    // unbind action is supplied as well but is not pressed.
    actions.signOut = [](bool) -> QCoro::Task<SimpleResult> { co_return SimpleResult{false, QStringLiteral("退出失败，请重试")}; };
    actions.unbind = []() -> QCoro::Task<SimpleResult> { co_return SimpleResult{true, {}}; };
    auto* dialog = new DeviceLogoutDialog(&window, actions);
    dialog->show();
    settle();
    // Ticked before the click, so the picture shows the chosen option together with the failure.
    dialog->findChild<QCheckBox*>()->setChecked(true);
    dialog->findChild<QPushButton*>(QStringLiteral("device_logout_sign_out"))->click();
    shoot(QStringLiteral("signout"));
}

TEST_F(Screenshots, ProfilePageWideAndNarrowAndTheDeletionDialog)
{
    // signIn() would set the plain status, so the steps are done by hand with a changed one. The
    // name starts with a joined emoji, a sequence of several code points that should be drawn as
    // one sign.
    AuthStatus status = signedInStatus();
    status.displayName = QStringLiteral("👩‍💻 Ada Lovelace");
    // Counted from the current time, so the expiry is five days ahead whenever the test runs.
    status.nearestExpiry = QDateTime::currentDateTime().addDays(5);
    fixture.auth->status = status;
    fixture.scope.read(authStatusProvider).reload();
    ASSERT_TRUE(pumpUntil([&] { return fixture.scope.read(isLoggedInProvider); }));
    auto* page = new ProfileEditPage(fixture.scope, nullptr, &window);
    place(page, {1280, 860});
    ASSERT_TRUE(pumpUntil([&] { return page->profileLoaded(); }));
    shoot(QStringLiteral("profile"));

    // The same page is resized and not rebuilt, so this also exercises the change from the wide to
    // the narrow arrangement.
    place(page, {760, 1100});
    shoot(QStringLiteral("profile-narrow"));

    place(page, {1280, 860});
    openDeleteAccountDialog(page, fixture.scope, {});
    settle();
    // The phrase is typed in the wrong case and not submitted, so the picture shows the dialog
    // before any refusal.
    window.findChild<QLineEdit*>(QStringLiteral("delete_account_confirmation"))->setText(QStringLiteral("delete my account"));
    shoot(QStringLiteral("delete-account"));
}

}  // namespace
}  // namespace tolvane::test
