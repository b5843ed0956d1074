#pragma once

// What the top bar hands the credit badge for a balance value, and what the badge says.

#include "core/theme/power_visual_theme.h"
#include "features/shell/state/top_bar_credit_balance.h"

#include <QString>

namespace tolvane {

struct CreditBadgeInputs {
    QString balanceText;
    qint64 balance = 0;
    PowerVisualState state = PowerVisualState::loading;
    bool operator==(const CreditBadgeInputs&) const = default;
};

// Error when failed; loading while loading or without a balance; normal otherwise.
CreditBadgeInputs creditBadgeInputs(const CreditBalanceValue& value);
// The state's text (the balance text for the balance states) and the open-details suffix.
QString creditBadgeSpokenText(PowerVisualState state, const QString& balanceText);
// Material Icons glyph name of the state's icon.
QString creditBadgeIcon(PowerVisualState state);

}  // namespace tolvane
