// The one sign-in dialog: many UNAUTHENTICATED answers open one; guests and a storage set-up not
// yet ready open none; an answer raised before the listener existed is handled once it starts.

#include "prompt_fixture.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/services/grpc_auth_required_events.h"
#include "features/auth/presentation/prompts/auth_login_dialog.h"
#include "features/auth/presentation/prompts/auth_required_page.h"
#include "features/auth/presentation/prompts/auth_required_widget.h"
#include "features/auth/presentation/prompts/full_page_login_prompt.h"
#include "features/auth/presentation/prompts/grpc_auth_required_listener.h"
#include "features/auth/presentation/prompts/return_target.h"
#include "core/router/app_router.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QApplication>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

// The pending event and the open dialog are reached through static and free functions, so they can
// outlast a single test. Both ends of each test therefore clear them, or one test could open or
// block the dialog of the next.
class SignInPromptTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GrpcAuthRequiredEvents::takePendingEvent();
        window.resize(1000, 760);
    }
    void TearDown() override
    {
        // The dialog is closed here and not left to the destructors, because the window and the
        // scope still exist at this point.
        closeDialog();
        GrpcAuthRequiredEvents::takePendingEvent();
    }

    // Wraps an empty widget in a listener that the window owns. Events are settled before it
    // returns, so an event that was already pending has been taken up by then.
    GrpcAuthRequiredListener* startListener()
    {
        auto* listener = new GrpcAuthRequiredListener(new QWidget, fixture.scope, &window);
        listener->resize(window.size());
        window.show();
        settle();
        return listener;
    }
    static void closeDialog()
    {
        // The search covers every top-level window, because a dialog may belong to another one
        // than the fixture's. Finishing without a value ends the dialog as unanswered, so no login
        // takes place.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            for (auto* dialog : widget->findChildren<ResponsiveDialog*>(QStringLiteral("auth_login_dialog"))) {
                dialog->finishWith(std::nullopt);
            }
        }
        settle();
    }

    PromptFixture fixture;
    QWidget window;
};

TEST_F(SignInPromptTest, ABurstOfRefusalsOpensOneDialog)
{
    fixture.signIn();
    GrpcAuthRequiredListener* listener = startListener();
    // The five refusals arrive before any event is processed, so the listener has to merge them
    // while its dialog is not yet on screen.
    for (int i = 0; i < 5; ++i) {
        GrpcAuthRequiredEvents::notify();
    }
    ASSERT_TRUE(pumpUntil([] { return isAuthLoginDialogOpen(); }));
    settle();
    // This one arrives with the dialog already open, which is a different case from the burst. The
    // count of built login pages covers both.
    GrpcAuthRequiredEvents::notify();
    settle();
    EXPECT_EQ(fixture.loginPagesBuilt, 1);

    // Signing in closes it, the listener announces the certificate summary and listens again.
    fixture.auth->loginResult = LoginResult{true, QStringLiteral("登录成功"), {QStringLiteral("team")}};
    auto* submit = window.findChild<QPushButton*>(QStringLiteral("fake_login_submit"));
    ASSERT_NE(submit, nullptr);
    submit->click();
    // The dialog can be closed before the listener has finished its work. Waiting for both makes
    // sure that the next refusal meets a listener ready to react.
    ASSERT_TRUE(pumpUntil([&] { return !isAuthLoginDialogOpen() && listener->isIdle(); }));
    const std::optional<AppFeedbackEvent> announced = fixture.scope.read(appFeedbackProvider).state();
    ASSERT_TRUE(announced.has_value());
    EXPECT_EQ(announced->severity, AppFeedbackSeverity::warning);

    GrpcAuthRequiredEvents::notify();
    ASSERT_TRUE(pumpUntil([] { return isAuthLoginDialogOpen(); }));
    // A second page proves that a new dialog was opened and the first was not reused.
    EXPECT_EQ(fixture.loginPagesBuilt, 2);
}

TEST_F(SignInPromptTest, GuestsAndUnreadyStorageGetNoDialog)
{
    struct Case {
        const char* name;
        bool signedIn;
        bool storageReady;
    };
    // Each case breaks one condition and keeps the other, so neither can hide behind the other:
    // the guest has ready storage, and the storage case is signed in.
    for (const Case& c : {Case{"guest", false, true}, Case{"storage not ready", true, false}}) {
        SCOPED_TRACE(c.name);
        // A fresh scope for each case keeps the login of one from reaching the next. The host
        // window comes after it and so is destroyed before it, together with the listener.
        PromptFixture local;
        if (c.signedIn) {
            local.signIn();
        }
        local.setStorageReady(c.storageReady);
        QWidget host;
        auto* listener = new GrpcAuthRequiredListener(new QWidget, local.scope, &host);
        host.show();
        settle();
        GrpcAuthRequiredEvents::notify();
        // An absent dialog proves something only after the refusal has been dealt with. Without
        // this wait the checks could pass before the listener had looked at it.
        ASSERT_TRUE(pumpUntil([&] { return listener->isIdle(); }));
        settle();
        EXPECT_FALSE(isAuthLoginDialogOpen());
        EXPECT_EQ(local.loginPagesBuilt, 0);
    }
}

TEST_F(SignInPromptTest, ARefusalBeforeTheListenerStartsIsHandledOnce)
{
    fixture.signIn();
    GrpcAuthRequiredEvents::notify();  // nobody listens yet
    // With no listener the refusal is kept as pending, and the listener started next takes it
    // over.
    ASSERT_TRUE(GrpcAuthRequiredEvents::hasPendingEvent());
    startListener();
    EXPECT_FALSE(GrpcAuthRequiredEvents::hasPendingEvent());
    ASSERT_TRUE(pumpUntil([] { return isAuthLoginDialogOpen(); }));
    // Closed without a login, so the account's state is unchanged and another replay would show up
    // as a second dialog.
    closeDialog();
    ASSERT_FALSE(isAuthLoginDialogOpen());

    // A second listener (another window) finds nothing left to replay.
    QWidget other;
    // Had the first listener left the event in place, this one would open a dialog for a refusal
    // already handled.
    new GrpcAuthRequiredListener(new QWidget, fixture.scope, &other);
    other.show();
    settle();
    EXPECT_FALSE(isAuthLoginDialogOpen());
    EXPECT_EQ(fixture.loginPagesBuilt, 1);
}

TEST_F(SignInPromptTest, ThePromptButtonDoesNothingWhileADialogIsOpen)
{
    test::allowShownData({QStringLiteral("会议")});
    auto* prompt = new FullPageLoginPrompt(QStringLiteral("会议"), fixture.scope, &window);
    window.show();
    settle();
    auto* login = prompt->findChild<QPushButton*>(QStringLiteral("auth_required_login"));
    ASSERT_NE(login, nullptr);
    login->click();
    ASSERT_TRUE(pumpUntil([] { return isAuthLoginDialogOpen(); }));
    // click() reaches the button directly, even with a dialog in front of it, so this tests the
    // guard behind the button and not whether the dialog covers it.
    login->click();
    settle();
    EXPECT_EQ(fixture.loginPagesBuilt, 1);
}

TEST_F(SignInPromptTest, ThePlaceholderGivesWayToTheContentOnceSignedIn)
{
    test::allowShownData({QStringLiteral("会议")});
    auto* content = new QWidget;
    auto* guard = new AuthRequiredWidget(QStringLiteral("会议"), content, fixture.scope, &window);
    window.show();
    settle();
    EXPECT_TRUE(guard->showsPrompt());
    // Visibility is asked relative to the window, so this sees whether the content or a parent
    // between them is hidden.
    EXPECT_FALSE(content->isVisibleTo(&window));
    // The login happens outside the prompt and without a dialog: the change of the login state
    // alone has to bring up the content.
    fixture.signIn();
    ASSERT_TRUE(pumpUntil([&] { return !guard->showsPrompt(); }));
    EXPECT_TRUE(content->isVisibleTo(&window));
}

// Starts on the auth page, so that a later change of location shows the return. Navigation need
// not be finished when this returns, so callers wait for the location before they go on.
AppRouter* makeRouter(QObject* parent)
{
    auto* router = new AppRouter([](QString) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; },
                                 RouteVisitRecorder([](TelemetryRouteId) -> QCoro::Task<void> { co_return; }), parent);
    router->go(QStringLiteral("/auth/required"));
    return router;
}

TEST_F(SignInPromptTest, TheAuthRequiredPageReturnsOnceSignedIn)
{
    AppRouter* router = makeRouter(&window);
    ASSERT_TRUE(pumpUntil([&] { return router->location().startsWith(QStringLiteral("/auth/required")); }));
    // No feature name is given, so the message below falls back to a general wording. The target
    // carries a query, which has to survive the return.
    auto* page = new AuthRequiredPage(QStringLiteral("/llm?prompt=hi"), QString(), fixture.scope, *router, &window);
    window.show();
    ASSERT_TRUE(pumpUntil([&] { return page->showsPrompt(); }));
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("auth_required_message"))->text(),
              QStringLiteral("使用「当前功能」前，请先登录账号。登录成功后会自动返回刚才的页面。"));

    // The service now reports a signed-in account, but nothing reloads it yet. The page keeps its
    // prompt until the login in the dialog, which then finds this status.
    fixture.auth->status = signedInStatus();
    page->findChild<QPushButton*>(QStringLiteral("auth_required_login"))->click();
    ASSERT_TRUE(pumpUntil([] { return isAuthLoginDialogOpen(); }));
    window.findChild<QPushButton*>(QStringLiteral("fake_login_submit"))->click();
    ASSERT_TRUE(pumpUntil([&] { return router->location() == QStringLiteral("/llm?prompt=hi"); }));
}

TEST_F(SignInPromptTest, TheAuthRequiredPageOpenedSignedInGoesStraightBack)
{
    fixture.signIn();
    AppRouter* router = makeRouter(&window);
    ASSERT_TRUE(pumpUntil([&] { return router->location().startsWith(QStringLiteral("/auth/required")); }));
    // The target starts with two slashes and so names another host. It is replaced by the start
    // page, and that is why the test waits for "/" below.
    auto* page = new AuthRequiredPage(QStringLiteral("//elsewhere.test"), QStringLiteral("会议"), fixture.scope, *router,
                                      &window);
    // Checked straight after construction, before any events run, so the prompt must not be shown
    // even for a moment.
    EXPECT_FALSE(page->showsPrompt());
    ASSERT_TRUE(pumpUntil([&] { return router->location() == QStringLiteral("/"); }));
    EXPECT_EQ(fixture.loginPagesBuilt, 0);
}

TEST(ReturnTarget, OnlyTheAppsOwnLocationsAreReturnedTo)
{
    // A location must start with a single slash to be returned to, and anything else becomes "/".
    // The auth page itself is refused, with or without a query, as returning there would lead back
    // to the prompt. "/llm%zz" fails because zz is not a valid percent escape. Accepted targets
    // keep their query, and blanks around them are cut.
    const struct {
        const char* returnTo;
        const char* expected;
    } cases[] = {
        {"", "/"},
        {"   ", "/"},
        {"settings", "/"},
        {"https://example.test/llm", "/"},
        {"//example.test/llm", "/"},
        {"/auth/required", "/"},
        {"/auth/required?returnTo=%2Fllm", "/"},
        {"/llm%zz", "/"},
        {"/llm?prompt=hi", "/llm?prompt=hi"},
        {"  /settings/profile  ", "/settings/profile"},
        {"/settings/referral?code=A1&x=2", "/settings/referral?code=A1&x=2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(normalizedReturnTo(QString::fromUtf8(c.returnTo)), QString::fromUtf8(c.expected)) << c.returnTo;
    }
}

}  // namespace
}  // namespace tolvane::test
