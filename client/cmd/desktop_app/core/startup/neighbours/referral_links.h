#pragma once

// The subscription to the platform's incoming application links (core/platform/incoming_links.h).
// Each link is read as a URI and handed to the acceptor the referral area installs, which offers
// it to the referral inbox and then to the space-invite inbox.
//
//   setIncomingLinkAcceptor([](const QUrl& link) { ... });   // once, before start-up
//   startReferralLinks();                                     // start-up, once per process

#include <QUrl>

#include <functional>

namespace tolvane {

using IncomingLinkAcceptor = std::function<void(const QUrl& link)>;

void setIncomingLinkAcceptor(IncomingLinkAcceptor acceptor);

// Subscribes once per process; later calls do nothing. A link text that is no URI is logged as
// an error and the subscription stays.
void startReferralLinks();

}  // namespace tolvane
