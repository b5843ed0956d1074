#pragma once

// The credit balance the top bar shows: loading, failed, or an optional balance (none while the
// storage set-up is not done or nobody is signed in). The credits area overrides this provider
// with its own balance stream; until then it holds no balance.

#include "core/state/async_value.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"

#include <QtGlobal>

#include <optional>

namespace tolvane {

using CreditBalanceValue = AsyncValue<std::optional<qint64>>;

inline const NotifierProvider<StateHolder<CreditBalanceValue>> topBarCreditBalanceProvider{
    "topBarCreditBalanceProvider", [](Ref&) {
        return std::make_unique<StateHolder<CreditBalanceValue>>(
            CreditBalanceValue::data(std::nullopt));
    }};

}  // namespace tolvane
