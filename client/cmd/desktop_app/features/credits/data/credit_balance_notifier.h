#pragma once

// The user's credit balance for the whole app: none while storage is not set up, nobody is signed
// in or the node agent gives no balance.
//
//   const CreditBalanceState& balance = ref.watch(creditBalanceProvider);
//   auto task = container.read(creditBalanceProvider).refresh();   // rethrows a failure
//   container.read(creditBalanceProvider).applyBalance(freshView);  // a page loaded one itself
//
// The holder is rebuilt (and fetches again) whenever the storage readiness, the sign-in status or
// the license service changes; until both gates are known it stays loading.

#include "core/state/async_value.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "features/credits/data/license_grpc_service.h"
#include "features/credits/domain/credit_balance_view.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class QObject;

namespace tolvane {

using CreditBalanceState = AsyncValue<std::optional<CreditBalanceView>>;

// What the two gates (storage readiness, sign-in) allow.
struct CreditBalanceGate {
    enum class Kind { waiting, closed, open, failed };
    Kind kind = Kind::waiting;
    std::exception_ptr error;  // for failed

    bool operator==(const CreditBalanceGate&) const = default;
};

// How the balance is fetched: getCreditBalance of the license service.
using CreditBalanceFetch = std::function<QCoro::Task<std::optional<CreditBalanceView>>()>;

class CreditBalanceNotifier : public Notifier<CreditBalanceState> {
    Q_OBJECT
public:
    // An open gate fetches at once; closed is data none; waiting stays loading; failed is the error.
    CreditBalanceNotifier(CreditBalanceGate gate, CreditBalanceFetch fetch);

    // Fetches again. A balance replaces the state; none leaves it as it is; a failure becomes the
    // state only while no value is held, and is rethrown either way.
    QCoro::Task<void> refresh();
    // Shows `view` at once, without a call; the state keeps its own copy.
    void applyBalance(const CreditBalanceView& view);

private:
    QCoro::Task<void> build();

    std::shared_ptr<CreditBalanceFetch> fetch_;
    // Bumped by every write, so a build answered after a newer value does not overwrite it.
    quint64 writes_ = 0;
};

extern const NotifierProvider<CreditBalanceNotifier> creditBalanceProvider;

// Refreshes the balance of the scope `view` belongs to; never fails.
QCoro::Task<void> refreshCreditBalance(const QObject* view);

} // namespace tolvane
