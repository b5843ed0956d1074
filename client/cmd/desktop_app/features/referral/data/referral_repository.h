#pragma once

// The referral programme as the node agent serves it (ReferralFacadeService). Failures: the
// public failure of the connection, a ReferralFailure for a refusal, a FormatError for a
// malformed answer; a bind fails only as a refusal or as ReferralFailure::unknownOutcome().
//
//   ReferralOverview overview = co_await repository.overview();
//   co_await repository.bind(preview.normalizedCode);

#include "features/referral/domain/referral_records.h"

#include <QCoro/QCoroTask>

namespace tolvane {

class ReferralRepository {
public:
    // History pages always ask for this many records.
    static constexpr int kHistoryPageSize = 20;

    virtual ~ReferralRepository() = default;

    virtual QCoro::Task<ReferralOverview> overview() const = 0;
    // The code as typed; the node agent normalises it.
    virtual QCoro::Task<ReferralPreview> preview(QString code) const = 0;
    virtual QCoro::Task<ReferralBindingResult> bind(QString code) const = 0;
    virtual QCoro::Task<ReferralHistoryPage> history(QString pageToken) const = 0;
    virtual QCoro::Task<ReferralEntry> record(QString bindingId) const = 0;
};

}  // namespace tolvane
