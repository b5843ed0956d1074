#pragma once

// The texts a sign-in's outcome is shown with.

#include "features/auth/data/auth_records.h"

namespace tolvane {

// The sentence naming the spaces whose certificates failed to refresh (trimmed, blanks and
// repeats dropped, sorted by character codes); empty when none is left.
QString formatFailedSpaceIdsMessage(const QStringList& spaceIds);

// "Signed in", the same with the failed-spaces sentence, or a failed result's own message.
QString formatLoginCertificateSummary(const LoginResult& result);

}  // namespace tolvane
