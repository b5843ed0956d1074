#pragma once

namespace tolvane {

// Which screen a managed recognition belongs to; each has its own controller.
enum class ManagedRecognitionSurface { subtitle, asrDebug };

} // namespace tolvane
