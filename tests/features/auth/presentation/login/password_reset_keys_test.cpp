// The password reset dialog from the keyboard: a call started with Space keeps the focus in the
// dialog while it runs (every control is disabled meanwhile) and gives it back once answered, to
// the button pressed after a failure and to the code field as the code's step opens.

#include "features/auth/presentation/reset/password_reset_dialog.h"

#include "core/async/guarded_launch.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_host.h"
#include "login_view_fixture.h"
#include "testing/fake_node_agent/pump_until.h"

#include <QApplication>
#include <QPushButton>

namespace tolvane {
namespace {

using test::pumpUntil;

class PasswordResetKeysTest : public test::LoginViewTest {
protected:
    void SetUp() override
    {
        LoginViewTest::SetUp();
        host.resize(640, 720);
        new ThemeHost(&host, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        host.show();
        host.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
        launchGuarded(&host, PasswordResetDialog::ask(&host, scope, QStringLiteral("ada@example.org")),
                      [this](std::optional<CompletedPasswordReset>) { ended = true; });
        ASSERT_TRUE(pumpUntil([&] { return (dialog = host.findChild<PasswordResetDialog*>()) != nullptr; }));
    }
    // Space on the dialog's primary button, then the loop until the call is answered.
    void pressPrimaryAndWait()
    {
        auto* primary = dialog->findChild<QPushButton*>(QStringLiteral("auth_password_reset_request"));
        if (primary == nullptr) {
            primary = dialog->findChild<QPushButton*>(QStringLiteral("auth_password_reset_complete"));
        }
        ASSERT_NE(primary, nullptr);
        primary->setFocus(Qt::TabFocusReason);
        pressed = primary;
        QTest::keyClick(primary, Qt::Key_Space);
        ASSERT_TRUE(pumpUntil([&] { return !dialog->isBusy(); }));
    }

    QWidget host;
    PasswordResetDialog* dialog = nullptr;
    QPushButton* pressed = nullptr;
    bool ended = false;
};

TEST_F(PasswordResetKeysTest, AnsweredCallsGiveTheFocusBackInTheDialog)
{
    service->resetRequestResult = {false, QStringLiteral("邮箱未注册")};
    pressPrimaryAndWait();
    EXPECT_FALSE(dialog->codeSent());
    EXPECT_EQ(QApplication::focusWidget(), pressed) << "a failed request: again on the button pressed";

    service->resetRequestResult = {true, QStringLiteral("已发送")};
    pressPrimaryAndWait();
    ASSERT_TRUE(dialog->codeSent());
    EXPECT_EQ(QApplication::focusWidget(), find<QLineEdit>(dialog, "auth_password_reset_code"))
        << "the code's step starts at its field";

    type(dialog, "auth_password_reset_code", QStringLiteral("123456"));
    type(dialog, "auth_password_reset_new_password", QStringLiteral("12345678"));
    type(dialog, "auth_password_reset_confirm_password", QStringLiteral("12345678"));
    service->completeResult = {false, QStringLiteral("重置代码无效")};
    pressPrimaryAndWait();
    EXPECT_FALSE(ended);
    EXPECT_EQ(QApplication::focusWidget(), pressed) << "a failed reset: again on the button pressed";
}

}  // namespace
}  // namespace tolvane
