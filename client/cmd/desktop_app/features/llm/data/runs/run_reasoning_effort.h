#pragma once

namespace tolvane {

// How hard a run's model reasons; `automatic` leaves it to the model. Sent as the wire
// ReasoningEffort of the same position (automatic as UNSPECIFIED).
enum class RunReasoningEffort { automatic, disabled, low, medium, high };

} // namespace tolvane
