/*
 * Chooses which of two indicators is visible and feeds it. Changes of the identity, the authority,
 * the recovery state or the projection, as well as the setters, all lead to sync, which reads the
 * current values again instead of relying on what changed. Retry actions run from the indicator as
 * coroutines and may still be going when sync replaces them.
 */
#include "features/recovery/presentation/shell_recovery_status.h"

#include "core/identity/scope/profile_identity_scope.h"
#include "core/widgets/layout/box_layout.h"
#include "features/recovery/presentation/connection_status_indicator.h"
#include "features/recovery/state/recovery_providers.h"
#include "features/recovery/presentation/recovery_status_indicator.h"

#include <QHBoxLayout>
#include <QPointer>

namespace tolvane {

namespace {

// The authority and the domain are taken by value, so they live in the coroutine's frame and not
// in the lambda that started it.
QCoro::Task<bool> readRecovery(ProviderContainer* scope, RecoveryAuthority authority, RecoveryFaultDomain domain)
{
    auto task = scope->read(recoveryControllerProvider(authority)).requestReadRecovery(domain);
    co_return co_await task;
}

QCoro::Task<bool> reloadRecovery(ProviderContainer* scope, RecoveryAuthority authority)
{
    // The controller can be destroyed during the reload; the pointer then becomes null and the
    // result is false.
    QPointer<RecoveryController> controller(&scope->read(recoveryControllerProvider(authority)));
    auto task = controller->reload();
    co_await task;
    co_return controller && controller->state().phase == RecoveryPhase::ready;
}

RecoveryShellProjection checking()
{
    return RecoveryShellProjection{};
}

}  // namespace

ShellRecoveryStatus::ShellRecoveryStatus(ProviderContainer& scope, QWidget* parent)
    : QWidget(parent), scope_(scope), connectionState_(), connection_(new ConnectionStatusIndicator(connectionState_)),
      recovery_(new RecoveryStatusIndicator(checking()))
{
    auto* row = rowLayout(this, {0, 0, 0, 0}, 0);
    row->addWidget(connection_);
    row->addWidget(recovery_);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    for (const ProviderBase* provider : std::initializer_list<const ProviderBase*>{&profileIdentityScopeProvider,
             &recoveryAuthorityProvider, &currentRecoveryStateProvider, &shellRecoveryProjectionProvider}) {
        subscriptions_.push_back(scope_.listen(*provider, this, [this] { sync(); }));
    }
    // Shows the right indicator from the start, without waiting for a first change.
    sync();
}

void ShellRecoveryStatus::setExtended(bool extended)
{
    if (extended == extended_) {
        return;
    }
    extended_ = extended;
    sync();
}

void ShellRecoveryStatus::setConnectionState(const NodeAgentConnectionState& state)
{
    if (state == connectionState_) {
        return;
    }
    connectionState_ = state;
    sync();
}

void ShellRecoveryStatus::setOnRetry(StatusRetryAction action)
{
    // Unlike the other setters this one always syncs, because two std::function objects cannot be
    // compared for equality.
    onRetry_ = std::move(action);
    sync();
}

void ShellRecoveryStatus::sync()
{
    const bool connected = connectionState_.status == NodeAgentConnectionStatus::connected;
    // The identity is read only when connected; without a connection nobody counts as signed in
    // here, whatever the provider holds.
    const bool signedIn = connected && scope_.read(profileIdentityScopeProvider).has_value();
    connection_->setVisible(!signedIn);
    recovery_->setVisible(signedIn);
    if (!signedIn) {
        connection_->setExtended(extended_);
        connection_->setConnectionState(connectionState_);
        // Connected but signed out leaves nothing to reconnect, so the action is cleared.
        connection_->setOnRetry(connected ? StatusRetryAction() : onRetry_);
        return;
    }

    recovery_->setExtended(extended_);
    const std::optional<RecoveryAuthority> authority = scope_.read(recoveryAuthorityProvider);
    const std::optional<RecoveryState> state = scope_.read(currentRecoveryStateProvider);
    const std::optional<RecoveryShellProjection> projection = scope_.read(shellRecoveryProjectionProvider);
    // Until all three values are there the pill shows checking with no button, which also removes
    // an action made for an earlier authority.
    if (!authority || !state || !projection) {
        recovery_->setProjection(checking());
        recovery_->setOnRetry({});
        return;
    }
    recovery_->setProjection(*projection);
    ProviderContainer* scope = &scope_;
    // A retry domain comes first. projectRecoveryState gives a failed state no retry domain, so
    // its projection falls through to the reload; any other state without one gets no button.
    if (projection->retryDomain) {
        // Copies the authority and the domain, since the optionals they come from end with this
        // call. A click therefore acts on the values shown at the last sync.
        recovery_->setOnRetry([scope, authority = *authority, domain = *projection->retryDomain] {
            return readRecovery(scope, authority, domain);
        });
    } else if (state->phase == RecoveryPhase::failed) {
        recovery_->setOnRetry([scope, authority = *authority] { return reloadRecovery(scope, authority); });
    } else {
        recovery_->setOnRetry({});
    }
}

}  // namespace tolvane
