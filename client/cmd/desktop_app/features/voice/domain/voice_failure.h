#pragma once

// Throws the voice features' fixed-text failures. Coroutine bodies throw through these (GCC 12
// mis-compiles string literals inside coroutines).

namespace tolvane {

[[noreturn]] void throwVoiceStateError(const char* utf8Message);
[[noreturn]] void throwVoiceArgumentError(const char* utf8Message);

} // namespace tolvane
