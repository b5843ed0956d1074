/*
 * Computes the time left until the reward reset from two server times and the elapsed time the
 * caller supplies.
 */
#include "features/referral/domain/referral_records.h"

namespace tolvane {

std::chrono::milliseconds ReferralOverview::remainingUntilReset(std::chrono::milliseconds elapsed) const
{
    // With a window of 5 minutes, 2 minutes elapsed leave 3, and 6 minutes elapsed leave 0 instead
    // of minus 1.
    const std::chrono::milliseconds window(serverNow.msecsTo(resetsAt));
    const std::chrono::milliseconds left = window - elapsed;
    return left < std::chrono::milliseconds::zero() ? std::chrono::milliseconds::zero() : left;
}

}  // namespace tolvane
