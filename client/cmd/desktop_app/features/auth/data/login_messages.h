#pragma once

// The texts a sign-in's outcome is shown with.

#include "features/auth/data/auth_records.h"

#include "core/startup/progress/startup_progress.h"

#include <optional>

namespace tolvane {

// The sentence naming the spaces whose certificates failed to refresh (trimmed, blanks and
// repeats dropped, sorted by character codes); empty when none is left.
QString formatFailedSpaceIdsMessage(const QStringList& spaceIds);

// "Signed in", the same with the failed-spaces sentence, or a failed result's own message.
QString formatLoginCertificateSummary(const LoginResult& result);

// A sign-in the node agent refused, in the tables' words: the step its last progress failed at
// tells what was refused (the sign-in details, while authenticating), and the agent's own
// message, worded in whatever language the agent speaks, follows on a line of its own.
QString formatLoginRefusal(const LoginResult& result, const std::optional<StartupProgress>& lastProgress);

}  // namespace tolvane
