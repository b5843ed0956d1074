#pragma once

// How the node agent splits a source file into chapters. Only the model-based splitters (llm,
// vlm) need an AI provider.

#include <QString>

#include <array>

namespace tolvane::voice_production {

enum class SplitterMode { local, plugin, llm, vlm };

inline constexpr std::array<SplitterMode, 4> kSplitterModes = {
    SplitterMode::local, SplitterMode::plugin, SplitterMode::llm, SplitterMode::vlm};

// "local", "plugin", "llm", "vlm": the wire value and the member name at once.
QString wireValue(SplitterMode mode);
QString label(SplitterMode mode);
QString description(SplitterMode mode);
bool needsProvider(SplitterMode mode);

} // namespace tolvane::voice_production
