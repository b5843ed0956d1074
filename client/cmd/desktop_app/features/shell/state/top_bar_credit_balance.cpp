#include "features/shell/state/top_bar_credit_balance.h"

#include "core/state/ref.h"

namespace tolvane {

CreditBalanceValue topBarCreditBalanceOf(const CreditBalanceState& state)
{
    CreditBalanceValue value;
    if (state.hasValue()) {
        const std::optional<CreditBalanceView>& view = state.value();
        value = CreditBalanceValue::data(view ? std::optional<qint64>(view->balance()) : std::nullopt);
    }
    if (state.hasError()) {
        return value.toError(state.error(), state.errorText());
    }
    if (state.isLoading()) {
        return value.toLoading();
    }
    return value;
}

const NotifierProvider<StateHolder<CreditBalanceValue>> topBarCreditBalanceProvider{
    "topBarCreditBalanceProvider",
    [](Ref& ref) {
        return std::make_unique<StateHolder<CreditBalanceValue>>(
            topBarCreditBalanceOf(ref.watch(creditBalanceProvider)));
    },
    {&creditBalanceProvider}};

}  // namespace tolvane
