#pragma once

// The credit balance the top bar shows: loading, failed, or an optional balance (none while the
// storage set-up is not done or nobody is signed in), taken from the app-wide credit balance.

#include "core/state/async_value.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "features/credits/data/credit_balance_notifier.h"

#include <QtGlobal>

#include <optional>

namespace tolvane {

using CreditBalanceValue = AsyncValue<std::optional<qint64>>;

// The badge's view of a credit balance state: the available credits, with the same loading and
// error phases (and the previous value kept through them).
CreditBalanceValue topBarCreditBalanceOf(const CreditBalanceState& state);

extern const NotifierProvider<StateHolder<CreditBalanceValue>> topBarCreditBalanceProvider;

}  // namespace tolvane
