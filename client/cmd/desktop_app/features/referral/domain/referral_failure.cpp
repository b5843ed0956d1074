/*
 * Keeps one shared failure with an empty message and binding set.
 */
#include "features/referral/domain/referral_failure.h"

namespace tolvane {

const ReferralFailure& ReferralFailure::unknownOutcome()
{
    static const ReferralFailure failure(QString(), true);
    return failure;
}

}  // namespace tolvane
