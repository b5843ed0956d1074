/*
 * Keeps the credit balance as a loading, data or error state. The first fetch starts only when
 * storage is ready and the user is signed in; later values come from refresh() or are handed in
 * directly. Every later write raises a counter, by which the first fetch notices that its answer
 * is outdated and drops it.
 */
#include "features/credits/data/credit_balance_notifier.h"

#include "core/async/guarded_launch.h"
#include "core/router/route_sources.h"
#include "core/state/provider_container.h"
#include "core/state/ref.h"

#include <QPointer>

namespace tolvane {

namespace {

using Gate = CreditBalanceGate;

// Loading is tested first, so a value being reloaded waits even if it still carries an earlier
// error or result.
template <typename T, typename IsOpen>
Gate gateOf(const AsyncValue<T>& value, IsOpen isOpen)
{
    if (value.isLoading()) {
        return {Gate::Kind::waiting, nullptr};
    }
    if (value.hasError()) {
        return {Gate::Kind::failed, value.error()};
    }
    if (!value.hasValue()) {
        return {Gate::Kind::waiting, nullptr};
    }
    return {isOpen(value.value()) ? Gate::Kind::open : Gate::Kind::closed, nullptr};
}

Gate storageGate(const AsyncValue<bool>& ready)
{
    return gateOf(ready, [](bool value) { return value; });
}

Gate signInGate(const AsyncValue<AuthStatus>& status)
{
    return gateOf(status, [](const AuthStatus& value) { return value.isLoggedIn; });
}

CreditBalanceState initialState(const Gate& gate)
{
    switch (gate.kind) {
    // A closed gate is a settled answer, not a wait: there is no balance to show.
    case Gate::Kind::closed: return CreditBalanceState::data(std::nullopt);
    case Gate::Kind::failed: return CreditBalanceState::error(gate.error);
    case Gate::Kind::waiting:
    case Gate::Kind::open: break;
    }
    return CreditBalanceState::loading();
}

} // namespace

CreditBalanceNotifier::CreditBalanceNotifier(CreditBalanceGate gate, CreditBalanceFetch fetch)
    : Notifier<CreditBalanceState>(initialState(gate)),
      fetch_(std::make_shared<CreditBalanceFetch>(std::move(fetch)))
{
    // While waiting, the state stays at loading and nothing is fetched.
    if (gate.kind == Gate::Kind::open) {
        launchGuarded(build());
    }
}

QCoro::Task<void> CreditBalanceNotifier::build()
{
    QPointer<CreditBalanceNotifier> self(this);
    // Remembered before the wait. If applyBalance() raises the count from 0 to 1 meanwhile, the
    // late answer or error no longer matches and is discarded.
    const quint64 writes = writes_;
    // A shared copy keeps the fetch function and what it captured alive if the notifier is
    // destroyed during the wait.
    auto fetcher = fetch_;
    auto fetch = (*fetcher)();
    std::optional<CreditBalanceView> balance;
    try {
        balance = co_await fetch;
    } catch (...) {
        if (self && self->writes_ == writes) {
            self->setState(CreditBalanceState::error(std::current_exception()));
        }
        co_return;
    }
    if (self && self->writes_ == writes) {
        self->setState(CreditBalanceState::data(std::move(balance)));
    }
}

QCoro::Task<void> CreditBalanceNotifier::refresh()
{
    QPointer<CreditBalanceNotifier> self(this);
    auto fetcher = fetch_;
    std::optional<CreditBalanceView> balance;
    try {
        auto fetch = (*fetcher)();
        balance = co_await fetch;
    } catch (...) {
        // A balance already held stays visible; the error is shown only when there is none. The
        // caller gets the exception either way.
        if (self && !self->state().hasValue()) {
            ++self->writes_;
            self->setState(self->state().toError(std::current_exception()));
        }
        throw;
    }
    // An empty answer leaves the state as it was, whereas the first fetch does publish one.
    if (self && balance) {
        ++self->writes_;
        self->setState(CreditBalanceState::data(std::move(balance)));
    }
}

void CreditBalanceNotifier::applyBalance(const CreditBalanceView& view)
{
    // Outdates a first fetch still under way.
    ++writes_;
    setState(CreditBalanceState::data(CreditBalanceView(view)));
}

const NotifierProvider<CreditBalanceNotifier> creditBalanceProvider{
    "creditBalanceProvider",
    [](Ref& ref) {
        Gate gate = ref.watch(storageSetupReadyProvider, &storageGate);
        // Sign-in is consulted only once storage is open; until then the storage gate alone
        // decides.
        if (gate.kind == Gate::Kind::open) {
            gate = ref.watch(authStatusProvider, &signInGate);
        }
        // A refresh fetches whatever the gates say; only the first fetch waits for them.
        CreditBalanceFetch fetch = [service = ref.watch(licenseServiceProvider)] {
            return service->getCreditBalance();
        };
        return std::make_unique<CreditBalanceNotifier>(gate, std::move(fetch));
    },
    {&storageSetupReadyProvider, &authStatusProvider, &licenseServiceProvider}};

QCoro::Task<void> refreshCreditBalance(const QObject* view)
{
    // `view` is used only here, before any wait, so it need not outlive the refresh.
    ProviderContainer* container = ProviderContainer::of(view);
    if (!container) {
        co_return;
    }
    try {
        auto refresh = container->read(creditBalanceProvider).refresh();
        co_await refresh;
    } catch (...) {
        // The balance keeps what it showed; the caller has nothing to add.
    }
}

} // namespace tolvane
