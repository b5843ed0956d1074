// The password reset dialog over AuthNotifier, offscreen. Saves a screenshot of its second step
// to /tmp/auth-password-reset.png.

#include "features/auth/presentation/reset/password_reset_dialog.h"

#include "core/async/guarded_launch.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_host.h"
#include "core/widgets/dialogs/dialog_surface.h"
#include "features/auth/presentation/login/login_input_rules.h"
#include "login_view_fixture.h"
#include "testing/fake_node_agent/pump_until.h"

#include <QLabel>
#include <QPushButton>

namespace tolvane {
namespace {

using test::pumpUntil;

// Opens the reset dialog over a themed host window and keeps what it ends with, so a test can
// follow both steps through to the completed or cancelled result.
class PasswordResetDialogTest : public test::LoginViewTest {
protected:
    void SetUp() override
    {
        LoginViewTest::SetUp();
        host.resize(640, 720);
        new ThemeHost(&host, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        host.show();
    }
    void open(const QString& email)
    {
        // The dialog runs as a task beside the test: open() returns once the widget exists, and
        // the callback stores the outcome later, while a test pumps the event loop.
        launchGuarded(&host, PasswordResetDialog::ask(&host, scope, email),
                      [this](std::optional<CompletedPasswordReset> completed) {
                          result = std::move(completed);
                          ended = true;
                      });
        // The predicate also assigns `dialog`, which the other helpers rely on, so open() has to
        // come before them.
        ASSERT_TRUE(pumpUntil([&] { return (dialog = host.findChild<PasswordResetDialog*>()) != nullptr; }));
    }
    QLineEdit* edit(const char* key) { return find<QLineEdit>(dialog, key); }
    QLabel* message() { return find<QLabel>(dialog, "auth_password_reset_message"); }
    bool messageShows(const QString& text, bool isError)
    {
        // Visibility is asked relative to the dialog, so it does not depend on the host being on
        // screen. A label without the property reads as no error.
        return message()->isVisibleTo(dialog) && message()->text() == text &&
               message()->property("isError").toBool() == isError;
    }
    // Waits for the code step, so it fits only a request scripted to succeed; the refused request
    // below is clicked directly instead.
    void requestCode()
    {
        click(dialog, "auth_password_reset_request");
        ASSERT_TRUE(pumpUntil([&] { return dialog->codeSent(); }));
    }
    void typePasswords(const QString& password, const QString& confirmation)
    {
        type(dialog, "auth_password_reset_new_password", password);
        type(dialog, "auth_password_reset_confirm_password", confirmation);
    }

    QWidget host;
    PasswordResetDialog* dialog = nullptr;
    std::optional<CompletedPasswordReset> result;
    // Kept apart from `result`, which is empty both while the dialog is open and after a cancel.
    bool ended = false;
};

TEST_F(PasswordResetDialogTest, MailsACodeThenResetsWithTheDigest)
{
    // The spaces around the address must be gone from the recorded request and from the final
    // result.
    open(QStringLiteral(" ada@example.org "));
    EXPECT_FALSE(edit("auth_password_reset_code")->isVisibleTo(dialog));
    requestCode();
    EXPECT_EQ(service->resetRequests, QStringList{QStringLiteral("ada@example.org")});
    EXPECT_TRUE(messageShows(QStringLiteral("重置代码已发送"), false));
    EXPECT_FALSE(edit("auth_password_reset_email")->isEnabled());
    type(dialog, "auth_password_reset_code", QStringLiteral(" 123456 "));
    EXPECT_TRUE(messageShows(QStringLiteral("重置代码已发送"), false));  // typing keeps a success message
    typePasswords(QStringLiteral(" secret12"), QStringLiteral(" secret12"));
    // The surface has to reach its size hint for the second step before the grab, or the picture
    // would show it at a smaller height.
    ASSERT_TRUE(pumpUntil([&] { return dialog->surface()->height() >= dialog->surface()->sizeHint().height(); }));
    host.grab().toImage().save(QStringLiteral("/tmp/auth-password-reset.png"));

    click(dialog, "auth_password_reset_complete");
    ASSERT_TRUE(pumpUntil([&] { return ended; }));
    EXPECT_EQ(result, (CompletedPasswordReset{QStringLiteral("ada@example.org"), QStringLiteral("密码已重置")}));
    ASSERT_EQ(service->completions.size(), 1);
    // The leading space is part of the password and goes into the digest, while the spaces typed
    // around the code are dropped.
    EXPECT_EQ(service->completions.front().newPasswordHash, passwordDigest(QStringLiteral(" secret12")));
    EXPECT_EQ(service->completions.front().resetCode, QStringLiteral("123456"));
}

TEST_F(PasswordResetDialogTest, LocalAndNodeAgentFailuresStayInTheDialog)
{
    open(QString());
    click(dialog, "auth_password_reset_request");
    // Checked without pumping: the refusal of an empty address must stand as soon as the click
    // returns, with no request recorded.
    EXPECT_TRUE(messageShows(QStringLiteral("请输入有效的邮箱地址"), true));
    EXPECT_TRUE(service->resetRequests.isEmpty());

    type(dialog, "auth_password_reset_email", QStringLiteral("ada@example.org"));
    EXPECT_FALSE(message()->isVisibleTo(dialog));  // typing clears an error
    service->resetRequestResult = {false, QStringLiteral("邮箱未注册")};
    click(dialog, "auth_password_reset_request");
    ASSERT_TRUE(pumpUntil([&] { return messageShows(QStringLiteral("邮箱未注册"), true); }));
    // After a refused request the dialog stays on its first step with the address editable, so the
    // same dialog can ask again.
    EXPECT_FALSE(dialog->codeSent());
    EXPECT_TRUE(edit("auth_password_reset_email")->isEnabled());

    service->resetRequestResult = {true, QStringLiteral("已发送")};
    requestCode();
    type(dialog, "auth_password_reset_code", QStringLiteral("123456"));
    // Seven matching characters break only the length rule; the next pair has eight each and
    // differs in the last digit, so it breaks only the match rule.
    typePasswords(QStringLiteral("1234567"), QStringLiteral("1234567"));
    click(dialog, "auth_password_reset_complete");
    EXPECT_TRUE(messageShows(QStringLiteral("密码长度不能少于 8 位"), true));
    typePasswords(QStringLiteral("12345678"), QStringLiteral("12345679"));
    click(dialog, "auth_password_reset_complete");
    EXPECT_TRUE(messageShows(QStringLiteral("两次密码输入不一致"), true));
    EXPECT_TRUE(service->completions.isEmpty());

    service->completeResult = {false, QStringLiteral("重置代码无效")};
    typePasswords(QStringLiteral("12345678"), QStringLiteral("12345678"));
    click(dialog, "auth_password_reset_complete");
    ASSERT_TRUE(pumpUntil([&] { return messageShows(QStringLiteral("重置代码无效"), true); }));
    // One completion in total: the two local refusals above never reached the service.
    EXPECT_EQ(service->completions.size(), 1);
    // A refused reset empties both passwords but keeps the code, and the button is enabled for
    // another try.
    EXPECT_TRUE(edit("auth_password_reset_new_password")->text().isEmpty());
    EXPECT_TRUE(edit("auth_password_reset_confirm_password")->text().isEmpty());
    EXPECT_EQ(edit("auth_password_reset_code")->text(), QStringLiteral("123456"));
    EXPECT_TRUE(find<QPushButton>(dialog, "auth_password_reset_complete")->isEnabled());
    EXPECT_FALSE(ended);

    click(dialog, "auth_password_reset_cancel");
    ASSERT_TRUE(pumpUntil([&] { return ended; }));
    // Cancelling after failed attempts ends the task with no value rather than a partial result.
    EXPECT_EQ(result, std::nullopt);
}

}  // namespace
}  // namespace tolvane
