#pragma once

// How a send ended. `notStarted` and `awaitingConfirmation` leave the turn with the caller, which
// restores the draft; `superseded` means the user left the conversation while it ran.

namespace tolvane {

enum class MessageSendOutcome { notStarted, awaitingConfirmation, completed, cancelled, failed, interrupted, superseded };

} // namespace tolvane
