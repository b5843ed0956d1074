#include "core/startup/neighbours/referral_links.h"

namespace tolvane {

void startReferralLinks()
{
    static bool started = false;
    if (started) {
        return;
    }
    started = true;
}

}  // namespace tolvane
