// The sign-in page over AuthNotifier, offscreen. Saves screenshots of both tabs and of a running
// sign-in to /tmp/auth-login-*.png.

#include "features/auth/presentation/login/login_page.h"
#include "features/auth/state/auth_notifier.h"
#include "features/auth/presentation/login/referral_registration_field.h"

#include "core/startup/progress/startup_progress_panel.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_host.h"
#include "core/widgets/text/retranslate_widgets.h"
#include "features/auth/presentation/login/login_input_rules.h"
#include "features/auth/presentation/login/resend_verification_dialog.h"
#include "features/auth/presentation/reset/password_reset_dialog.h"
#include "login_view_fixture.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/themed_placement/cut_texts.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/themed_placement/themed_placement.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>

namespace tolvane {
namespace {

using test::pumpUntil;

// Only the sequence varies, so two calls with the same number give equal values. A test can send
// one and compare the panel's progress with the other.
StartupProgress signInProgress(qint64 sequence)
{
    StartupProgress progress;
    progress.operationId = QStringLiteral("op");
    progress.sequence = sequence;
    progress.step = StartupStep::authenticating;
    progress.state = StartupState::running;
    return progress;
}

// Runs the page on the container, service and held sign-in of the base fixture. A held sign-in
// stays pending until the test sets its answer, so the running state can be inspected for as long
// as needed. The page sits in a unique_ptr apart from the container: a test can destroy it and
// open another one on the same state.
class LoginPageTest : public test::LoginViewTest {
protected:
    void TearDown() override
    {
        // The page uses the base's scope, so it goes before the base tears down. As a member it
        // would otherwise live until the fixture's destructor, which runs after TearDown.
        page.reset();
        LoginViewTest::TearDown();
    }
    // Opens the page and returns once its first captcha is on screen. The wait asks for exactly
    // one request, so a test that opens a second page must clear captchaRequests first. A failed
    // ASSERT here leaves only this method, not the calling test.
    void open(const QString& referralCode = {})
    {
        page = std::make_unique<LoginPage>(scope, [this] { ++successes; }, referralCode);
        new ThemeHost(page.get(), AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        page->resize(480, 760);
        page->show();
        ASSERT_TRUE(pumpUntil([&] { return service->captchaRequests.size() == 1 && captchaShown(currentKeyPrefix()); }));
    }
    // The widget names of the two forms differ in this part, and a page given a referral code
    // starts on the registration tab, so open() cannot assume "login".
    const char* currentKeyPrefix() const { return page->currentTab() == LoginPage::signInTab ? "login" : "register"; }
    // For example "register" looks for "auth_register_captcha_image". A label that is missing,
    // hidden or still without a picture counts as not shown, which makes this usable as a wait
    // condition.
    bool captchaShown(const char* tab)
    {
        const QString key = QStringLiteral("auth_%1_captcha_image").arg(QString::fromLatin1(tab));
        auto* image = page->findChild<QLabel*>(key);
        return image && image->isVisibleTo(page.get()) && !image->pixmap().isNull();
    }
    // The visible banners' texts, error first.
    QStringList banners()
    {
        QStringList texts;
        // Hidden banners stay children of the page, so visibility has to be filtered here.
        // isVisibleTo() asks about the state below the page and does not depend on the page's own
        // window being shown.
        for (QFrame* banner : page->findChildren<QFrame*>(QStringLiteral("auth_message_banner"))) {
            if (banner->isVisibleTo(page.get())) {
                texts << banner->findChild<QLabel*>(QStringLiteral("auth_message_banner_text"))->text();
            }
        }
        return texts;
    }
    // Searches from the page downwards, so it also reaches the fields of a dialog that is a child
    // of the page.
    QLineEdit* edit(const char* key) { return find<QLineEdit>(page.get(), key); }
    // The widget must exist, hidden or not: the result of the search is used without a null check.
    bool shown(const char* key) { return find(page.get(), key)->isVisibleTo(page.get()); }
    // Fills a form that passes the local checks. The spaces around the address should be trimmed
    // away, those in the password should be kept, so both treatments show in what is sent.
    void fillSignIn(const QString& password = QStringLiteral(" pw "))
    {
        type(page.get(), "auth_login_email", QStringLiteral(" ada@example.org "));
        type(page.get(), "auth_login_password", password);
        type(page.get(), "auth_login_captcha_answer", QStringLiteral("AB12"));
    }

    std::unique_ptr<LoginPage> page;
    // Counts over all pages opened within one test.
    int successes = 0;
};

// In the sign-in dialog the page is 540 high and as wide as the dialog on a 1280×850 window: the
// whole sign-in form, down to its two links, fits without scrolling (the links were cut in half
// at the bottom of the form).
TEST_F(LoginPageTest, TheSignInFormFitsTheDialogsPageDownToItsLinks)
{
    open();
    // Comes after open(), which sets its own size of 480×760.
    page->resize(640, 540);
    // A layout pass can post further layout events, so one round may leave old positions behind.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    for (const char* key : {"auth_open_password_reset", "auth_open_resend_verification"}) {
        QWidget* link = find(page.get(), key);
        QScrollArea* area = nullptr;
        // Climbs from the link to the nearest scroll area around it and stops with null at the top
        // level, which the assertion below catches.
        for (QWidget* up = link; up && !area; up = up->parentWidget())
            area = qobject_cast<QScrollArea*>(up);
        ASSERT_NE(area, nullptr) << key;
        // In viewport coordinates a link that would need scrolling falls outside the viewport's
        // rectangle. QRect::bottom() is top + height - 1: a link at 500 with height 20 has bottom
        // 519 and just fits a viewport 520 high.
        const QRect shown(link->mapTo(area->viewport(), QPoint(0, 0)), link->size());
        EXPECT_TRUE(area->viewport()->rect().contains(shown)) << key << " bottom " << shown.bottom() << " of "
                                                              << area->viewport()->height();
        // A layout short of room could squeeze the link until it fits; comparing with its size
        // hint catches that.
        EXPECT_GE(link->height(), link->sizeHint().height()) << key;
    }
}

TEST_F(LoginPageTest, SignInSendsTheDigestShowsProgressAndCallsBackOnSuccess)
{
    open();
    page->grab().toImage().save(QStringLiteral("/tmp/auth-login-signin.png"));
    fillSignIn(QStringLiteral(" p"));  // no length check on sign-in; spaces are part of it
    click(page.get(), "auth_login_submit");

    // The click reaches the service without pumping events. The lines below dereference the
    // optional, so the test must stop here when it is empty.
    ASSERT_TRUE(held.credentials.has_value());
    EXPECT_EQ(held.credentials->email, QStringLiteral("ada@example.org"));
    EXPECT_EQ(held.credentials->passwordHash, passwordDigest(QStringLiteral(" p")));
    // The id belongs to the captcha loaded by open(), so the answer is sent with the challenge it
    // was typed for.
    EXPECT_EQ(held.credentials->captchaChallengeId, QStringLiteral("c-1"));
    EXPECT_EQ(held.credentials->captchaAnswer, QStringLiteral("AB12"));
    // The password leaves the field when the attempt starts, not when it is answered.
    EXPECT_TRUE(edit("auth_login_password")->text().isEmpty());
    // The other tab is locked while the attempt runs.
    EXPECT_FALSE(find<QPushButton>(page.get(), "auth_register_tab")->isEnabled());
    EXPECT_TRUE(shown("auth_login_progress"));  // the panel takes the form's place at once
    EXPECT_FALSE(shown("auth_login_email"));

    // Calls the page's own progress callback directly, in place of a stream.
    held.callbacks.onProgress(signInProgress(1));
    EXPECT_EQ(find<StartupProgressPanel>(page.get(), "auth_login_progress")->progress(), signInProgress(1));
    QWidget* panel = find(page.get(), "auth_login_progress");
    // The panel holds the progress at once, as checked above, but its step line is waited for
    // before the screenshot.
    ASSERT_TRUE(pumpUntil([&] { return find(panel, "startup_progress_step")->isVisibleTo(page.get()); }));
    page->grab().toImage().save(QStringLiteral("/tmp/auth-login-progress.png"));

    // Ends the held attempt. The result is delivered through the event loop, hence the pump below.
    held.answer->set(LoginResult{true, {}, {}});
    ASSERT_TRUE(pumpUntil([&] { return successes == 1; }));
    EXPECT_EQ(service->captchaRequests.size(), 2);  // a fresh captcha before the callback
    EXPECT_TRUE(shown("auth_login_email"));
}

TEST_F(LoginPageTest, AFailedSignInShowsTheErrorWithAFreshCaptcha)
{
    // The failure's text is the sign-in service's own answer, the test's data.
    test::allowShownData({QStringLiteral("账号或密码错误")});
    open();
    fillSignIn();
    click(page.get(), "auth_login_submit");
    // The progress comes first so that the refusal has a visible panel to replace.
    held.callbacks.onProgress(signInProgress(1));
    held.answer->set(LoginResult{false, QStringLiteral("账号或密码错误"), {}});

    // The count is part of the wait because the first captcha's picture alone could satisfy
    // captchaShown() before the fresh one has been requested.
    ASSERT_TRUE(pumpUntil([&] { return service->captchaRequests.size() == 2 && captchaShown("login"); }));
    // The app's words for the refusal, the service's under them; the form stays, with no
    // start-up panel in its place.
    const QStringList refused{QStringLiteral("登录未成功\n账号或密码错误")};
    EXPECT_EQ(banners(), refused);
    EXPECT_FALSE(shown("auth_login_failed_progress"));
    EXPECT_TRUE(shown("auth_login_email"));
    EXPECT_TRUE(edit("auth_login_password")->text().isEmpty());
    EXPECT_TRUE(edit("auth_login_captcha_answer")->text().isEmpty());
    EXPECT_TRUE(find<QPushButton>(page.get(), "auth_login_submit")->isEnabled());
    EXPECT_EQ(successes, 0);
    page->grab().toImage().save(QStringLiteral("/tmp/auth-login-failed.png"));

    // The password went with the attempt: the focus waits where it is typed again.
    EXPECT_EQ(page->focusWidget(), edit("auth_login_password"));

    // The notifier's error outlives typing; only a new attempt clears it.
    type(page.get(), "auth_login_email", QStringLiteral("x"));
    EXPECT_EQ(banners(), refused);
}

// A sign-in page opened after another one ended shows none of its banners: the green "signed in"
// of a session that has ended since, or an old refusal, would tell the user something untrue.
TEST_F(LoginPageTest, APageOpensWithoutTheBannersOfAnEarlierOne)
{
    test::allowShownData({QStringLiteral("账号或密码错误")});
    // Success and refusal leave different banners, so both are tried.
    for (const bool accepted : {true, false}) {
        SCOPED_TRACE(accepted ? "after a sign-in" : "after a refusal");
        // Drops the previous round's credentials and answer, so the click below is what fills them
        // again.
        held = {};
        // open() waits for exactly one request; leftovers from the round before would make it
        // fail.
        service->captchaRequests.clear();
        open();
        fillSignIn();
        click(page.get(), "auth_login_submit");
        held.answer->set(LoginResult{accepted, accepted ? QString() : QStringLiteral("账号或密码错误"), {}});
        ASSERT_TRUE(pumpUntil([&] { return service->captchaRequests.size() == 2; }));
        // Without a banner on the first page, finding none on the second would prove nothing.
        ASSERT_EQ(banners().size(), 1);
        // Only the page goes. The container stays, and with it the state that the next page must
        // not show as its own.
        page.reset();

        service->captchaRequests.clear();
        open();
        EXPECT_EQ(banners(), QStringList());
        page.reset();
    }
}

// Enter in any field of a complete sign-in form signs in, the captcha (the last field) too. In a
// form still being filled it says nothing about the fields still to come, but it says what is
// missing in its own field or one above it and puts the focus there (after a refused sign-in the
// password is empty and the user types the new captcha: Enter there says the password is
// missing). The password field's Enter always runs the checks.
TEST_F(LoginPageTest, EnterSignsInACompleteFormAndSaysWhatIsMissingUpToItsField)
{
    const QString noPassword = QStringLiteral("请填写密码");
    const QString noCaptcha = QStringLiteral("请输入验证码");
    // The address is filled in all rows; password and captcha say which other fields are. In the
    // row with Enter in the captcha and no password, the gap lies above the field and is named.
    // With Enter in the address it lies below, so no banner is expected and the focus stays. A
    // null focus is not checked.
    const struct {
        const char* field;
        bool password;
        bool captcha;
        bool sent;
        QStringList banners;
        const char* focus;
    } cases[] = {
        {"auth_login_captcha_answer", true, true, true, {}, nullptr},
        {"auth_login_email", true, true, true, {}, nullptr},
        {"auth_login_password", true, true, true, {}, nullptr},
        {"auth_login_captcha_answer", true, false, false, {noCaptcha}, "auth_login_captcha_answer"},
        {"auth_login_email", true, false, false, {}, "auth_login_email"},
        {"auth_login_password", true, false, false, {noCaptcha}, "auth_login_captcha_answer"},
        {"auth_login_captcha_answer", false, true, false, {noPassword}, "auth_login_password"},
        {"auth_login_email", false, true, false, {}, "auth_login_email"},
    };
    for (const auto& c : cases) {
        // Names the row by its field and its gaps, since a field appears in several rows.
        SCOPED_TRACE(std::string(c.field) + (c.password ? "" : " without a password")
            + (c.captcha ? "" : " without a captcha answer"));
        held = {};
        service->captchaRequests.clear();
        open();
        type(page.get(), "auth_login_email", QStringLiteral("ada@example.org"));
        if (c.password)
            type(page.get(), "auth_login_password", QStringLiteral("secret"));
        if (c.captcha)
            type(page.get(), "auth_login_captcha_answer", QStringLiteral("AB12"));
        QLineEdit* field = edit(c.field);
        // Puts the focus into the field first, so the rows that expect it to stay there have
        // something to compare with.
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(held.credentials.has_value(), c.sent);
        // Only rows that expect a sign-in look into the credentials, which are empty in the
        // others.
        if (c.sent)
            EXPECT_EQ(held.credentials->captchaAnswer, QStringLiteral("AB12"));
        EXPECT_EQ(banners(), c.banners);
        if (c.focus)
            EXPECT_EQ(QApplication::focusWidget(), edit(c.focus));
        // Answers the attempt if one was started, so none is left pending when the page goes; rows
        // that sent nothing have no answer object.
        if (held.answer)
            held.answer->set(LoginResult{false, QStringLiteral("x"), {}});
        page.reset();
        // The next case starts without this one's sign-in error.
        scope.invalidate(authNotifierProvider);
    }
}

// The registration form's Enter follows the same rule: with the confirmation differing, Enter
// above it says nothing, at it or below it says so; once they agree, Enter in any field registers.
TEST_F(LoginPageTest, EnterInAnyFieldOfACompleteRegistrationRegisters)
{
    const QString mismatch = QStringLiteral("两次密码输入不一致");
    // The banners are those expected on the first Enter, while the confirmation is still one
    // character short.
    const struct {
        const char* key;
        QStringList banners;
    } cases[] = {
        {"auth_register_email", {}},
        {"auth_register_password", {}},
        {"auth_register_confirm_password", {mismatch}},
        {"auth_register_display_name", {mismatch}},
        {"auth_register_captcha_answer", {mismatch}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // The records belong to the service, which serves all rows, so both lists start empty for
        // the counts below.
        service->registrations.clear();
        service->captchaRequests.clear();
        open();
        click(page.get(), "auth_register_tab");
        // open() waited for the sign-in captcha; the registration form loads its own after the tab
        // is clicked.
        ASSERT_TRUE(pumpUntil([&] { return captchaShown("register"); }));
        type(page.get(), "auth_register_email", QStringLiteral("bo@example.org"));
        type(page.get(), "auth_register_password", QStringLiteral("12345678"));
        type(page.get(), "auth_register_confirm_password", QStringLiteral("1234567"));
        type(page.get(), "auth_register_captcha_answer", QStringLiteral("XY"));
        QTest::keyClick(edit(c.key), Qt::Key_Return);
        EXPECT_TRUE(service->registrations.isEmpty()) << "the passwords differ";
        EXPECT_EQ(banners(), c.banners);
        // type() replaces what the field holds. Appending would give "123456712345678" and the
        // passwords would still differ.
        type(page.get(), "auth_register_confirm_password", QStringLiteral("12345678"));
        QTest::keyClick(edit(c.key), Qt::Key_Return);
        // No registration was recorded by the first Enter, so this one comes from the second.
        ASSERT_TRUE(pumpUntil([&] { return service->registrations.size() == 1; }));
        EXPECT_EQ(service->registrations.front().answer, QStringLiteral("XY"));
        page.reset();
    }
}

TEST_F(LoginPageTest, LocalChecksSendNothingAndTypingClearsThem)
{
    open();
    type(page.get(), "auth_login_email", QStringLiteral("ada@example.org"));
    type(page.get(), "auth_login_password", QStringLiteral("p"));
    // An answer of spaces counts as missing, though the field is not empty.
    type(page.get(), "auth_login_captcha_answer", QStringLiteral("   "));
    click(page.get(), "auth_login_submit");
    EXPECT_EQ(banners(), QStringList{QStringLiteral("请输入验证码")});
    EXPECT_FALSE(held.credentials.has_value());

    type(page.get(), "auth_login_captcha_answer", QStringLiteral("A"));
    EXPECT_EQ(banners(), QStringList{QStringLiteral("请输入验证码")});  // a captcha answer leaves it
    // The address ends up the same as before: it is the editing that clears the banner, not a
    // different value.
    type(page.get(), "auth_login_email", QStringLiteral("ada@example.org"));
    EXPECT_TRUE(banners().isEmpty());
}

TEST_F(LoginPageTest, RegistrationChecksThenSendsAndOffersToResend)
{
    // With a code the page starts on the registration tab, so the captcha that open() waits for is
    // the registration one.
    open(QStringLiteral("ABCD1234"));
    EXPECT_EQ(page->currentTab(), LoginPage::registerTab);
    // The sign-in form has not asked for a captcha, as its tab has not been opened.
    EXPECT_EQ(service->captchaRequests, QList<AuthCaptchaPurpose>{AuthCaptchaPurpose::registration});
    EXPECT_EQ(edit("referral_registration_input")->text(), QStringLiteral("ABCD1234"));
    // The invite code's section opens by itself.
    EXPECT_TRUE(page->findChild<ReferralRegistrationField*>()->isExpanded());
    EXPECT_FALSE(shown("auth_resend_verification_after_registration"));
    page->grab().toImage().save(QStringLiteral("/tmp/auth-login-register.png"));

    // The trailing space is trimmed before sending; the leading space of the password typed
    // further down is kept and counts in the digest.
    type(page.get(), "auth_register_email", QStringLiteral("bo@example.org "));
    type(page.get(), "auth_register_password", QStringLiteral("1234567"));
    type(page.get(), "auth_register_confirm_password", QStringLiteral("1234567"));
    type(page.get(), "auth_register_captcha_answer", QStringLiteral("XY"));
    click(page.get(), "auth_register_submit");
    // Both passwords are equal and 7 characters long, so only the length can fail.
    EXPECT_EQ(banners(), QStringList{QStringLiteral("密码长度不能少于 8 位")});
    EXPECT_TRUE(service->registrations.isEmpty());

    type(page.get(), "auth_register_password", QStringLiteral(" 12345678"));
    type(page.get(), "auth_register_confirm_password", QStringLiteral(" 12345678"));
    type(page.get(), "auth_register_display_name", QStringLiteral(" Bo "));
    click(page.get(), "auth_register_submit");
    // The resend button was hidden before, so its appearance marks the end of the registration.
    ASSERT_TRUE(pumpUntil([&] { return shown("auth_resend_verification_after_registration"); }));
    ASSERT_EQ(service->registrations.size(), 1);
    const auto& sent = service->registrations.front();
    EXPECT_EQ(sent.email, QStringLiteral("bo@example.org"));
    EXPECT_EQ(sent.passwordHash, passwordDigest(QStringLiteral(" 12345678")));
    EXPECT_EQ(sent.displayName, QStringLiteral("Bo"));
    EXPECT_EQ(sent.challengeId, QStringLiteral("c-1"));
    EXPECT_EQ(sent.answer, QStringLiteral("XY"));
    EXPECT_EQ(sent.referralCode, QStringLiteral("ABCD1234"));
    EXPECT_EQ(banners(), QStringList{QStringLiteral("注册成功，请查收验证邮件后激活账号")});
    EXPECT_EQ(page->currentTab(), LoginPage::registerTab);
    // The trimmed address is carried over to the sign-in form, ready for use after activation.
    EXPECT_EQ(edit("auth_login_email")->text(), QStringLiteral("bo@example.org"));
    EXPECT_TRUE(edit("auth_register_password")->text().isEmpty());
    // The first captcha went with the registration, so a second one has been requested.
    EXPECT_EQ(service->captchaRequests.size(), 2);

    // Nothing is typed here: the resend takes the address that was just registered.
    click(page.get(), "auth_resend_verification_after_registration");
    ASSERT_TRUE(pumpUntil([&] { return banners() == QStringList{QStringLiteral("验证邮件已重新发送")}; }));
    EXPECT_EQ(service->resentTo, QStringList{QStringLiteral("bo@example.org")});
}

TEST_F(LoginPageTest, ATabLoadsItsCaptchaOnlyWhileItHasNone)
{
    service->captchaFails = true;
    // Built without open(), which would wait for a picture that a failing service does not
    // deliver.
    page = std::make_unique<LoginPage>(scope, [] {});
    page->show();
    ASSERT_TRUE(pumpUntil([&] { return service->captchaRequests.size() == 1; }));
    EXPECT_FALSE(captchaShown("login"));  // the box says the load failed; no banner
    EXPECT_TRUE(banners().isEmpty());

    service->captchaFails = false;
    click(page.get(), "auth_register_tab");
    ASSERT_TRUE(pumpUntil([&] { return captchaShown("register"); }));
    click(page.get(), "auth_register_tab");
    // Counts so far: 1 is the failed sign-in load, 2 the registration load. The second click on
    // the tab adds none because that form already has its captcha.
    EXPECT_EQ(service->captchaRequests.size(), 2);
    click(page.get(), "auth_register_captcha_refresh");
    // A refresh, unlike a tab click, asks again even though a picture is shown.
    ASSERT_TRUE(pumpUntil([&] { return service->captchaRequests.size() == 3; }));
    click(page.get(), "auth_login_tab");  // it still has none
    ASSERT_TRUE(pumpUntil([&] { return captchaShown("login"); }));
    EXPECT_EQ(service->captchaRequests.back(), AuthCaptchaPurpose::login);
}

TEST_F(LoginPageTest, CloseAbandonsARunningSignIn)
{
    open();
    fillSignIn();
    click(page.get(), "auth_login_submit");
    // The spy must be connected before the click, or it would miss the signal.
    QSignalSpy closing(page.get(), &LoginPage::closeRequested);
    click(page.get(), "auth_close");
    // The held sign-in is never answered, so the cancellation comes from closing alone. The page
    // only asks to be closed; it still exists here, owned by the test.
    EXPECT_TRUE(held.cancelled);
    EXPECT_EQ(closing.count(), 1);
}

TEST_F(LoginPageTest, ACompletedResetFillsTheAddressAndShowsItsMessageWhenThereIsOne)
{
    test::allowShownData({QStringLiteral("密码已重置")});
    // The same reset runs with a message and with a null string.
    for (const QString& message : {QStringLiteral("密码已重置"), QString()}) {
        service->completeResult = {true, message};
        open();
        type(page.get(), "auth_login_email", QStringLiteral("cy@example.org "));
        type(page.get(), "auth_login_password", QStringLiteral("old"));
        click(page.get(), "auth_open_password_reset");
        PasswordResetDialog* dialog = nullptr;
        // The predicate also stores the dialog it finds, so the pointer is set once the wait
        // succeeds.
        ASSERT_TRUE(pumpUntil([&] { return (dialog = page->findChild<PasswordResetDialog*>()) != nullptr; }));
        // The dialog takes the address as typed, with its trailing space.
        EXPECT_EQ(edit("auth_password_reset_email")->text(), QStringLiteral("cy@example.org "));
        click(dialog, "auth_password_reset_request");
        // The code and the new password are typed only after the request for a code has been
        // answered.
        ASSERT_TRUE(pumpUntil([&] { return dialog->codeSent(); }));
        type(dialog, "auth_password_reset_code", QStringLiteral("123456"));
        type(dialog, "auth_password_reset_new_password", QStringLiteral("newpassword"));
        type(dialog, "auth_password_reset_confirm_password", QStringLiteral("newpassword"));
        click(dialog, "auth_password_reset_complete");

        // The field held the address with a trailing space, so the trimmed form appears only when
        // the reset has been completed and the old text cannot end the wait early.
        ASSERT_TRUE(pumpUntil([&] { return edit("auth_login_email")->text() == QStringLiteral("cy@example.org"); }));
        EXPECT_TRUE(edit("auth_login_password")->text().isEmpty());
        // Without a message there is no empty banner.
        EXPECT_EQ(banners(), message.isEmpty() ? QStringList{} : QStringList{message});
        page.reset();
        // Prepares the next round, where open() again expects exactly one request.
        service->captchaRequests.clear();
    }
}

TEST_F(LoginPageTest, TheResendDialogTakesOnlyAValidAddress)
{
    open();
    type(page.get(), "auth_login_email", QStringLiteral("dee@example"));
    click(page.get(), "auth_open_resend_verification");
    ResendVerificationDialog* dialog = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (dialog = page->findChild<ResendVerificationDialog*>()) != nullptr; }));
    // The address moves into the dialog even though it is not valid; it is checked on sending.
    EXPECT_EQ(edit("auth_resend_verification_email")->text(), QStringLiteral("dee@example"));
    click(dialog, "auth_resend_verification");
    EXPECT_TRUE(dialog->isVisible());  // no dot after the "@": it stays open and says nothing
    EXPECT_TRUE(service->resentTo.isEmpty());

    // Replaces the invalid address. The surrounding spaces do not make it invalid and are gone
    // from what is sent.
    type(dialog, "auth_resend_verification_email", QStringLiteral(" dee@example.org "));
    click(dialog, "auth_resend_verification");
    ASSERT_TRUE(pumpUntil([&] { return banners() == QStringList{QStringLiteral("验证邮件已重新发送")}; }));
    EXPECT_EQ(service->resentTo, QStringList{QStringLiteral("dee@example.org")});
    click(page.get(), "auth_register_tab");
    EXPECT_TRUE(shown("auth_resend_verification_after_registration"));  // the address is now pending
}

// In English both tabs read in English and follow a switch to simplified Chinese and back while
// the page is open.
TEST_F(LoginPageTest, InEnglishBothTabsShowNoChineseTextAndFollowASwitch)
{
    // Widgets that already exist keep their texts when the table changes, so they are retranslated
    // explicitly and pending events processed before anything is read. Before open() this only
    // sets the table from which the page is then built.
    const auto use = [](brivanta::common::Language language) {
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(language)));
        retranslateWidgets(QApplication::allWidgets());
        QApplication::processEvents();
    };
    // Gives the texts found as one string, so a failed comparison with "" prints them.
    const auto chinese = [](const QWidget* view) { return test::chineseTextsShown(view).join(QStringLiteral(" | ")).toStdString(); };
    use(brivanta::common::LANGUAGE_EN_US);
    open();
    EXPECT_EQ(chinese(page.get()), "") << "sign-in";
    EXPECT_EQ(test::cutTextsShown(page.get()).join(QStringLiteral(" | ")).toStdString(), "") << "sign-in";
    EXPECT_TRUE(test::saveTestScreenshot(page->grab().toImage(), QStringLiteral("auth_login_en.png")));
    // The texts are checked again for this tab, as only shown texts are collected.
    click(page.get(), "auth_register_tab");
    QApplication::processEvents();
    EXPECT_EQ(chinese(page.get()), "") << "registration";
    EXPECT_EQ(test::cutTextsShown(page.get()).join(QStringLiteral(" | ")).toStdString(), "") << "registration";
    use(brivanta::common::LANGUAGE_ZH_CN);
    // Shows that the switch took effect and that the search does find Chinese text; otherwise the
    // empty results around it would mean little.
    EXPECT_NE(chinese(page.get()), "");
    use(brivanta::common::LANGUAGE_EN_US);
    EXPECT_EQ(chinese(page.get()), "") << "registration after a switch back";
}

}  // namespace
}  // namespace tolvane
