/*
 * Shows the sign-in and registration forms on one page and runs their requests. A submit method
 * reads and checks the fields, turns the password into a digest and starts a coroutine, which
 * reaches the page through a QPointer and looks at it again after a wait, because the page may be
 * gone by then. Outcomes arrive by two ways: the notifier's state, whose change signal calls
 * render, and a message local to the page. Methods change this state and leave banners, progress
 * panels and enabled buttons to render. A sign-in or registration attempt is followed by a new
 * captcha.
 */
#include "features/auth/presentation/login/login_page.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/log/tagged_logger.h"
#include "core/startup/progress/startup_progress_panel.h"
#include "core/state/provider_container.h"
#include "core/theme/app_icons.h"
#include "core/utils/secret_wipe.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/themed_text_field.h"
#include "features/auth/presentation/login/auth_captcha_field.h"
#include "features/auth/presentation/login/auth_text_field.h"
#include "features/auth/presentation/login/login_input_rules.h"
#include "features/auth/presentation/login/referral_registration_field.h"
#include "features/auth/presentation/login/resend_verification_dialog.h"
#include "features/auth/presentation/reset/password_reset_dialog.h"
#include "features/auth/state/auth_notifier.h"

#include <QButtonGroup>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tolvane {

namespace {

const TaggedLogger logger(QStringLiteral("LoginPage"));

constexpr int kPagePadding = 24;
constexpr int kSectionSpacing = 16;
constexpr int kFieldSpacing = 12;
// The sign-in dialog gives the page 540: with these gaps the whole sign-in form, its two links
// included, fits below the header without scrolling.
constexpr int kHeaderSpacing = 8;
constexpr int kFormRowSpacing = 8;
constexpr int kBannerPadding = 12;
constexpr int kBannerRadius = 8;
constexpr int kBadgeSize = 64;
constexpr double kBadgeGlyphSize = 36;
constexpr double kBannerIconSize = 20;
constexpr double kButtonSpinnerSize = 18;
constexpr double kButtonSpinnerStroke = 2;
constexpr int kSubmitHeight = 44;
// Page indexes of `loginBody_`; buildLoginForm must add the form first and the progress page
// second.
enum LoginBody { formBody, progressBody };


// Lays out `parent`, or a new widget when it is null. The new one has no parent until the caller
// puts it in a layout, stack or scroll area.
QWidget* column(QWidget* parent, int spacing)
{
    auto* holder = parent ? parent : new QWidget;
    columnLayout(holder, {0, 0, 0, 0}, spacing);
    return holder;
}

QScrollArea* scrolling(QWidget* content)
{
    auto* scroll = new QScrollArea;
    scroll->setWidget(content);
    // The content follows the width of the viewport, which is what lets the horizontal bar stay
    // off; only the height scrolls.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return scroll;
}

// A full-width button whose label gives way to a small spinner while its action runs.
QPushButton* submitButton(const QString& label, const QString& key)
{
    QPushButton* button = appButton(ButtonVariant::filled, label, key);
    button->setMinimumHeight(kSubmitHeight);
    // renderSubmit blanks the button's text while busy and reads it back from this property, so
    // the label must be stored here.
    button->setProperty("label", label);
    auto* spinner = new CircularProgress(kButtonSpinnerSize, kButtonSpinnerStroke, QColor());
    spinner->setObjectName(key + QStringLiteral("_spinner"));
    // The spinner lies over the button, so mouse events have to pass through it to reach the
    // button.
    spinner->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = rowLayout(button, {0, 0, 0, 0});
    layout->addWidget(spinner, 0, Qt::AlignCenter);
    spinner->hide();
    return button;
}

QString glyphOf(AppIcon icon)
{
    return iconGlyphName(icon);
}

}  // namespace

LoginPage::LoginPage(ProviderContainer& scope, std::function<void()> onLoginSuccess, QString initialReferralCode,
                     QWidget* parent)
    : QWidget(parent),
      scope_(scope),
      onLoginSuccess_(std::move(onLoginSuccess))
{
    setObjectName(QStringLiteral("auth_login_page"));
    auto* outer = columnLayout(this, {kPagePadding, kPagePadding, kPagePadding, kPagePadding}, kSectionSpacing);

    // The header, banners and forms are all built before selectTab and render run, because those
    // two use the chips, the stack and the fields without a null check.
    outer->addWidget(buildHeader());
    errorBanner_ = buildMessageBanner(QStringLiteral("auth_message_banner"));
    successBanner_ = buildMessageBanner(QStringLiteral("auth_message_banner"));
    outer->addWidget(errorBanner_);
    outer->addWidget(successBanner_);

    pages_ = new QStackedWidget;
    // The order of the two pages must match the values of Tab: selectTab uses the tab itself as
    // the page index.
    pages_->addWidget(scrolling(buildLoginForm()));
    pages_->addWidget(scrolling(buildRegisterForm()));
    outer->addWidget(pages_, 1);

    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    QPushButton* closeButton = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.close"), QStringLiteral("关闭")), QStringLiteral("auth_close"));
    connect(closeButton, &QPushButton::clicked, this, [this] { closePage(); });
    closeRow->addWidget(closeButton);
    outer->addLayout(closeRow);

    // The field exists only once buildRegisterForm has run, so the code is set here. A code also
    // picks the opening tab: with one, the page starts on registration and loads that captcha;
    // with an empty one, it starts on sign-in.
    referral_->setCode(initialReferralCode);
    const Tab initial = initialReferralCode.isEmpty() ? signInTab : registerTab;
    selectTab(initial);

    // A page opens with no banner of an earlier one: the notifier still holds the last sign-in's
    // words (a green "signed in" after the session has ended since, or an old refusal).
    auth().clearError();
    connect(&auth(), &AuthNotifier::changed, this, [this] { render(); });
    // The signal reports later changes only, so the first state has to be drawn by hand.
    render();

    const AuthCaptchaPurpose first =
        initial == registerTab ? AuthCaptchaPurpose::registration : AuthCaptchaPurpose::login;
    // A zero timer starts the load from the event loop, after the constructor and its caller have
    // finished. With the page as the timer's context, nothing runs if the page is deleted first.
    QTimer::singleShot(0, this, [this, first] { launchGuarded(loadCaptcha(QPointer<LoginPage>(this), first)); });
}

LoginPage::~LoginPage() = default;

AuthNotifier& LoginPage::auth() const
{
    return scope_.read(authNotifierProvider);
}

LoginPage::Tab LoginPage::currentTab() const
{
    // The visible page is the one record of the current tab, so there is no second field that
    // could disagree with it.
    return pages_->currentIndex() == registerTab ? registerTab : signInTab;
}

QWidget* LoginPage::buildHeader()
{
    QWidget* header = column(nullptr, kHeaderSpacing);
    auto* layout = static_cast<QVBoxLayout*>(header->layout());

    auto* badge = new QLabel(glyphOf(AppIcon::cloudSync));
    badge->setObjectName(QStringLiteral("auth_app_badge"));
    badge->setFixedSize(kBadgeSize, kBadgeSize);
    badge->setAlignment(Qt::AlignCenter);
    badge->setFont(iconFont(kBadgeGlyphSize));
    // Colours are written into the style sheet as fixed values, so they are set again from the
    // watcher. The radius is half the badge's side, 64 / 2 = 32, which makes the square a circle.
    watchTheme(badge, [badge] {
        const ColorScheme& colors = themeOf(badge).colorScheme;
        badge->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: %3px; }")
                                 .arg(colors.primaryContainer.name(), colors.onPrimaryContainer.name())
                                 .arg(kBadgeSize / 2));
    });
    layout->addWidget(badge, 0, Qt::AlignHCenter);
    QLabel* title = themedLabel(tolvane::tr(QStringLiteral("app.title"), QStringLiteral("Tolvane")), styleLook(&TextTheme::headlineSmall, onSurface()));
    title->setAlignment(Qt::AlignHCenter);
    layout->addWidget(title);

    auto* tabRow = rowLayout(kFieldSpacing);
    tabs_ = new QButtonGroup(this);
    // Checking one chip unchecks the other, so selectTab needs to set only the chosen one.
    tabs_->setExclusive(true);
    loginTab_ = appButton(ButtonVariant::filterChip, tolvane::tr(QStringLiteral("auth.sign_in"), QStringLiteral("登录")), QStringLiteral("auth_login_tab"));
    registerTab_ = appButton(ButtonVariant::filterChip, tolvane::tr(QStringLiteral("auth.register"), QStringLiteral("注册")), QStringLiteral("auth_register_tab"));
    tabs_->addButton(loginTab_, signInTab);
    tabs_->addButton(registerTab_, registerTab);
    for (QPushButton* tab : {loginTab_, registerTab_}) {
        tab->setCheckable(true);
        tabRow->addWidget(tab, 1);
    }
    // idClicked answers clicks, not setChecked, so selectTab can run in the constructor without
    // setting off the captcha load and the clearing in tabTapped.
    connect(tabs_, &QButtonGroup::idClicked, this, [this](int id) { tabTapped(Tab(id)); });
    layout->addLayout(tabRow);
    return header;
}

QFrame* LoginPage::buildMessageBanner(const QString& key)
{
    auto* banner = new QFrame;
    banner->setObjectName(key);
    auto* row = rowLayout(banner, {kBannerPadding, kBannerPadding, kBannerPadding, kBannerPadding}, kFieldSpacing);
    auto* icon = new QLabel;
    icon->setObjectName(QStringLiteral("auth_message_banner_icon"));
    icon->setFixedSize(qRound(kBannerIconSize), qRound(kBannerIconSize));
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* label = new QLabel;
    label->setObjectName(QStringLiteral("auth_message_banner_text"));
    // Messages can come from the notifier's results, so markup in one is shown as plain characters
    // instead of being rendered.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    row->addWidget(label, 1);
    // Starts hidden; renderBanner later finds the icon and the text by their object names and
    // shows the banner once there is a message.
    banner->hide();
    return banner;
}

// Builds a stack of two pages: the form, with the progress of a failed sign-in above its fields,
// and a page holding just the running progress. render switches between them.
QWidget* LoginPage::buildLoginForm()
{
    loginBody_ = new QStackedWidget;

    QWidget* form = column(nullptr, kFormRowSpacing);
    auto* layout = static_cast<QVBoxLayout*>(form->layout());
    failedProgress_ = new StartupProgressPanel(StartupProgress{}, true);
    failedProgress_->setObjectName(QStringLiteral("auth_login_failed_progress"));
    layout->addWidget(failedProgress_);
    ThemedTextField* email = authTextField(tolvane::tr(QStringLiteral("auth.email"), QStringLiteral("邮箱")), QStringLiteral("auth_login_email"));
    loginEmail_ = email->lineEdit();
    loginEmail_->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    layout->addWidget(email);
    ThemedTextField* password = authPasswordField(tolvane::tr(QStringLiteral("auth.password"), QStringLiteral("密码")), QStringLiteral("auth_login_password"), true);
    loginPassword_ = password->lineEdit();
    connect(loginPassword_, &QLineEdit::returnPressed, this, [this] { doLogin(); });
    layout->addWidget(password);
    // textEdited fires for typing but not for setText. runRegister fills in the e-mail after
    // showing its success message, and with textChanged that message would vanish at once.
    for (QLineEdit* edit : {loginEmail_, loginPassword_}) {
        connect(edit, &QLineEdit::textEdited, this, [this] { clearLocalMessage(); });
    }
    loginCaptchaField_ = new AuthCaptchaField({QStringLiteral("auth_login_captcha_answer"),
                                               QStringLiteral("auth_login_captcha_image"),
                                               QStringLiteral("auth_login_captcha_refresh")});
    connect(loginCaptchaField_, &AuthCaptchaField::refreshRequested, this,
            [this] { launchGuarded(loadCaptcha(QPointer<LoginPage>(this), AuthCaptchaPurpose::login)); });
    layout->addWidget(loginCaptchaField_);
    loginSubmit_ = submitButton(tolvane::tr(QStringLiteral("auth.sign_in"), QStringLiteral("登录")), QStringLiteral("auth_login_submit"));
    connect(loginSubmit_, &QPushButton::clicked, this, [this] { doLogin(); });
    // Enter in these two fields signs in only if enterChecks agrees, while the password field
    // above submits directly.
    for (QLineEdit* edit : {loginEmail_, loginCaptchaField_->answerEdit()}) {
        connect(edit, &QLineEdit::returnPressed, this, [this, edit] {
            if (enterChecks(edit))
                doLogin();
        });
    }
    layout->addWidget(loginSubmit_);
    auto* links = new QHBoxLayout;
    forgotPassword_ = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("auth.forgot_password"), QStringLiteral("忘记密码？")),
                                QStringLiteral("auth_open_password_reset"));
    connect(forgotPassword_, &QPushButton::clicked, this, [this] { openPasswordResetDialog(); });
    resendQuestion_ = appButton(ButtonVariant::text,
                                tolvane::tr(QStringLiteral("auth.resend_verification_question"), QStringLiteral("验证邮件已过期或未收到？")),
                                QStringLiteral("auth_open_resend_verification"));
    connect(resendQuestion_, &QPushButton::clicked, this, [this] { openResendVerificationDialog(); });
    links->addWidget(forgotPassword_);
    links->addStretch(1);
    links->addWidget(resendQuestion_);
    layout->addLayout(links);
    layout->addStretch(1);
    loginBody_->addWidget(form);

    QWidget* running = column(nullptr, 0);
    runningProgress_ = new StartupProgressPanel(StartupProgress{}, false);
    runningProgress_->setObjectName(QStringLiteral("auth_login_progress"));
    running->layout()->addWidget(runningProgress_);
    static_cast<QVBoxLayout*>(running->layout())->addStretch(1);
    loginBody_->addWidget(running);
    return loginBody_;
}

QWidget* LoginPage::buildRegisterForm()
{
    QWidget* form = column(nullptr, kFormRowSpacing);
    auto* layout = static_cast<QVBoxLayout*>(form->layout());
    ThemedTextField* email = authTextField(tolvane::tr(QStringLiteral("auth.email"), QStringLiteral("邮箱")), QStringLiteral("auth_register_email"));
    registerEmail_ = email->lineEdit();
    registerEmail_->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    ThemedTextField* password = authPasswordField(tolvane::tr(QStringLiteral("auth.password_with_min_length"), QStringLiteral("密码（至少 8 位）")),
                                                  QStringLiteral("auth_register_password"), true);
    registerPassword_ = password->lineEdit();
    ThemedTextField* confirmation = authPasswordField(tolvane::tr(QStringLiteral("auth.confirm_password"), QStringLiteral("确认密码")),
        QStringLiteral("auth_register_confirm_password"), true);
    registerConfirmation_ = confirmation->lineEdit();
    ThemedTextField* displayName = authTextField(tolvane::tr(QStringLiteral("auth.display_name_optional"), QStringLiteral("显示名称（可选）")),
                                                 QStringLiteral("auth_register_display_name"));
    registerDisplayName_ = displayName->lineEdit();
    for (ThemedTextField* field : {email, password, confirmation, displayName}) {
        layout->addWidget(field);
        connect(field->lineEdit(), &QLineEdit::textEdited, this, [this] { clearLocalMessage(); });
    }
    // Created without a code, because the constructor sets the initial one after both forms are
    // built.
    referral_ = new ReferralRegistrationField(QString());
    layout->addWidget(referral_);
    registerCaptchaField_ = new AuthCaptchaField({QStringLiteral("auth_register_captcha_answer"),
                                                  QStringLiteral("auth_register_captcha_image"),
                                                  QStringLiteral("auth_register_captcha_refresh")});
    connect(registerCaptchaField_, &AuthCaptchaField::refreshRequested, this,
            [this] { launchGuarded(loadCaptcha(QPointer<LoginPage>(this), AuthCaptchaPurpose::registration)); });
    layout->addWidget(registerCaptchaField_);
    registerSubmit_ = submitButton(tolvane::tr(QStringLiteral("auth.register"), QStringLiteral("注册")), QStringLiteral("auth_register_submit"));
    connect(registerSubmit_, &QPushButton::clicked, this, [this] { doRegister(); });
    // All six text fields go through enterChecks before Enter registers, the password fields
    // included, unlike on the sign-in form.
    for (QLineEdit* edit : {registerEmail_, registerPassword_, registerConfirmation_, registerDisplayName_,
             referral_->codeEdit(), registerCaptchaField_->answerEdit()}) {
        connect(edit, &QLineEdit::returnPressed, this, [this, edit] {
            if (enterChecks(edit))
                doRegister();
        });
    }
    layout->addWidget(registerSubmit_);
    // render keeps this button hidden until there is an address in `pendingVerificationEmail_`,
    // which is also the address it resends to.
    resendAfterRegistration_ = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("auth.resend_verification"), QStringLiteral("重新发送验证邮件")),
                                         QStringLiteral("auth_resend_verification_after_registration"));
    setButtonIcon(resendAfterRegistration_, AppIcon::inbox);
    connect(resendAfterRegistration_, &QPushButton::clicked, this, [this] { resendVerification(); });
    layout->addWidget(resendAfterRegistration_, 0, Qt::AlignLeft);
    layout->addStretch(1);
    return form;
}

// Moves the chip and the page together. It neither clears messages nor loads a captcha, so the
// constructor can use it as well as a tap.
void LoginPage::selectTab(Tab tab)
{
    (tab == registerTab ? registerTab_ : loginTab_)->setChecked(true);
    pages_->setCurrentIndex(tab);
}

void LoginPage::tabTapped(Tab tab)
{
    selectTab(tab);
    clearMessages();
    const AuthCaptchaPurpose purpose = tab == registerTab ? AuthCaptchaPurpose::registration : AuthCaptchaPurpose::login;
    // Each form keeps its own captcha. Going from sign-in to registration and back loads the
    // registration one on the first visit and reuses the sign-in one; after a failed load the slot
    // is empty, so returning to the tab tries again.
    if (!captcha(purpose)) {
        launchGuarded(loadCaptcha(QPointer<LoginPage>(this), purpose));
    }
    render();
}

AuthCaptchaField* LoginPage::captchaField(AuthCaptchaPurpose purpose) const
{
    return purpose == AuthCaptchaPurpose::login ? loginCaptchaField_ : registerCaptchaField_;
}

// Returned by reference so that loadCaptcha can store into the slot of either form.
std::optional<AuthCaptcha>& LoginPage::captcha(AuthCaptchaPurpose purpose)
{
    return purpose == AuthCaptchaPurpose::login ? loginCaptcha_ : registerCaptcha_;
}

// Fetches a new captcha for one form and stores it in both the page's slot and the field. A
// failure ends in the same steps with an empty value, so the caller gets no exception from the
// load and can carry on.
QCoro::Task<void> LoginPage::loadCaptcha(QPointer<LoginPage> self, AuthCaptchaPurpose purpose)
{
    if (!self) {
        co_return;
    }
    // The field is a child of the page, so the check of `self` after the wait also covers this raw
    // pointer.
    AuthCaptchaField* field = self->captchaField(purpose);
    field->setLoading(true);
    // The typed answer belongs to the picture being replaced, so it goes as soon as the load
    // begins.
    field->answerEdit()->clear();
    std::optional<AuthCaptcha> loaded;
    try {
        auto call = self->auth().createAuthCaptcha(purpose);
        loaded = co_await std::move(call);
    } catch (...) {
        // The box says the load failed and its refresh button retries; no banner.
        logger.w(QStringLiteral("captcha could not be loaded"), {.error = std::current_exception()});
    }
    if (!self) {
        co_return;
    }
    // An empty result replaces the earlier captcha as well. The submit checks then ask for a
    // captcha instead of sending the old challenge.
    self->captcha(purpose) = loaded;
    // Set before loading ends: setCaptcha marks the picture as decoding, so the spinner carries on
    // until the picture is ready instead of giving way to the earlier page in between.
    field->setCaptcha(loaded);
    field->setLoading(false);
}

void LoginPage::doLogin()
{
    // The submit button is disabled while busy, but Enter in the password field comes here
    // directly, so the busy state is tested again.
    if (auth().state().isLoading) {
        return;
    }
    clearMessages();
    const QString email = loginEmail_->text().trimmed();
    QString password = loginPassword_->text();
    QString answer = loginCaptchaField_->answerEdit()->text().trimmed();
    // Passing this check means that `loginCaptcha_` has a value, which the access to its challenge
    // id below relies on.
    if (const std::optional<InputFailure> failure =
            signInInputFailure({email, password, loginCaptcha_.has_value(), answer})) {
        wipeSecret(password);
        wipeSecret(answer);
        showGap(*failure, signInTab);
        return;
    }
    QString digest = passwordDigest(password);
    wipeSecret(password);
    // Emptied before the request starts, so after a refusal the user has to type the password
    // again.
    loginPassword_->clear();
    launchGuarded(runLogin(QPointer<LoginPage>(this), email, std::move(digest), loginCaptcha_->challengeId,
                           std::move(answer)));
}

// The parameters come in a different order from those of the notifier's login, which takes the
// answer and challenge first. Several are plain strings, so the compiler would not notice a swap.
QCoro::Task<void> LoginPage::runLogin(QPointer<LoginPage> self, QString email, QString digest, QString challengeId,
                                      QString answer)
{
    // Moved, not copied: the notifier wipes what it is handed once the call is made.
    auto call = self->auth().login(std::move(answer), challengeId, email, std::move(digest));
    const bool signedIn = co_await std::move(call);
    if (!self) {
        co_return;
    }
    // Runs after success and refusal alike, so the next attempt starts with a new picture and an
    // empty answer.
    auto reloading = loadCaptcha(self, AuthCaptchaPurpose::login);
    co_await std::move(reloading);
    // Comes after the reload, which has just emptied the answer field. `self` is tested again
    // because the page may have closed during that second wait.
    if (self && !signedIn) {
        self->takeFocusAfterRefusal();
    }
    if (self && signedIn && self->onLoginSuccess_) {
        // A copy: the host may delete the page (and its callback) from inside the call.
        const std::function<void()> onSuccess = self->onLoginSuccess_;
        // Nothing may touch the page after this call, so it stays the last step.
        onSuccess();
    }
}

// Follows the same path as doLogin, with a confirmation to compare and two optional fields. The
// display name and referral code are not checked here and may be sent empty.
void LoginPage::doRegister()
{
    clearMessages();
    const QString email = registerEmail_->text().trimmed();
    QString password = registerPassword_->text();
    QString confirmation = registerConfirmation_->text();
    QString answer = registerCaptchaField_->answerEdit()->text().trimmed();
    // As in doLogin, getting past this check guarantees that `registerCaptcha_` has a value for
    // the challenge id used below.
    const std::optional<InputFailure> failure =
        registrationInputFailure({email, password, confirmation, registerCaptcha_.has_value(), answer});
    if (failure) {
        wipeSecret(password);
        wipeSecret(confirmation);
        wipeSecret(answer);
        showGap(*failure, registerTab);
        return;
    }
    QString digest = passwordDigest(password);
    wipeSecret(password);
    wipeSecret(confirmation);
    registerPassword_->clear();
    registerConfirmation_->clear();
    launchGuarded(runRegister(QPointer<LoginPage>(this), email, std::move(digest),
                              registerDisplayName_->text().trimmed(), registerCaptcha_->challengeId,
                              std::move(answer), referral_->codeEdit()->text().trimmed()));
}

QCoro::Task<void> LoginPage::runRegister(QPointer<LoginPage> self, QString email, QString digest, QString displayName,
                                         QString challengeId, QString answer, QString referralCode)
{
    auto call = self->auth().registerAccount(std::move(answer), challengeId, displayName, email, std::move(digest),
                                             referralCode);
    const RegisterResult result = co_await std::move(call);
    if (!self) {
        co_return;
    }
    auto reloading = loadCaptcha(self, AuthCaptchaPurpose::registration);
    co_await std::move(reloading);
    // A refusal adds no local message; the banner then shows whatever error the notifier's state
    // holds.
    if (!self || !result.success) {
        co_return;
    }
    // Set before showSuccess, whose render makes the resend button visible only if this address is
    // there.
    self->pendingVerificationEmail_ = email;
    self->showSuccess(result.message.isEmpty()
                          ? tolvane::tr(QStringLiteral("auth.register_verification_sent"), QStringLiteral("注册成功，请查收验证邮件后激活账号"))
                          : result.message);
    // The page stays on the registration tab; the address waits in the sign-in form for when the
    // user switches.
    self->loginEmail_->setText(email);
    self->loginPassword_->clear();
}

// Without an argument the mail goes to the pending address. An argument that is blank after
// trimming does not fall back to it: the method returns and sends nothing.
void LoginPage::resendVerification(std::optional<QString> requestedEmail)
{
    const QString email = requestedEmail ? requestedEmail->trimmed() : pendingVerificationEmail_.value_or(QString());
    if (email.isEmpty()) {
        return;
    }
    clearMessages();
    launchGuarded(runResend(QPointer<LoginPage>(this), email));
}

QCoro::Task<void> LoginPage::runResend(QPointer<LoginPage> self, QString email)
{
    auto call = self->auth().resendEmailVerification(email);
    const VerificationMailResult result = co_await std::move(call);
    // A failed resend sets no message of its own, and the earlier ones were cleared before the
    // call.
    if (self && result.success) {
        self->showSuccess(result.message.isEmpty() ? tolvane::tr(QStringLiteral("auth.verification_resent"), QStringLiteral("验证邮件已重新发送"))
                                                   : result.message);
    }
}

void LoginPage::openResendVerificationDialog()
{
    launchGuarded(runResendDialog(QPointer<LoginPage>(this), loginEmail_->text()));
}

// Asks for an address, starting from what the sign-in form holds. If the dialog yields none, the
// page stays as it was.
QCoro::Task<void> LoginPage::runResendDialog(QPointer<LoginPage> self, QString email)
{
    auto asking = ResendVerificationDialog::ask(self, email);
    const std::optional<QString> chosen = co_await std::move(asking);
    if (!self || !chosen) {
        co_return;
    }
    self->pendingVerificationEmail_ = *chosen;
    self->resendVerification(*chosen);
    // resendVerification returns before drawing when the address is blank, so this call brings the
    // page up to date with the pending address in either case.
    self->render();
}

void LoginPage::openPasswordResetDialog()
{
    launchGuarded(runPasswordReset(QPointer<LoginPage>(this), loginEmail_->text()));
}

// Runs the reset dialog and carries the address it completed with into the sign-in form, with the
// password left empty for the new one to be typed.
QCoro::Task<void> LoginPage::runPasswordReset(QPointer<LoginPage> self, QString email)
{
    auto asking = PasswordResetDialog::ask(self, self->scope_, email);
    const std::optional<CompletedPasswordReset> completed = co_await std::move(asking);
    if (!self || !completed) {
        co_return;
    }
    self->loginEmail_->setText(completed->email);
    self->loginPassword_->clear();
    // A banner shows whenever a message is set, even an empty one, so an empty text must clear the
    // message rather than be shown.
    if (completed->message.isEmpty()) {
        self->clearLocalMessage();
    } else {
        self->showSuccess(completed->message);
    }
}

// Cancels a sign-in first, then tells listeners, then rejects the nearest dialog among the
// ancestors. On a page outside any dialog the loop runs out and the signal is the only notice
// given.
void LoginPage::closePage()
{
    auth().cancelLogin();
    emit closeRequested();
    for (QWidget* host = parentWidget(); host; host = host->parentWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(host)) {
            dialog->reject();
            break;
        }
    }
}

// Errors and successes share one local slot, so a new message of either kind replaces the last.
void LoginPage::showError(const QString& message)
{
    localMessage_ = message;
    localMessageIsError_ = true;
    render();
}

void LoginPage::showSuccess(const QString& message)
{
    localMessage_ = message;
    localMessageIsError_ = false;
    render();
}

// Drops the local message and the notifier's, for the start of a new action. Typing uses
// clearLocalMessage instead, which leaves the notifier's words in place.
void LoginPage::clearMessages()
{
    localMessage_.reset();
    auth().clearError();
    render();
}

void LoginPage::clearLocalMessage()
{
    // Called on each edit of a field, so it redraws only when there was a message to remove.
    if (localMessage_) {
        localMessage_.reset();
        render();
    }
}

// Draws the whole page from the notifier's state, the local message and the pending address. It
// sets every part anew each time, so it can be called after any change and in any order.
void LoginPage::render()
{
    const AuthNotifierState& state = auth().state();
    const bool busy = state.isLoading;

    // A local message hides the notifier's message of the same kind only. With a local success and
    // an error in the state, both banners show; with a local error and an error in the state, the
    // local one wins.
    const std::optional<QString> error = localMessage_ && localMessageIsError_ ? localMessage_ : state.error;
    const std::optional<QString> success = localMessage_ && !localMessageIsError_ ? localMessage_ : state.successMessage;
    renderBanner(errorBanner_, error, true);
    renderBanner(successBanner_, success, false);

    for (QPushButton* tab : {loginTab_, registerTab_}) {
        tab->setEnabled(!busy);
    }
    // Each panel gets its record before it shows, so its content shows with it.
    const bool showRunning = busy && state.loginProgress.has_value();
    if (showRunning) {
        runningProgress_->setProgress(*state.loginProgress, false);
    }
    // The progress page needs a progress record too. A busy state without one keeps the form in
    // view, with the spinner in its button.
    loginBody_->setCurrentIndex(showRunning ? progressBody : formBody);
    // After a failure the record is still held, so the form returns with the steps that were
    // reached shown above its fields.
    const bool showFailed = !busy && state.error.has_value() && state.loginProgress.has_value();
    if (showFailed) {
        failedProgress_->setProgress(*state.loginProgress, true);
    }
    failedProgress_->setVisible(showFailed);
    // The notifier has one busy flag for both forms, so the spinner goes to the tab in view while
    // both submit buttons are disabled.
    renderSubmit(loginSubmit_, busy && currentTab() == signInTab);
    renderSubmit(registerSubmit_, busy && currentTab() == registerTab);
    loginSubmit_->setEnabled(!busy);
    registerSubmit_->setEnabled(!busy);
    forgotPassword_->setEnabled(!busy);
    resendQuestion_->setEnabled(!busy);
    referral_->setInputEnabled(!busy);
    resendAfterRegistration_->setVisible(pendingVerificationEmail_.has_value());
    resendAfterRegistration_->setEnabled(!busy);
}

QSize LoginPage::sizeHint() const
{
    QSize hint = QWidget::sizeHint();
    // A minimum height set on the page is taken as the room for the forms, and visible banners are
    // added to it. With a minimum of 540 and one banner whose hint is 44 high, the page asks for
    // 540 + 44 + 16 = 600.
    if (minimumHeight() > 0) {
        hint.setHeight(minimumHeight() + bannersHeight());
    }
    return hint;
}

int LoginPage::bannersHeight() const
{
    int height = 0;
    for (const QFrame* banner : {errorBanner_, successBanner_}) {
        // isVisibleTo answers for the banner's own state even before the page is on screen, where
        // isVisible would say false and the height would come out too small.
        if (banner->isVisibleTo(this)) {
            height += banner->sizeHint().height() + kSectionSpacing;
        }
    }
    return height;
}

void LoginPage::renderBanner(QFrame* banner, const std::optional<QString>& message, bool isError)
{
    // A banner without a message is hidden and keeps its last text and colours, which are replaced
    // before it matters again.
    banner->setVisible(message.has_value());
    // What the page asks for follows what its banners take.
    updateGeometry();
    if (!message) {
        return;
    }
    banner->setProperty("isError", isError);
    banner->findChild<QLabel*>(QStringLiteral("auth_message_banner_text"))->setText(*message);
    const StatusVisualTheme& status = statusVisual(this);
    const QColor surface = isError ? status.errorSurface : status.successSurface;
    const QColor border = isError ? status.errorBorder : status.successBorder;
    const QColor foreground = isError ? status.errorText : status.successText;
    // The frame rule names the banner because QLabel is a QFrame too, and a bare type rule would
    // draw the border around the icon and text as well. HexArgb keeps the alpha of the theme's
    // colours.
    banner->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: %4px; }"
                                         " QLabel { color: %5; background: transparent; border: none; }")
                              .arg(banner->objectName(), surface.name(QColor::HexArgb), border.name(QColor::HexArgb))
                              .arg(kBannerRadius)
                              .arg(foreground.name(QColor::HexArgb)));
    auto* icon = banner->findChild<QLabel*>(QStringLiteral("auth_message_banner_icon"));
    icon->setPixmap(iconPixmap(isError ? AppIcon::error : AppIcon::checkCircle, kBannerIconSize,
                               isError ? status.error : status.success, devicePixelRatioF()));
}

void LoginPage::renderSubmit(QPushButton* button, bool busy)
{
    button->setText(busy ? QString() : button->property("label").toString());
    // Looked up by type, so the button must hold exactly the one spinner that submitButton puts in
    // it.
    button->findChild<CircularProgress*>()->setVisible(busy);
}

}  // namespace tolvane
