#pragma once

// The balance record the top bar, the settings page and the earn-credits page show: the license
// facade's message itself. Whoever keeps one beyond a call keeps its own copy.

#include "brivanta/facade/license/license.pb.h"

namespace brivanta::facade::license {

// Field-by-field equality, so state holders announce only real changes.
bool operator==(const CreditBalanceView& left, const CreditBalanceView& right);

} // namespace brivanta::facade::license

namespace tolvane {

using CreditBalanceView = brivanta::facade::license::CreditBalanceView;

} // namespace tolvane
