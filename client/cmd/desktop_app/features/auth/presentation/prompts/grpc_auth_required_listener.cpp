/*
 * Turns refusal events into one sign-in dialog at a time. onAuthRequired() raises handling_ and
 * defers to handleAuthRequired(), which checks storage and then the status before
 * showLoginDialog() looks for a visible window. The coroutines are static and hold a QPointer,
 * because the widget may be destroyed while they are suspended; self is tested again before
 * members are used.
 */
#include "features/auth/presentation/prompts/grpc_auth_required_listener.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/router/route_sources.h"
#include "core/services/grpc_auth_required_events.h"
#include "core/state/provider_container.h"
#include "core/widgets/layout/box_layout.h"
#include "features/auth/data/login_messages.h"
#include "features/auth/presentation/prompts/auth_login_dialog.h"
#include "features/auth/state/auth_notifier.h"

#include <QTimer>
#include <QVBoxLayout>

#include <coroutine>

namespace tolvane {

namespace {

// A window that is not shown yet may be on the next turn; looked at this many times more.
constexpr int kDialogContextRetries = 3;

// Suspends the awaiting coroutine until a zero timer fires, so queued events, such as the one
// showing the window, can run first. The timer is not tied to a widget and resumes even after the
// listener is gone.
struct NextTurn {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> awaiting) const
    {
        QTimer::singleShot(0, [awaiting] { awaiting.resume(); });
    }
    void await_resume() const noexcept {}
};

}  // namespace

GrpcAuthRequiredListener::GrpcAuthRequiredListener(QWidget* content, ProviderContainer& scope, QWidget* parent)
    : QWidget(parent), scope_(scope)
{
    auto* column = columnLayout(this, {0, 0, 0, 0});
    column->addWidget(content);
    connect(&GrpcAuthRequiredEvents::instance(), &GrpcAuthRequiredEvents::authRequired, this,
            &GrpcAuthRequiredListener::onAuthRequired);
    // A refusal raised before the connection above reached no slot here. It is handled on a later
    // turn, once the constructor has returned.
    if (GrpcAuthRequiredEvents::takePendingEvent()) {
        QTimer::singleShot(0, this, &GrpcAuthRequiredListener::onAuthRequired);
    }
}

void GrpcAuthRequiredListener::onAuthRequired()
{
    if (!isIdle() || isAuthLoginDialogOpen()) {
        return;
    }
    // Set before the timer rather than inside it: three refusals in one turn then schedule a
    // single check, as the second and third already find isIdle() false.
    handling_ = true;
    QTimer::singleShot(0, this, [this] { launchGuarded(handleAuthRequired(QPointer(this))); });
}

void GrpcAuthRequiredListener::clearFlags()
{
    dialogVisible_ = false;
    handling_ = false;
}

QCoro::Task<void> GrpcAuthRequiredListener::handleAuthRequired(QPointer<GrpcAuthRequiredListener> self)
{
    try {
        auto readiness = awaitAsyncValue<bool>(&self->scope_.read(storageSetupReadyProvider));
        const bool storageReady = co_await std::move(readiness);
        if (!self) {
            co_return;
        }
        // Asked again because another dialog may have opened while the storage state was awaited.
        if (!storageReady || self->dialogVisible_ || isAuthLoginDialogOpen()) {
            self->clearFlags();
            co_return;
        }
        auto reading = awaitAsyncValue<AuthStatus>(&self->scope_.read(authStatusProvider));
        const AuthStatus status = co_await std::move(reading);
        if (!self) {
            co_return;
        }
        // Guests meet the pages' own sign-in prompts instead.
        if (!status.isLoggedIn) {
            self->clearFlags();
            co_return;
        }
        self->dialogVisible_ = true;
        self->scope_.read(authStatusProvider).reload();
        auto showing = showLoginDialog(self);
        co_await std::move(showing);
        if (self) {
            self->clearFlags();
        }
    } catch (...) {
        // A flag left set would keep isIdle() false, and later refusals would be dropped.
        if (self) {
            self->clearFlags();
        }
        throw;
    }
}

QCoro::Task<void> GrpcAuthRequiredListener::showLoginDialog(QPointer<GrpcAuthRequiredListener> self)
{
    // Looks up to four times, at 0, 1, 2 and 3, with an event loop turn after each miss, then
    // falls back to a warning.
    for (int look = 0; look <= kDialogContextRetries; ++look) {
        if (!self) {
            co_return;
        }
        if (self->window()->isVisible()) {
            AuthLoginDialogOptions options;
            options.onSuccess = [self] {
                if (self) {
                    self->handleLoginSuccess();
                }
            };
            // handleLoginSuccess() gives its own message, which can also report failed spaces.
            options.announceSuccess = false;
            auto showing = showAuthLoginDialog(self, self->scope_, std::move(options));
            co_await std::move(showing);
            co_return;
        }
        co_await NextTurn{};
    }
    if (self) {
        self->scope_.read(appFeedbackProvider)
            .warning(tolvane::tr(QStringLiteral("auth.login_required"), QStringLiteral("未登录，请先登录")));
    }
}

// Signing in can succeed while some spaces fail: one entry in failedSpaceIds already turns the
// summary into a warning. Without a stored result a plain success message is shown.
void GrpcAuthRequiredListener::handleLoginSuccess()
{
    scope_.read(authStatusProvider).reload();
    const std::optional<LoginResult>& result = scope_.read(authNotifierProvider).state().lastLoginResult;
    AppFeedbackNotifier& feedback = scope_.read(appFeedbackProvider);
    if (!result) {
        feedback.success(tolvane::tr(QStringLiteral("user_menu.login_success"), QStringLiteral("登录成功")));
    } else if (!result->failedSpaceIds.isEmpty()) {
        feedback.warning(formatLoginCertificateSummary(*result));
    } else {
        feedback.success(formatLoginCertificateSummary(*result));
    }
}

}  // namespace tolvane
