/*
 * Drives the user menu's button, popup, dialogs and actions through a real container whose account
 * service, dialogs, identity gateway and system information are scripted by the test. A test signs
 * in through the fixture, triggers an entry by click, key or value, lets the pending work run with
 * settle(), and then reads the outcome from the feedback state, the recorded calls or the widgets.
 * Most texts appear as translation keys or as their Chinese defaults, because the fixture installs
 * the echoing table; tests about languages load real tables over it.
 */
#include "fake_shell_navigation.h"
#include "user_menu_fakes.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/identity/profile_space_provider.h"
#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/widgets/dialogs/named_danger_dialog.h"
#include "core/widgets/text/retranslate_widgets.h"
#include "core/widgets/theme/theme_context.h"
#include "core/workspace/system_info_streams.h"
#include "features/auth/data/auth_service_provider.h"
#include "features/auth/state/auth_notifier.h"
#include "features/auth/state/auth_status_loader.h"
#include "features/auth/state/authorization_refresh.h"
#include "features/auth/state/local_profiles_provider.h"
#include "features/shell/presentation/widgets/user_menu_actions.h"
#include "features/shell/presentation/widgets/user_menu_badges.h"
#include "features/shell/presentation/widgets/user_menu_button.h"
#include "features/shell/presentation/widgets/user_menu_popup.h"
#include "features/shell/presentation/widgets/user_menu_profile_manager_dialog.h"
#include "features/shell/presentation/widgets/user_menu_row.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_auth/scripted_auth_service.h"
#include "testing/themed_placement/shown_texts.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace tolvane;
using namespace tolvane::testing;

namespace {

// Runs the work that is pending after a step. What one round delivers can set off more, hence
// several rounds. Dialogs and popups closed before the call may be deleted by it, so a plain
// pointer to one must not be used afterwards; look it up again or hold it in a QPointer.
void settle()
{
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents();
    }
    // Closed dialogs delete themselves later; this test runs no event loop to do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Holds one signed-out user menu button in a shown window, with scripted services behind it. The
// order of the members matters: the services come before the container that is built from them,
// and the window comes after it, so that the widgets are destroyed while the container still
// exists.
class UserMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Installed before the button is built, so that the button's first texts already come from
        // it.
        setEffectiveTranslationTable(std::make_shared<EchoTranslationTable>());
        window.resize(900, 700);
        // The window is the parent and deletes the button; the fixture's pointer does not own it.
        button = new UserMenuButton(scope, navigation, &window);
        window.show();
        settle();
    }
    // Also removes a real table that a test loaded over the echoing one, even if that test stopped
    // early.
    void TearDown() override { setEffectiveTranslationTable(nullptr); }

    // Puts the same account into the auth state, the scripted service and the system information.
    // A test that wants an active space other than "public" sets identity->activeSpace before this
    // call, since the button shows that space once the call has returned.
    void signIn(const QList<WorkspaceItem>& spaces, bool runtimeReady = true)
    {
        AuthStatus status;
        status.isLoggedIn = true;
        status.activeProfileId = QStringLiteral("p1");
        // While the profile is still switching the user counts as logged in but has no usable
        // profile identity, which is what a space switch needs.
        status.profileRuntimeState = runtimeReady ? ProfileRuntimeState::ready : ProfileRuntimeState::switching;
        status.profileGeneration = 1;
        status.displayName = QStringLiteral("ada");
        status.email = QStringLiteral("ada@example.com");
        scope.read(authStatusProvider).set(status);
        // Kept equal to the state set above, so that a later read through the service does not
        // undo the sign-in.
        auth->status = status;
        SystemInfo info;
        info.activeProfileId = QStringLiteral("p1");
        info.profileRuntimeState = QStringLiteral("ready");
        info.workspaces = spaces;
        scope.read(systemInfoStreamProvider);  // opens the stream
        // The callback is stored only when the stream starts, and calling an empty std::function
        // would throw. A failure here leaves signIn() alone; the test itself goes on.
        ASSERT_TRUE(publishSystemInfo);
        publishSystemInfo(info);
        settle();
    }

    // Gives the present state only, so when a step reports twice, the second message is the one
    // seen.
    std::optional<AppFeedbackEvent> feedback() { return scope.read(appFeedbackProvider).state(); }

    // Builds a space that expires by the real clock, since the button is given no time by the
    // test.
    static WorkspaceItem space(const QString& id, std::optional<int> daysLeft = std::nullopt)
    {
        WorkspaceItem item;
        item.spaceId = id;
        item.label = id.toUpper();
        if (daysLeft) {
            // The extra hour keeps the count of days stable. A moment after the item is made,
            // exactly 7 days would be a little less and truncate to 6.
            item.notAfter = QDateTime::currentDateTime().addDays(*daysLeft).addSecs(3600);
        }
        return item;
    }

    // Shared with the container, so what a test changes here is what the menu's code meets.
    std::shared_ptr<test::ScriptedAuthService> auth = std::make_shared<test::ScriptedAuthService>();
    std::shared_ptr<FakeAuthDialogs> dialogs = std::make_shared<FakeAuthDialogs>();
    std::shared_ptr<FakeIdentityGateway> identity = std::make_shared<FakeIdentityGateway>();
    // The system-information stream, fed by the test.
    SystemInfoStreamNotifier::OnSample publishSystemInfo;
    // The lambdas keep a pointer to the fixture, which is sound because the container is one of
    // its members and does not outlive it.
    ProviderContainer scope{{authServiceProvider.overrideWithValue(auth), authStatusProviderOverride(),
                             authDialogsProvider.overrideWithValue(dialogs),
                             profileIdentityGatewayProvider.overrideWithValue(identity),
                             systemInfoStreamProvider.overrideWith([this](Ref&) {
                                 return std::make_unique<SystemInfoStreamNotifier>(
                                     [this](SystemInfoStreamNotifier::OnSample onSample,
                                            SystemInfoStreamNotifier::OnEnd) {
                                         // Nothing is sent at this point; samples come only when a
                                         // test calls the stored function.
                                         publishSystemInfo = std::move(onSample);
                                         // The caller expects an object that stands for the
                                         // running stream. There is nothing to stop here, so a
                                         // plain number does.
                                         return std::make_shared<int>(0);
                                     });
                             })}};
    FakeShellNavigation navigation;
    QWidget window;
    UserMenuButton* button = nullptr;
};

TEST_F(UserMenuTest, FaceFollowsTheAccountTheSpaceAndCompactness)
{
    EXPECT_EQ(button->avatar()->initial(), QStringLiteral("?"));
    EXPECT_EQ(button->nameLabel()->text(), QStringLiteral("未登录"));
    EXPECT_FALSE(button->spaceLabel()->isVisibleTo(button));
    EXPECT_EQ(button->accessibleName(), QStringLiteral("打开 未登录 的用户菜单"));

    // Set before signing in, so that the first answer about the active space is already "team".
    identity->activeSpace = QStringLiteral("team");
    // Seven days and an hour truncate to 7, the last count that is near expiry, so the warning
    // icon has to show.
    signIn({space(QStringLiteral("public")), space(QStringLiteral("team"), 7)});
    EXPECT_EQ(button->avatar()->initial(), QStringLiteral("A"));
    EXPECT_TRUE(button->avatar()->showRing());
    EXPECT_EQ(button->spaceLabel()->text(), QStringLiteral("TEAM"));
    EXPECT_TRUE(button->warningIcon()->isVisibleTo(button));
    // The theme colours text by a style sheet; the near-expiry warning colour must win over it.
    window.setStyleSheet(QStringLiteral("QWidget { color: #123456; }"));
    // The style sheet acts on a widget when it is polished. Without this call the palette might be
    // read before the sheet had its chance, and the check would prove little.
    button->spaceLabel()->ensurePolished();
    EXPECT_EQ(button->spaceLabel()->palette().color(QPalette::WindowText), statusVisual(button).warning);
    window.setStyleSheet(QString());

    button->setCompact(true);
    // Compact drops the name and keeps the avatar, so the button can still be seen and pressed.
    EXPECT_FALSE(button->nameLabel()->isVisibleTo(button));
    EXPECT_TRUE(button->avatar()->isVisibleTo(button));
}

// The own space, unnamed, is named in the language in force, also after a switch: on the face,
// where the name is cut to fit, and in the menu opened after it.
TEST_F(UserMenuTest, TheOwnSpaceIsNamedInTheLanguageSwitchedTo)
{
    identity->activeSpace = QStringLiteral("personal");
    // The label stays empty on purpose: a space with its own name would be shown by that name in
    // any language.
    WorkspaceItem own;
    own.spaceId = QStringLiteral("personal");
    own.isDefault = true;
    signIn({own});
    EXPECT_EQ(button->spaceLabel()->text(), QStringLiteral("个人空间"));
    const struct {
        brivanta::common::Language language;
        const char* name;
    } cases[] = {{brivanta::common::LANGUAGE_EN_US, "Personal space"}, {brivanta::common::LANGUAGE_ZH_TW, "個人空間"}};
    for (const auto& c : cases) {
        setEffectiveTranslationTable(waitForTask(I18nService::load(c.language)));
        QEvent change(QEvent::LanguageChange);
        // Sent to the button alone, which has to renew the name on its face by itself.
        QCoreApplication::sendEvent(button, &change);
        EXPECT_EQ(button->spaceLabel()->text(), QString::fromUtf8(c.name));
        UserMenuPopup* popup = button->openMenu();
        ASSERT_NE(popup->row(QStringLiteral("user_menu_workspace_personal")), nullptr);
        EXPECT_TRUE(test::textsShown(popup).contains(QString::fromUtf8(c.name))) << test::textsShown(popup).join(u'|').toStdString();
        // Closed and cleared away, so that the next round opens a popup of its own in the next
        // language.
        popup->close();
        settle();
    }
}

TEST_F(UserMenuTest, SignedOutMenuOffersSettingsAndSignIn)
{
    UserMenuPopup* popup = button->openMenu();
    EXPECT_NE(popup->row(QStringLiteral("user_menu_workspace_public")), nullptr);
    EXPECT_NE(popup->row(QStringLiteral("user_menu_login")), nullptr);
    EXPECT_EQ(popup->row(QStringLiteral("user_menu_logout")), nullptr);
    // Signed out there is a row for the public space, but no certificate status to show on it.
    EXPECT_EQ(popup->findChild<WorkspaceTrustBadge*>(), nullptr);

    popup->row(QStringLiteral("user_menu_settings"))->click();
    EXPECT_EQ(navigation.wentTo, QStringList{QStringLiteral("/settings")});

    // The menu is opened afresh, as the earlier popup is not relied on after one of its entries
    // was chosen.
    button->openMenu()->row(QStringLiteral("user_menu_login"))->click();
    ASSERT_EQ(dialogs->loginOpened, 1);
    // The dialog is told not to announce the success, because the menu reports it in the callback.
    EXPECT_FALSE(dialogs->lastAnnounceSuccess);
    // Plays a finished sign-in: the fake dialog only stored the callback and never calls it.
    dialogs->onSuccess();
    EXPECT_EQ(feedback()->message, QStringLiteral("user_menu.login_success"));
    // The result now names "lab". The stored callback must look at the latest sign-in when it
    // runs, so the same function that gave a plain success before now gives a warning with that
    // name.
    auth->loginResult = {true, {}, {QStringLiteral("lab")}};
    waitForTask(scope.read(authNotifierProvider).login(QStringLiteral("a"), QStringLiteral("c"),
                                                       QStringLiteral("ada@example.com"), QStringLiteral("d")));
    dialogs->onSuccess();
    EXPECT_EQ(feedback()->severity, AppFeedbackSeverity::warning);
    EXPECT_TRUE(feedback()->message.contains(QStringLiteral("lab")));

    // Choosing a space while signed out does nothing.
    button->choose(QStringLiteral("workspace:public"), {});
    // Gives a request the time to reach the gateway; checked at once, the empty list would say
    // nothing.
    settle();
    EXPECT_TRUE(identity->requested.isEmpty());
}

// A screen reader reaches the open popup from the button and back, and hears it open and close.
TEST_F(UserMenuTest, TheOpenPopupIsInTheAccessibilityTreeUnderItsButton)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(face->state().hasPopup);
    EXPECT_FALSE(face->state().expanded);
    // The popup adds itself to the children the button already has, so this count is also the
    // index at which it must appear.
    const int closedChildren = face->childCount();
    ASSERT_NE(face->actionInterface(), nullptr);
    EXPECT_EQ(face->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());

    // Opens the menu by the accessible action, the way a screen reader does, and not through
    // openMenu().
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    settle();
    UserMenuPopup* popup = button->popup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->isVisible());
    EXPECT_TRUE(face->state().expanded);
    ASSERT_EQ(face->childCount(), closedChildren + 1);
    QAccessibleInterface* menu = face->child(closedChildren);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->object(), popup);
    EXPECT_EQ(menu->role(), QAccessible::PopupMenu);
    EXPECT_EQ(menu->text(QAccessible::Name), QStringLiteral("未登录"));
    // Both directions have to agree, from the button to the popup by index and from the popup back
    // to its parent, or a reader that goes in cannot find its way out.
    EXPECT_EQ(face->indexOfChild(menu), closedChildren);
    ASSERT_NE(menu->parent(), nullptr);
    EXPECT_EQ(menu->parent()->object(), button);
    // Its entries are below it, as buttons.
    bool settingsFound = false;
    for (int i = 0; i < menu->childCount(); ++i) {
        QAccessibleInterface* entry = menu->child(i);
        // child() may give null, so the interface is tested before its object is compared.
        settingsFound |= entry && entry->object() == popup->row(QStringLiteral("user_menu_settings"));
    }
    EXPECT_TRUE(settingsFound);

    popup->close();
    settle();
    EXPECT_FALSE(face->state().expanded);
    // The closed popup must leave the tree again, or the button would keep a child that no longer
    // exists.
    EXPECT_EQ(face->childCount(), closedChildren);
}

// The popup answers the arrow keys as a menu does: Down from the popup as it opens starts on the
// first entry, Up and Down go from entry to entry round the ends, Home and End to either end, and
// Space chooses the entry.
TEST_F(UserMenuTest, TheArrowKeysGoFromEntryToEntryAndReturnChooses)
{
    UserMenuPopup* popup = button->openMenu();
    settle();
    QList<QWidget*> entries;
    // Keeps the rows that can take the focus, in their order in the menu; disabled ones would not
    // be stops for the arrow keys.
    for (UserMenuRow* row : popup->rows()) {
        if (row->isEnabled() && row->focusPolicy() != Qt::NoFocus)
            entries.append(row);
    }
    // With only two entries the second would also be the last, and going round the ends would look
    // the same as an ordinary step.
    ASSERT_GE(entries.size(), 3);
    // Sends a key to whatever has the focus, or to the popup if nothing has it, and returns the
    // widget focused afterwards. Each press therefore starts where the last one ended.
    const auto press = [&](Qt::Key key) {
        QWidget* at = QApplication::focusWidget() ? QApplication::focusWidget() : popup;
        QTest::keyClick(at, key);
        return QApplication::focusWidget();
    };
    // The popup itself has the focus, not an entry, so the first Down has to pick the first entry
    // and not the second.
    popup->setFocus();
    EXPECT_EQ(press(Qt::Key_Down), entries.first());
    EXPECT_EQ(press(Qt::Key_Down), entries.at(1));
    EXPECT_EQ(press(Qt::Key_Up), entries.first());
    EXPECT_EQ(press(Qt::Key_Up), entries.last()) << "round the top";
    EXPECT_EQ(press(Qt::Key_Down), entries.first()) << "round the bottom";
    EXPECT_EQ(press(Qt::Key_End), entries.last());
    EXPECT_EQ(press(Qt::Key_Home), entries.first());

    // Home has just put the focus on index 0, so the entry's index is also the number of Down
    // presses that lead to it.
    const int settings = int(entries.indexOf(popup->row(QStringLiteral("user_menu_settings"))));
    ASSERT_GE(settings, 0);
    for (int i = 0; i < settings; ++i)
        press(Qt::Key_Down);
    // Stops the test here if the focus is elsewhere, since Space would then choose some other
    // entry.
    ASSERT_EQ(QApplication::focusWidget(), popup->row(QStringLiteral("user_menu_settings")));
    press(Qt::Key_Space);
    settle();
    EXPECT_EQ(navigation.wentTo, QStringList{QStringLiteral("/settings")});
}

TEST_F(UserMenuTest, SpaceSwitchReportsItsOutcome)
{
    const QList<WorkspaceItem> spaces{space(QStringLiteral("public")), space(QStringLiteral("team"))};
    signIn(spaces);
    // The third case names a space that is not in the list, so its message has to use the id
    // "ghost" where the others use the label "TEAM". The last gives only the start of its message,
    // because the error text that follows is not fixed here.
    const struct {
        std::optional<IdentityFailureReason> failure;
        QString value;
        AppFeedbackSeverity severity;
        QString message;
    } cases[] = {
        {std::nullopt, QStringLiteral("workspace:team"), AppFeedbackSeverity::success,
         QStringLiteral("user_menu.switched_to[label=TEAM]")},
        {IdentityFailureReason::spaceUnavailable, QStringLiteral("workspace:team"), AppFeedbackSeverity::error,
         QStringLiteral("user_menu.switch_failed_space[label=TEAM]")},
        {IdentityFailureReason::spaceUnavailable, QStringLiteral("workspace:ghost"), AppFeedbackSeverity::error,
         QStringLiteral("user_menu.switch_failed_space[label=ghost]")},
        {IdentityFailureReason::revisionConflict, QStringLiteral("workspace:team"), AppFeedbackSeverity::error,
         QStringLiteral("user_menu.switch_failed[error=")},
    };
    for (const auto& c : cases) {
        // Set in every round, as the fake keeps its failure until it is changed.
        identity->setFailure = c.failure;
        button->choose(c.value, spaces);
        settle();
        ASSERT_TRUE(feedback().has_value());
        EXPECT_EQ(feedback()->severity, c.severity) << c.value.toStdString();
        EXPECT_TRUE(feedback()->message.startsWith(c.message)) << feedback()->message.toStdString();
    }
    // One request for each case: the fake notes those it refuses, and "team" is asked for again
    // although the first case already made it the gateway's active space.
    EXPECT_EQ(identity->requested.size(), 4);
}

TEST_F(UserMenuTest, SpaceSwitchWithoutProfileIdentityMakesNoRequest)
{
    // Logged in, but with the profile still switching.
    signIn({space(QStringLiteral("team"))}, /*runtimeReady=*/false);
    button->choose(QStringLiteral("workspace:team"), {});
    settle();
    // The switch has to be refused before the gateway is asked, with a message about the profile
    // and not about the space.
    EXPECT_TRUE(identity->requested.isEmpty());
    EXPECT_EQ(feedback()->severity, AppFeedbackSeverity::error);
    EXPECT_EQ(feedback()->message, QStringLiteral("user_menu.switch_failed_profile"));
}

TEST_F(UserMenuTest, SwitchAccountSignsOutThenOpensSignIn)
{
    signIn({});
    // Changes only what the service will answer next. The container still holds the signed-in
    // state until something reads the status again, which the last check relies on.
    auth->status = AuthStatus{};  // what the service reports after signing out
    // The count of opened dialogs runs over all rounds: 0 after the sign-out that throws, 0 after
    // the one answered with no, 1 after the one that works. So sign-in opens only after a sign-out
    // that succeeded. An error of "*" accepts any text that does not give away the service's own.
    const struct {
        std::optional<QString> failure;
        bool answer;
        int loginOpened;
        QString error;  // empty: no error expected
    } cases[] = {
        {QStringLiteral("boom"), true, 0, QStringLiteral("*")},
        {std::nullopt, false, 0, QStringLiteral("退出失败，请重试")},
        {std::nullopt, true, 1, QString()},
    };
    for (const auto& c : cases) {
        auth->logoutFailure = c.failure;
        auth->logoutAnswer = c.answer;
        scope.read(appFeedbackProvider);
        waitForTask(UserMenuActions::switchAccount(scope, button));
        EXPECT_EQ(dialogs->loginOpened, c.loginOpened);
        if (c.error.isEmpty()) {
            continue;
        }
        ASSERT_TRUE(feedback().has_value());
        EXPECT_EQ(feedback()->severity, AppFeedbackSeverity::error);
        if (c.error != QStringLiteral("*")) {
            EXPECT_EQ(feedback()->message, c.error);
        } else {
            EXPECT_FALSE(feedback()->message.contains(QStringLiteral("boom")));  // public text only
        }
    }
    settle();
    EXPECT_FALSE(scope.read(isLoggedInProvider));  // the account state was read again
}

TEST_F(UserMenuTest, ProfileManagerDeletesOnlyAfterTheExactName)
{
    signIn({});
    auth->profiles.profiles = QList<LocalProfileSummary>{
        LocalProfileSummary{QStringLiteral("p1"), QStringLiteral("a@x.io"), QStringLiteral("Ada"), true},
        LocalProfileSummary{QStringLiteral("p.2"), QStringLiteral("b@x.io"), QStringLiteral("Bo"), false}};
    // Makes the provider take the list set just above instead of one it may have read before.
    scope.read(localProfilesProvider).reload();
    // The task ends while the dialog is still open, so the dialog can be looked up in the window
    // afterwards.
    waitForTask(UserMenuActions::manageProfiles(scope, button));
    // Closing deletes the dialog: the pointer tells when it is gone.
    QPointer<UserMenuProfileManagerDialog> manager = window.findChild<UserMenuProfileManagerDialog*>();
    ASSERT_NE(manager, nullptr);
    // The dot of the id becomes an underscore in object names: "p.2" gives "p_2". deleteButton()
    // takes the id as it is.
    EXPECT_NE(manager->findChild<QWidget*>(QStringLiteral("user_menu_profile_p_2")), nullptr);
    // The account in use cannot be deleted from here; the other one can.
    EXPECT_FALSE(manager->deleteButton(QStringLiteral("p1"))->isEnabled());
    ASSERT_TRUE(manager->deleteButton(QStringLiteral("p.2"))->isEnabled());

    // The failure goes first because it leaves the manager open. After a success it closes, and
    // there would be no button left for a second round.
    for (const bool succeeds : {false, true}) {
        auth->deleteResult = {succeeds, succeeds ? QStringLiteral("已删除") : QStringLiteral("删除失败")};
        manager->deleteButton(QStringLiteral("p.2"))->click();
        settle();
        // Looked up in each round, as every click opens a confirmation of its own and settle()
        // clears away the one answered before.
        auto* confirm = manager->findChild<NamedDangerDialog*>();
        ASSERT_NE(confirm, nullptr);
        QLineEdit* input = confirm->findChild<QLineEdit*>(QStringLiteral("user_menu_delete_profile_name_p_2"));
        ASSERT_NE(input, nullptr);
        // One blank too many is enough to keep the button off: the input is compared as typed,
        // without trimming.
        input->setText(QStringLiteral("Bo "));
        EXPECT_FALSE(confirm->confirmButton()->isEnabled());
        input->setText(QStringLiteral("Bo"));
        ASSERT_TRUE(confirm->confirmButton()->isEnabled());
        confirm->confirmButton()->click();
        settle();
        EXPECT_EQ(feedback()->message, auth->deleteResult.message);
        EXPECT_EQ(feedback()->severity, succeeds ? AppFeedbackSeverity::success : AppFeedbackSeverity::error);
        // After the success the manager may be deleted already. The QPointer is null then, and the
        // test for it comes before isVisible().
        EXPECT_EQ(manager && manager->isVisible(), !succeeds);
    }
    // Both attempts reached the service, also the one it answered with a failure.
    EXPECT_EQ(auth->deleted, (QStringList{QStringLiteral("p.2"), QStringLiteral("p.2")}));
}

TEST_F(UserMenuTest, ProfileManagerWithoutProfiles)
{
    waitForTask(UserMenuActions::manageProfiles(scope, button));
    auto* manager = window.findChild<UserMenuProfileManagerDialog*>();
    ASSERT_NE(manager, nullptr);
    // With no accounts stored, the dialog still opens and says so in place of a list.
    auto* empty = manager->findChild<QLabel*>(QStringLiteral("user_menu_profiles_empty"));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->text(), QStringLiteral("本机暂无账号数据"));
}

TEST_F(UserMenuTest, UnbindAsksFirst)
{
    signIn({});
    for (const bool confirmed : {false, true}) {
        // Started but not awaited, as the task stays pending until the question is answered;
        // waiting for it here would never end.
        auto task = UserMenuActions::unbindDevice(scope, button);
        settle();
        const QString key = confirmed ? QStringLiteral("user_menu_unbind_device_confirm")
                                      : QStringLiteral("user_menu_unbind_device_cancel");
        auto* answer = window.findChild<QPushButton*>(key);
        ASSERT_NE(answer, nullptr);
        answer->click();
        waitForTask(std::move(task));
        // Clears the answered dialog away, so that the search in the second round does not find
        // its buttons again.
        settle();
    }
    // Two rounds and one call: the cancelled one must not reach the service.
    EXPECT_EQ(auth->unbindCalls, 1);
    EXPECT_EQ(feedback()->message, QStringLiteral("已解绑"));
}

TEST_F(UserMenuTest, CertificateRefreshAndDeviceSignOut)
{
    signIn({space(QStringLiteral("team"))});
    button->choose(QStringLiteral("sync_certs"), {});
    settle();
    EXPECT_EQ(auth->syncCalls, 1);
    EXPECT_EQ(feedback()->message, QStringLiteral("auth.refresh_authorization.success"));
    // Back to idle, or the entry in the menu would stay disabled after the refresh.
    EXPECT_EQ(scope.read(authorizationRefreshProvider).state(), AuthorizationRefreshPhase::idle);

    // An open menu follows a refresh that starts meanwhile.
    UserMenuPopup* popup = button->openMenu();
    ASSERT_NE(popup->row(QStringLiteral("user_menu_refresh_certificates")), nullptr);
    ASSERT_TRUE(popup->row(QStringLiteral("user_menu_refresh_certificates"))->isEnabled());
    // Holds back the service's answer until set() is called, so that the test can look at the menu
    // while the refresh is running. Without it the refresh would be over before the first check.
    auto held = std::make_shared<PendingValue<SyncCertsResult>>();
    auth->heldSync = held;
    // Launched without waiting, since it cannot end before the held value is set below.
    launchGuarded(refreshAuthorization(scope, button));
    settle();
    // Looked up by its key again and not kept from before, so the check also holds if the open
    // menu replaces its rows.
    ASSERT_NE(popup->row(QStringLiteral("user_menu_refresh_certificates")), nullptr);
    EXPECT_FALSE(popup->row(QStringLiteral("user_menu_refresh_certificates"))->isEnabled());
    // Lets the waiting refresh finish, and it has to do so before the test ends, as it uses the
    // container and the button.
    held->set(SyncCertsResult{true, 0, {}, {}});
    settle();
    EXPECT_EQ(scope.read(authorizationRefreshProvider).state(), AuthorizationRefreshPhase::idle);
    popup->close();

    button->choose(QStringLiteral("logout"), {});
    settle();
    // Logging out goes through the dialog for this device.
    EXPECT_EQ(dialogs->logoutDialogs, 1);
    button->choose(QStringLiteral("edit"), {});
    EXPECT_EQ(navigation.wentTo.last(), QStringLiteral("/settings/profile"));
}

}  // namespace

namespace {

TEST(UserAvatarCircleTest, TheInitialIsDrawnAtItsFractionalPixelSize)
{
    for (int dpi : {72, 96, 144}) {
        const QFont font = UserAvatarCircle::initialFont(QFont(), dpi);
        // The size is given in points, since QFont holds pixel sizes only as whole numbers. Points
        // are pixels times 72 over the dpi, so 15.48 pixels are 11.61 points at 96 dpi and 7.74 at
        // 144; turned back, each must give 15.48.
        EXPECT_NEAR(font.pointSizeF() * dpi / 72.0, 15.48, 1e-9) << dpi;
        EXPECT_EQ(font.weight(), QFont::Bold);
    }
}

TEST(WorkspaceTrustBadgeTest, IconAndLabelByStatus)
{
    // This test has no fixture, so it installs the table itself and removes it at the end.
    setEffectiveTranslationTable(std::make_shared<EchoTranslationTable>());
    const struct {
        OsTrustStatusInfo status;
        const char* glyph;
        const char* label;
    } cases[] = {
        {OsTrustStatusInfo::local(OsTrustStatusKind::unspecified, QString()), "shield", "settings.os_trust.status.checking"},
        {OsTrustStatusInfo::local(OsTrustStatusKind::installed, QString()), "shield", "settings.os_trust.status.installed"},
        {OsTrustStatusInfo::local(OsTrustStatusKind::staleFingerprint, QString()), "gpp_maybe", "settings.os_trust.status.stale_fingerprint"},
        {OsTrustStatusInfo::local(OsTrustStatusKind::failed, QStringLiteral("证书库不可写")), "gpp_bad", "证书库不可写"},
        {OsTrustStatusInfo::local(OsTrustStatusKind::failed, QString()), "gpp_bad", "settings.os_trust.status.failed"},
        {OsTrustStatusInfo::local(OsTrustStatusKind::invalidSpace, QString()), "gpp_bad", "settings.os_trust.status.invalid_space"},
        {OsTrustStatusInfo::local(OsTrustStatusKind::unsupported, QString()), "shield", "settings.os_trust.status.unsupported"},
    };
    // The echoing table makes the nested text visible: the status label appears as the argument of
    // the tooltip's key. A failed status with a text of its own shows that text; with an empty one
    // it falls back to the general label.
    for (const auto& c : cases) {
        EXPECT_EQ(WorkspaceTrustBadge::glyphFor(c.status.kind), QLatin1String(c.glyph));
        EXPECT_EQ(WorkspaceTrustBadge::tooltipFor(c.status),
                  QStringLiteral("user_menu.certificate.system_status[status=") + QString::fromUtf8(c.label)
                      + QLatin1Char(']'));
    }
    // A failed lookup shows the failed status without the failure's own text.
    TrustBadgeInput failed;
    failed.kind = TrustBadgeInput::Kind::failed;
    // The last argument is false, and the badge is then drawn at the reduced opacity checked
    // below. The space's id becomes the end of the object name.
    WorkspaceTrustBadge badge(failed, QStringLiteral("team"), false);
    EXPECT_EQ(badge.shownStatus(), OsTrustStatusInfo::local(OsTrustStatusKind::failed, QString()));
    EXPECT_DOUBLE_EQ(badge.badgeOpacity(), 0.45);
    EXPECT_EQ(badge.objectName(), QStringLiteral("user_menu_trust_badge_team"));
    setEffectiveTranslationTable(nullptr);
}


// In English the menu, signed out and signed in with spaces, and the unbind confirmation read in
// English; an open menu follows a switch to simplified Chinese and back. Space names and the
// account's own name are shown as they are.
TEST_F(UserMenuTest, InEnglishTheMenuAndTheUnbindConfirmationShowNoChineseText)
{
    // Switches the language for widgets that already exist. The table alone would serve only texts
    // made later, so every widget is retranslated and the resulting events are run.
    const auto use = [](brivanta::common::Language language) {
        setEffectiveTranslationTable(waitForTask(I18nService::load(language)));
        retranslateWidgets(QApplication::allWidgets());
        settle();
    };
    // Gives the Chinese texts a view shows as one string. Comparing it with "" lets a failure
    // print the very texts that were left over.
    const auto chinese = [](const QWidget* view) { return test::chineseTextsShown(view).join(QStringLiteral(" | ")).toStdString(); };
    use(brivanta::common::LANGUAGE_EN_US);
    // The button dates from before the switch, so this also checks that a menu opened from it
    // reads in the new language.
    UserMenuPopup* signedOut = button->openMenu();
    settle();
    EXPECT_EQ(chinese(signedOut), "") << "signed out";
    button->popup()->close();
    settle();
    // "team" has 5 days left, which brings the expiry texts into the check. The labels are in
    // Latin letters and cannot be taken for untranslated text.
    signIn({space(QStringLiteral("team"), 5), space(QStringLiteral("lab"))});
    UserMenuPopup* popup = button->openMenu();
    settle();
    EXPECT_EQ(chinese(popup), "") << "signed in";
    EXPECT_EQ(chinese(button), "") << "the button";
    use(brivanta::common::LANGUAGE_ZH_CN);
    // Shows that the search does find Chinese in this popup and that the open menu follows the
    // switch; without this, the empty results before and after would prove little.
    EXPECT_NE(chinese(popup), "");
    use(brivanta::common::LANGUAGE_EN_US);
    EXPECT_EQ(chinese(popup), "") << "signed in, after a switch back";
    button->popup()->close();
    settle();

    auto task = UserMenuActions::unbindDevice(scope, button);
    settle();
    auto* cancel = window.findChild<QPushButton*>(QStringLiteral("user_menu_unbind_device_cancel"));
    ASSERT_NE(cancel, nullptr);
    // Goes from the button to the window that holds it, so that the question's other texts are
    // checked along with it.
    EXPECT_EQ(chinese(cancel->window()), "") << "the unbind confirmation";
    cancel->click();
    // The task was given the container and the button, so it has to end before the fixture
    // destroys them.
    waitForTask(std::move(task));
}

}  // namespace
