#pragma once

// The screens of spaces, the referral programme and the credit ledger behind their routes, the
// incoming-link listener around the application view, and the earn-credits page's view of the
// referral state.

#include "core/state/provider.h"

#include <QWidget>

namespace tolvane {

class ProviderContainer;

// `scope` must outlive every page built.
void registerSpacesReferralAndCreditsScreens(ProviderContainer& scope);
// The earn-credits page's referral rule, from the referral controller.
Override earnReferralStateOverride();
// The application view with the listener that turns incoming links into navigation around it.
QWidget* wrapInReferralLinkListener(QWidget* routed, ProviderContainer& scope);

}  // namespace tolvane
