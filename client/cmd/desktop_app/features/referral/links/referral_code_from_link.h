#pragma once

// The invite code of a referral link: brivanta:///invite/<code> (or brivanta:/invite/<code>),
// without query or fragment; the code is eight characters of 2-9 and A-Z without I and O, with
// at least one digit and one letter, and comes back upper-cased.
//
//   referralCodeFromLink(QUrl("brivanta:///invite/k7m2p9qx"));   // "K7M2P9QX"
//   referralCodeFromLink(QUrl("brivanta://invite/K7M2P9QX"));    // none: "invite" is the host

#include <QString>
#include <QUrl>

#include <optional>

namespace tolvane {

std::optional<QString> referralCodeFromLink(const QUrl& link);

// The same test on a bare code (already upper-cased by the caller).
bool isReferralCode(const QString& code);

}  // namespace tolvane
