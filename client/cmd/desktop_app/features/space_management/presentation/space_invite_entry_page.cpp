/*
 * Builds the invitation page's body from three inputs: whether the token is well formed, the
 * sign-in status and the phase of the join. render() alone picks the view, and it runs at
 * construction, on sign-in changes and before and after the request. join() changes the phase and
 * the texts and then calls render(), so the two never edit widgets separately. A malformed token
 * outranks every sign-in state, and the service is first contacted in join().
 */
#include "features/space_management/presentation/space_invite_entry_page.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr_literal.h"
#include "core/router/route_sources.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_surface.h"
#include "core/widgets/text/themed_text.h"
#include "features/auth/presentation/login/login_page.h"
#include "features/space_management/data/space_overview_notifier.h"
#include "features/space_management/links/space_invite_token.h"
#include "features/space_management/presentation/space_texts.h"

#include "core/services/public_error_message.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {
// Widest the centred column may grow, in device-independent pixels.
constexpr int kMaxWidth = 560;
}

// The validity check reads the member token_, since the parameter has already been moved from.
// This relies on token_ being declared before tokenValid_ in the class.
SpaceInviteEntryPage::SpaceInviteEntryPage(ProviderContainer& scope, QString token, Go go, QWidget* parent)
    : QWidget(parent), scope_(scope), token_(std::move(token)), tokenValid_(spaceInviteToken(token_).has_value()),
      go_(std::move(go))
{
    setObjectName(QStringLiteral("space_invite_page"));
    fillWithThemeSurface(this);
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    auto* bar = rowLayout({8, 8, 16, 4});
    close_ = appIconButton(IconButtonVariant::standard, QStringLiteral("close"),
                           tolvane::tr(QStringLiteral("common.cancel"), QStringLiteral("取消")), QStringLiteral("space_invite_close"));
    connect(close_, &QToolButton::clicked, this, [this] { go_(QStringLiteral("/")); });
    bar->addWidget(close_);
    bar->addWidget(themedLabel(t("space_management.join"), styleLook(&TextTheme::titleLarge, onSurface(), 1.0, 600)));
    bar->addStretch(1);
    outer->addLayout(bar);

    auto* scroll = framelessScrollArea();
    auto* holder = new QWidget;
    auto* centring = new QHBoxLayout(holder);
    centring->addStretch(1);
    auto* inner = new QWidget;
    inner->setMaximumWidth(kMaxWidth);
    inner->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    body_ = columnLayout(inner, {0, 24, 0, 24}, 16);
    // With stretches of 1, 100 and 1 the content takes nearly all the width until it reaches
    // kMaxWidth; beyond that the spare room is split between the two sides.
    centring->addWidget(inner, 100);
    centring->addStretch(1);
    scroll->setWidget(holder);
    outer->addWidget(scroll, 1);

    // Comes last because render() uses close_ and body_, which must exist by then.
    statusSubscription_ = scope_.listen(authStatusProvider, this, [this] { render(); });
    render();
}

void SpaceInviteEntryPage::render()
{
    // The page can't be closed from its own button while a request is under way.
    close_->setEnabled(phase_ != JoinPhase::submitting);
    const auto& status = scope_.read(authStatusProvider).state();
    // Signed out means a settled answer. A status that is loading or failed must not bring up the
    // login form, so those cases fall through to the spinner or the retry button.
    const bool signedOut = status.hasValue() && !status.isLoading() && !status.hasError() && !status.value().isLoggedIn;
    if (tokenValid_ && signedOut) {
        // The form is built once and kept while the status stays signed out, so a further
        // notification doesn't wipe what has been typed.
        if (!login_) {
            clearLayout(body_);
            // The login form's callback may run after this page has gone, hence the guarded
            // pointer instead of a plain this.
            QPointer<SpaceInviteEntryPage> self(this);
            login_ = new LoginPage(scope_, [self] {
                if (self) {
                    self->scope_.read(authStatusProvider).reload();
                }
            });
            body_->addWidget(login_);
        }
        return;
    }
    // Forgotten before the layout is cleared, so that a later signed-out render builds a new form
    // instead of relying on the old pointer.
    login_ = nullptr;
    clearLayout(body_);
    if (!tokenValid_) {
        body_->addWidget(themedLabel(t("space_management.invite.invalid"),
                                     styleLook(&TextTheme::bodyLarge, onSurface()), QStringLiteral("space_invite_invalid")));
    } else if (status.hasError()) {
        QPushButton* retry = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.retry"), QStringLiteral("重试")),
                                       QStringLiteral("space_invite_retry"));
        connect(retry, &QPushButton::clicked, this, [this] { scope_.read(authStatusProvider).reload(); });
        body_->addWidget(retry, 0, Qt::AlignHCenter);
    } else if (!status.hasValue() || status.isLoading()) {
        body_->addWidget(new CircularProgress(32, 3, schemeColorOf(&ColorScheme::primary)), 0, Qt::AlignHCenter);
    } else {
        body_->addWidget(confirmation());
    }
    // Keeps the content at the top. It belongs to the cleared content, so it is added again on
    // each pass.
    body_->addStretch(1);
}

// Serves all four phases: ready and failed offer an enabled accept button, submitting shows it
// disabled with another text, and joined drops it.
QWidget* SpaceInviteEntryPage::confirmation()
{
    auto* box = new QWidget;
    auto* column = columnLayout(box, {0, 0, 0, 0}, 16);
    // The name is known only from the answer to the join, so before that the text receives an
    // empty one.
    const TrArgs name{{QStringLiteral("name"), joinedName_.value_or(QString())}};
    column->addWidget(themedLabel(t(phase_ == JoinPhase::joined ? "space_management.invite.joined"
                                                                        : "space_management.invite.confirm", nullptr,
                                            name),
                                  styleLook(&TextTheme::titleMedium, onSurface()), QStringLiteral("space_invite_text")));
    if (errorText_) {
        column->addWidget(themedLabel(*errorText_, styleLook(&TextTheme::bodyMedium,
                                                              [](const ThemeData& t) { return t.colorScheme.error; }),
                                      QStringLiteral("space_invite_error")));
    }
    const bool submitting = phase_ == JoinPhase::submitting;
    if (phase_ != JoinPhase::joined) {
        QPushButton* accept = appButton(ButtonVariant::filled,
                                        t(submitting ? "space_management.invite.joining"
                                                             : "space_management.invite.accept"),
                                        QStringLiteral("space_invite_confirm"));
        accept->setEnabled(!submitting);
        connect(accept, &QPushButton::clicked, this, [this] { launchGuarded(join()); });
        column->addWidget(accept, 0, Qt::AlignLeft);
    }
    QPushButton* second = appButton(ButtonVariant::text,
                                    phase_ == JoinPhase::joined ? t("space_management.invite.view_spaces")
                                                                : tolvane::tr(QStringLiteral("common.cancel"), QStringLiteral("取消")),
                                    QStringLiteral("space_invite_cancel"));
    // Both readings of this button, cancel and view spaces, lead to the spaces page; only its
    // label depends on the phase.
    second->setEnabled(!submitting);
    connect(second, &QPushButton::clicked, this, [this] { go_(QStringLiteral("/settings/spaces")); });
    column->addWidget(second, 0, Qt::AlignLeft);
    return box;
}

QCoro::Task<void> SpaceInviteEntryPage::join()
{
    // A second call during the request or after success does nothing. A failed join passes this
    // test, so the user can try again: ready, submitting, failed, submitting, joined.
    if (phase_ == JoinPhase::submitting || phase_ == JoinPhase::joined) {
        co_return;
    }
    phase_ = JoinPhase::submitting;
    errorText_.reset();
    // Drawn before the request starts, so the buttons are already disabled and the old error has
    // gone while it runs.
    render();
    QPointer<SpaceInviteEntryPage> self(this);
    // Copied to a local before the first suspension, because scope_ can't be read through a page
    // that has been destroyed.
    ProviderContainer* scope = &scope_;
    SpaceManagementGrpcService* service = scope->read(spaceManagementServiceProvider);
    try {
        auto accepting = service->acceptInvite(token_);
        const brivanta::facade::space_management::SpaceMutationResponse joined = co_await std::move(accepting);
        // Also when the page has gone meanwhile: the scope outlives every page.
        scope->invalidate(spaceOverviewProvider);
        if (!self) {
            co_return;
        }
        self->phase_ = JoinPhase::joined;
        self->joinedName_ = QString::fromStdString(joined.space().name());
    } catch (...) {
        // With no page left there is nowhere to show the failure, so it ends here.
        if (!self) {
            co_return;
        }
        self->phase_ = JoinPhase::failed;
        self->errorText_ = publicErrorMessage(std::current_exception());
    }
    // Reached after success and failure alike, and only while the page still exists.
    self->render();
}

}  // namespace tolvane
