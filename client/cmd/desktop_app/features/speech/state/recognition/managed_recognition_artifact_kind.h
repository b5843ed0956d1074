#pragma once

namespace tolvane {

// Which artifact of a recognised item the user asks for.
enum class ManagedRecognitionArtifactKind { transcript, subtitle };

} // namespace tolvane
