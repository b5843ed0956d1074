// The sign-in page over the real auth service and a fake node agent: the streamed progress is
// shown while the stream runs, and what reaches the node agent is the digest of the password as
// typed.

#include "features/auth/presentation/login/login_page.h"

#include "core/i18n/i18n_service.h"
#include "core/startup/progress/startup_progress_panel.h"
#include "core/state/provider_container.h"
#include "features/auth/data/auth_grpc_service.h"
#include "features/auth/data/auth_service_provider.h"
#include "features/auth/state/auth_status_loader.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_auth/fake_auth_agent.h"
#include "testing/fake_auth/login_script.h"
#include "testing/fake_clock/fake_clock.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_node_agent/reply_gate.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::pumpUntil;
namespace auth = brivanta::facade::auth;

TEST(LoginPageOverTheNodeAgent, ShowsTheStreamsProgressAndSignsIn)
{
    // The table is set outside the page and the container, so it is loaded before the page builds
    // its texts and cleared again at the end of the test.
    setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    test::FakeAuthAgent agent;
    // Holds the stream between progress 1 and progress 2. Without it the result could arrive
    // before the test has seen the page in its running state. The script and the test share the
    // gate, hence the shared_ptr.
    auto gate = std::make_shared<test::ReplyGate>();
    agent.auth.LoginWithProgressScripts.push(test::StreamScript<auth::LoginEvent>()
        .message(test::loginProgress("op", 1, brivanta::common::STARTUP_STATE_RUNNING))
        .waitFor(gate)
        .message(test::loginProgress("op", 2, brivanta::common::STARTUP_STATE_SUCCEEDED))
        .message(test::loginResult(true, "登录成功")));
    // The real service talks to the fake agent's channels. The agent is declared first, so it is
    // destroyed after the container that uses it.
    ProviderContainer scope{{authServiceProvider.overrideWithValue(
                                 std::shared_ptr<AuthOperations>(std::make_shared<AuthGrpcService>(agent.channels))),
                             authStatusProviderOverride()}};
    int successes = 0;
    auto page = std::make_unique<LoginPage>(scope, [&] { ++successes; });
    page->show();
    auto* image = page->findChild<QLabel*>(QStringLiteral("auth_login_captcha_image"));
    // The captcha is fetched and decoded asynchronously, and a sign-in without a loaded captcha is
    // refused locally, so the form is filled only after the picture is there.
    ASSERT_TRUE(pumpUntil([&] { return image->isVisibleTo(page.get()) && !image->pixmap().isNull(); }));

    auto type = [&](const char* key, const QString& text) {
        QTest::keyClicks(page->findChild<QLineEdit*>(QString::fromLatin1(key)), text);
    };
    type("auth_login_email", QStringLiteral("ada@tolvane.test"));
    // The spaces at both ends make trimming visible: a trimmed password would give another digest
    // below.
    type("auth_login_password", QStringLiteral(" pass word "));
    type("auth_login_captcha_answer", QStringLiteral("42"));
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("auth_login_submit")), Qt::LeftButton);

    auto* progress = page->findChild<StartupProgressPanel*>(QStringLiteral("auth_login_progress"));
    // Waiting for sequence 1 cannot miss it, because the closed gate keeps sequence 2 back.
    ASSERT_TRUE(pumpUntil([&] { return progress->isVisibleTo(page.get()) && progress->progress().sequence == 1; }));
    EXPECT_TRUE(progress->isRunning());
    gate->open();
    ASSERT_TRUE(pumpUntil([&] { return successes == 1; }));

    const std::vector<auth::LoginRequest> sent = agent.auth.LoginWithProgressRequests.all();
    // Stops the test here when nothing was sent, since front() on an empty vector is undefined.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.front().email(), "ada@tolvane.test");
    EXPECT_EQ(sent.front().password_hash(), test::sha256Hex(" pass word "));
    EXPECT_EQ(sent.front().captcha().answer(), "42");
    // The page is destroyed before the table is cleared; left to the end of the scope, it would
    // outlive the table.
    page.reset();
    setEffectiveTranslationTable(nullptr);
}

// A lively stream that is still running when the whole sign-in's time is up: the page shows the
// app's own time-out text from the tables, never the reader's internal wording.
TEST(LoginPageOverTheNodeAgent, ASignInPastItsDeadlineShowsTheTranslatedTimeOut)
{
    setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    // Lets ten minutes pass without waiting for them. It is in place before the sign-in starts, so
    // the limits are measured on this clock.
    ScopedFakeClock clock;
    test::FakeAuthAgent agent;
    constexpr int kSteps = 6;
    std::vector<std::shared_ptr<test::ReplyGate>> gates;
    test::StreamScript<auth::LoginEvent> script;
    // Six progress messages with a gate between neighbours give five gates: gates[0] stands
    // between sequences 1 and 2, gates[4] between 5 and 6.
    for (int step = 1; step <= kSteps; ++step) {
        script.message(test::loginProgress("op", step, brivanta::common::STARTUP_STATE_RUNNING));
        if (step < kSteps) {
            gates.push_back(std::make_shared<test::ReplyGate>());
            script.waitFor(gates.back());
        }
    }
    // The stream sends no result and does not close, so only a time limit can end this sign-in.
    agent.auth.LoginWithProgressScripts.push(std::move(script.stayOpen()));
    ProviderContainer scope{{authServiceProvider.overrideWithValue(
                                 std::shared_ptr<AuthOperations>(std::make_shared<AuthGrpcService>(agent.channels))),
                             authStatusProviderOverride()}};
    auto page = std::make_unique<LoginPage>(scope, [] {});
    page->show();
    auto* image = page->findChild<QLabel*>(QStringLiteral("auth_login_captcha_image"));
    ASSERT_TRUE(pumpUntil([&] { return image->isVisibleTo(page.get()) && !image->pixmap().isNull(); }));
    QTest::keyClicks(page->findChild<QLineEdit*>(QStringLiteral("auth_login_email")), QStringLiteral("ada@tolvane.test"));
    QTest::keyClicks(page->findChild<QLineEdit*>(QStringLiteral("auth_login_password")), QStringLiteral("secret"));
    QTest::keyClicks(page->findChild<QLineEdit*>(QStringLiteral("auth_login_captcha_answer")), QStringLiteral("42"));
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("auth_login_submit")), Qt::LeftButton);

    auto* progress = page->findChild<StartupProgressPanel*>(QStringLiteral("auth_login_progress"));
    // Each progress comes inside the 120 s stall window; together they pass the 600 s deadline.
    for (int step = 1; step < kSteps; ++step) {
        // The progress must have arrived before the clock moves. Otherwise two advances could fall
        // into one silence, 220 s, and the stall limit would end the sign-in instead of the
        // deadline.
        ASSERT_TRUE(pumpUntil([&] { return progress->progress().sequence == step; }));
        // Five rounds of 110 s make 550 s, still under the 600 s deadline.
        clock.advance(110'000);
        // Steps count from 1 and gates from 0, so step 1 opens gates[0].
        gates[static_cast<std::size_t>(step - 1)]->open();
    }
    ASSERT_TRUE(pumpUntil([&] { return progress->progress().sequence == kSteps; }));
    // 550 s + 50 s reaches the 600 s deadline, while only 50 s have passed since the last
    // progress, so the stall limit cannot be the cause.
    clock.advance(50'000);

    auto* banner = page->findChild<QFrame*>(QStringLiteral("auth_message_banner"));
    auto* text = banner->findChild<QLabel*>(QStringLiteral("auth_message_banner_text"));
    ASSERT_TRUE(pumpUntil([&] { return banner->isVisibleTo(page.get()) && !text->text().isEmpty(); }));
    // Only the start is compared, which leaves room for further text after the time-out words.
    EXPECT_TRUE(text->text().startsWith(tolvane::tr(QStringLiteral("common.failure.grpc_kind.timeout"), std::nullopt)))
        << text->text().toStdString();
    // The check above takes its expected text from the same table as the page; the literal pins
    // the words themselves.
    EXPECT_TRUE(text->text().startsWith(QStringLiteral("请求超时"))) << text->text().toStdString();
    EXPECT_FALSE(text->text().contains(QStringLiteral("deadline"), Qt::CaseInsensitive));
    page.reset();
    setEffectiveTranslationTable(nullptr);
}

}  // namespace
}  // namespace tolvane
