#pragma once

namespace tolvane::voice_production {

// The workbench's two faces: speaking a short text with the system's voices, or the projects.
enum class VoiceWorkbenchMode { quickTts, audiobook };

} // namespace tolvane::voice_production
