// The sign-out dialog: what each button sends, one submission at a time, failures kept on screen.

#include "prompt_fixture.h"

#include "core/async/guarded_launch.h"
#include "core/grpc/pending_value.h"
#include "features/auth/presentation/signout/device_logout_dialog.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QCheckBox>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

using Answer = std::shared_ptr<PendingValue<SimpleResult>>;

// The answer is taken by value, so the coroutine keeps its own share of it. The test can then put
// a new answer in its variable without affecting a call that is still waiting.
QCoro::Task<SimpleResult> awaitAnswer(Answer answer)
{
    const SimpleResult result = co_await PendingValue<SimpleResult>::Awaiter(answer);
    co_return result;
}

TEST(SignOutDialog, ButtonsSendTheChosenSignOutAndFailuresStay)
{
    test::allowShownData({QStringLiteral("请重试"), QStringLiteral("退出失败")});
    QWidget window;
    window.resize(900, 700);
    window.show();
    QList<std::optional<bool>> sent;  // remove-certificates per sign-out, none for an unbind
    // The actions capture this variable by reference, so each press waits on whichever answer it
    // holds at that moment.
    Answer answer = std::make_shared<PendingValue<SimpleResult>>();
    DeviceLogoutDialog::Actions actions;
    actions.allowRemoveCertificates = true;
    actions.signOut = [&sent, &answer](bool remove) {
        sent.append(remove);
        return awaitAnswer(answer);
    };
    actions.unbind = [&sent, &answer] {
        sent.append(std::nullopt);
        return awaitAnswer(answer);
    };
    QPointer<DeviceLogoutDialog> dialog = new DeviceLogoutDialog(&window, actions);
    dialog->show();
    settle();
    auto* box = dialog->findChild<QCheckBox*>(QStringLiteral("device_logout_remove_certs"));
    auto* logout = dialog->findChild<QPushButton*>(QStringLiteral("device_logout_sign_out"));
    auto* unbind = dialog->findChild<QPushButton*>(QStringLiteral("device_logout_unbind"));
    auto* error = dialog->findChild<QLabel*>(QStringLiteral("device_logout_error"));
    ASSERT_TRUE(box && logout && unbind && error);

    box->setChecked(true);
    // The answer has no value yet, so the sign-out stays under way and the dialog can be examined
    // in its submitting state.
    logout->click();
    settle();
    EXPECT_TRUE(dialog->isSubmitting());
    EXPECT_FALSE(unbind->isEnabled());
    QTest::keyClick(dialog, Qt::Key_Escape);  // cannot close while submitting
    unbind->click();                          // nor submit twice
    settle();
    ASSERT_TRUE(dialog);
    // Giving the answer a value lets the waiting action finish. It reports a failure, so the
    // dialog must stay, show the message and free its buttons again.
    answer->set(SimpleResult{false, QStringLiteral("退出失败，请重试")});
    settle();
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->isSubmitting());
    EXPECT_TRUE(logout->isEnabled() && unbind->isEnabled());
    EXPECT_EQ(error->text(), QStringLiteral("退出失败，请重试"));
    EXPECT_TRUE(error->isVisibleTo(dialog));

    // The first answer has already been used, so a new one must be in place before the next press;
    // otherwise that press would not wait.
    answer = std::make_shared<PendingValue<SimpleResult>>();
    unbind->click();  // ignores the box
    settle();
    answer->set(SimpleResult{true, QStringLiteral("已解绑")});
    ASSERT_TRUE(pumpUntil([&] { return dialog.isNull() || !dialog->isVisible(); }));
    // The list holds exactly the sign-out with the box ticked and the later unbind. The unbind
    // pressed during the submission would have added a third entry.
    EXPECT_EQ(sent, (QList<std::optional<bool>>{true, std::nullopt}));
}

TEST(SignOutDialog, FromTheUserMenuSignsOutWithoutRemovingCertificates)
{
    PromptFixture fixture;
    fixture.signIn();
    QWidget window;
    window.resize(900, 700);
    window.show();
    // Started without waiting, since the call belongs to a dialog that the test itself still has
    // to answer.
    launchGuarded(showDeviceLogoutDialog(&window, fixture.scope));
    settle();
    auto* dialog = window.findChild<DeviceLogoutDialog*>();
    ASSERT_NE(dialog, nullptr);
    // Opened this way, the dialog does not offer to remove certificates at all, so there is no box
    // that could be ticked by mistake.
    EXPECT_EQ(dialog->findChild<QCheckBox*>(), nullptr);
    // Replaced before the click, so that a status read after the logout finds nobody signed in.
    fixture.auth->status = AuthStatus{};
    dialog->findChild<QPushButton*>(QStringLiteral("device_logout_sign_out"))->click();
    ASSERT_TRUE(pumpUntil([&] { return !fixture.scope.read(isLoggedInProvider); }));
    EXPECT_EQ(fixture.auth->logoutCalls, 1);
}

}  // namespace
}  // namespace tolvane::test
