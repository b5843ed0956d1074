/*
 * Stands in for a page that needs a signed-in user and returns to that page once sign-in succeeds.
 * Two views, a spinner and a prompt, share a stack, and follow picks one from the authentication
 * status. Sign-in can be noticed through the status listener or through the login dialog's success
 * callback; both end in scheduleReturn, which navigates once. The views must exist before the
 * first call to follow.
 */
#include "features/auth/presentation/prompts/auth_required_page.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/router/app_router.h"
#include "core/router/route_sources.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "features/auth/presentation/prompts/auth_login_dialog.h"
#include "features/auth/presentation/prompts/return_target.h"
#include "features/auth/presentation/widgets/glyph_icon.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kCompactMaxWidth = 560;
constexpr int kMaxWidth = 760;
constexpr double kBadgeDisc = 88;
constexpr double kBadgeGlyph = 44;
constexpr double kSpinnerDiameter = 32;
constexpr double kSpinnerStroke = 3;
constexpr int kAuthRequiredSpacing = 16;
constexpr int kAuthRequiredPadding = 24;
// Against side stretches of 1 the body gets 100 of 102 parts: about 500 of 510 pixels. Once it
// reaches its maximum width, the surplus goes to the sides and keeps it centred.
constexpr int kBodyStretch = 100;

// Centred, scrollable, at most as wide as the window allows.
QWidget* centred(QWidget* body, QWidget* page)
{
    body->setMaximumWidth(BreakpointContextX::isCompact(page) ? kCompactMaxWidth : kMaxWidth);
    auto* centre = new QWidget;
    auto* column = columnLayout(centre, {kAuthRequiredPadding, kAuthRequiredPadding, kAuthRequiredPadding, kAuthRequiredPadding});
    // Stretches rather than alignment: an aligned widget keeps its size hint, and its wrapped
    // texts would then be squeezed.
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(body, kBodyStretch);
    row->addStretch(1);
    // Equal stretches above and below centre the body vertically; when the window is too low they
    // shrink to nothing and the area scrolls.
    column->addStretch();
    column->addLayout(row);
    column->addStretch();
    auto* scroll = framelessScrollArea();
    scroll->setWidget(centre);
    return scroll;
}

}  // namespace

// The return path is normalised once here, and scheduleReturn uses only that result. The router is
// held through QPointer, as it may be gone when a button or timer fires.
AuthRequiredPage::AuthRequiredPage(const QString& returnTo, const QString& featureName, ProviderContainer& scope,
                                   AppRouter& router, QWidget* parent)
    : QWidget(parent), scope_(scope), router_(&router), returnTarget_(normalizedReturnTo(returnTo)),
      stack_(new QStackedLayout(this))
{
    setObjectName(QStringLiteral("auth_required_page"));
    loading_ = buildLoading();
    prompt_ = buildPrompt(featureName);
    stack_->addWidget(loading_);
    stack_->addWidget(prompt_);
    statusWatch_ = scope_.listen(authStatusProvider, this, [this] { follow(); });
    // The status may already be known, in which case no change would arrive to choose a view, so
    // it is read once by hand.
    follow();
}

bool AuthRequiredPage::showsPrompt() const
{
    return stack_->currentWidget() == prompt_;
}

QWidget* AuthRequiredPage::buildLoading()
{
    auto* body = new QWidget;
    auto* column = columnLayout(body, kAuthRequiredSpacing);
    column->addWidget(new CircularProgress(kSpinnerDiameter, kSpinnerStroke, schemeColorOf(&ColorScheme::primary)), 0,
                      Qt::AlignHCenter);
    QLabel* text = themedLabel(
        tolvane::tr(QStringLiteral("auth.loading_status"), QStringLiteral("正在读取登录状态...")),
        styleLook(&TextTheme::bodyMedium, onSurfaceVariant()), QStringLiteral("auth_required_loading"));
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    return centred(body, this);
}

QWidget* AuthRequiredPage::buildPrompt(const QString& featureName)
{
    auto* body = new QWidget;
    auto* column = columnLayout(body, kAuthRequiredSpacing);
    auto* badge = new GlyphIcon(QStringLiteral("lock_person"), kBadgeGlyph,
                                [](const ThemeData& theme) { return theme.colorScheme.onPrimaryContainer; });
    badge->setDisc([](const ThemeData& theme) { return theme.colorScheme.primaryContainer; }, kBadgeDisc);
    column->addWidget(badge, 0, Qt::AlignHCenter);

    QLabel* title = themedLabel(tolvane::tr(QStringLiteral("auth.required.title"), QStringLiteral("需要登录")),
                                styleLook(&TextTheme::headlineSmall, onSurface(), 1.0, QFont::Bold));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);

    // A blank feature name would leave empty brackets in the sentence, so a generic phrase takes
    // its place; otherwise the trimmed name is used.
    const QString feature = featureName.trimmed().isEmpty()
        ? tolvane::tr(QStringLiteral("auth.current_feature"), QStringLiteral("当前功能"))
        : featureName.trimmed();
    QLabel* message = themedLabel(
        tolvane::tr(QStringLiteral("auth.required.route_message"),
                    QStringLiteral("使用「{feature}」前，请先登录账号。登录成功后会自动返回刚才的页面。"),
                    {{QStringLiteral("feature"), feature}}),
        styleLook(&TextTheme::bodyMedium, onSurfaceVariant()), QStringLiteral("auth_required_message"));
    message->setAlignment(Qt::AlignCenter);
    column->addWidget(message);

    auto* row = rowLayout(kAuthRequiredSpacing);
    row->addStretch();
    QPushButton* login = appButton(ButtonVariant::filled,
                                   tolvane::tr(QStringLiteral("auth.login_register"), QStringLiteral("登录 / 注册")),
                                   QStringLiteral("auth_required_login"));
    setButtonIcon(login, AppIcon::arrowForward);
    QPushButton* home = appButton(ButtonVariant::outlined,
                                  tolvane::tr(QStringLiteral("common.back_home"), QStringLiteral("返回首页")),
                                  QStringLiteral("auth_required_back_home"));
    row->addWidget(login);
    row->addWidget(home);
    row->addStretch();
    column->addLayout(row);
    connect(login, &QPushButton::clicked, this, &AuthRequiredPage::openLoginDialog);
    connect(home, &QPushButton::clicked, this, [this] {
        if (router_) {
            router_->go(QStringLiteral("/"));
        }
    });
    return centred(body, this);
}

// Runs at construction and on each status change. A first reading without a value shows the
// spinner; a reload that still holds a signed-out value keeps the prompt, so the view does not
// flicker; a signed-in value starts the return.
void AuthRequiredPage::follow()
{
    const AsyncValue<AuthStatus>& status = scope_.read(authStatusProvider).state();
    const bool signedIn = status.hasValue() && status.value().isLoggedIn;
    if (signedIn) {
        scheduleReturn();
    }
    // A failed reading asks for sign-in rather than showing an error.
    const bool loading = returnScheduled_ || (status.isLoading() && !status.hasValue());
    stack_->setCurrentWidget(loading ? loading_ : prompt_);
}

void AuthRequiredPage::scheduleReturn()
{
    // The flag is set and tested in one step and never reset. After a sign-in, the dialog's
    // callback and the status listener may both arrive here; the second finds true and leaves, so
    // one navigation is queued.
    if (std::exchange(returnScheduled_, true)) {
        return;
    }
    stack_->setCurrentWidget(loading_);
    // Waits for the event loop, because this can be reached from the constructor or from inside a
    // status notification, where changing the route would act on a page still in use. With this
    // page as context, the timer's callback is dropped if the page is deleted first.
    QTimer::singleShot(0, this, [this] {
        if (router_) {
            router_->go(returnTarget_);
        }
    });
}

// If a sign-in dialog is already open, the call ends at once without onSuccess; the page then
// leaves through its status listener when that sign-in reaches the provider.
void AuthRequiredPage::openLoginDialog()
{
    AuthLoginDialogOptions options;
    // The dialog belongs to the window, not to this page, so it can outlive the page and the
    // callback has to check.
    QPointer<AuthRequiredPage> self(this);
    options.onSuccess = [self] {
        if (self) {
            // Makes the provider read the status again, since it may still hold the signed-out
            // value. The return is scheduled without waiting for that reading to end.
            self->scope_.read(authStatusProvider).reload();
            self->scheduleReturn();
        }
    };
    // A click handler cannot await, so the task is handed to launchGuarded and the slot returns
    // while the dialog is still open.
    launchGuarded(showAuthLoginDialog(this, scope_, std::move(options)));
}

}  // namespace tolvane
