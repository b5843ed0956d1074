#pragma once

// Everything the referral page shows, as one immutable value of ReferralController.

#include "features/referral/domain/referral_records.h"

#include <QList>
#include <QString>

#include <exception>
#include <optional>

namespace tolvane {

enum class ReferralLoadPhase { loading, ready, failed, unauthenticated };

enum class ReferralBindPhase { idle, previewing, confirming, submitting, checking, bound, rejected, unknown };

struct ReferralState {
    ReferralLoadPhase phase = ReferralLoadPhase::loading;
    std::optional<ReferralOverview> overview;
    QList<ReferralEntry> entries;
    QString nextPageToken;
    bool historyLoading = false;
    std::exception_ptr historyError;
    std::exception_ptr loadError;
    ReferralBindPhase bindPhase = ReferralBindPhase::idle;
    std::optional<ReferralPreview> preview;
    QString pendingCode;
    std::exception_ptr bindError;

    bool operator==(const ReferralState&) const = default;

    // A preview, bind or outcome check is running.
    bool bindBusy() const
    {
        return bindPhase == ReferralBindPhase::previewing || bindPhase == ReferralBindPhase::submitting
            || bindPhase == ReferralBindPhase::checking;
    }
};

}  // namespace tolvane
