#pragma once

// The notice a send shows when it did not start because the conversation was not ready; the
// composer restores the draft and attachments when there is one.
//
//   if (auto notice = sendOutcomeNotice(outcome)) { restoreDraft(); feedback.info(*notice); }

#include "features/chat/state/message_send_outcome.h"

#include <QString>

#include <optional>

namespace tolvane {

std::optional<QString> sendOutcomeNotice(MessageSendOutcome outcome);

} // namespace tolvane
