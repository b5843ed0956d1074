#pragma once

namespace tolvane {

// Subscribes once per process to the platform's incoming application links and hands each to the
// referral and space-invite inboxes. Until the referral area and a link source exist on this
// platform, it only marks the subscription as made.
void startReferralLinks();

}  // namespace tolvane
