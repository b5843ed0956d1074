#pragma once

// What the earn-credits page needs of the referral state: whether the user is signed in and,
// once loaded, the reward per invitation and the invitation limit. The referral area overrides
// this provider with its controller's state; until then nothing is loaded.

#include "core/state/notifier.h"
#include "core/state/provider.h"

#include <QtGlobal>

#include <optional>

namespace tolvane {

struct EarnReferralOverview {
    qint64 rewardPerInvitation = 0;
    qint64 invitationLimit = 0;
    bool operator==(const EarnReferralOverview&) const = default;
};

struct EarnReferralState {
    bool unauthenticated = false;
    std::optional<EarnReferralOverview> overview;
    bool operator==(const EarnReferralState&) const = default;
};

inline const NotifierProvider<StateHolder<EarnReferralState>> earnReferralStateProvider{
    "earnReferralStateProvider", [](Ref&) { return std::make_unique<StateHolder<EarnReferralState>>(); }};

}  // namespace tolvane
