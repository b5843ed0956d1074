#pragma once

// The kind of a speech synthesis model, numbered as the speech protocol's enumeration.
// An unknown number reads as unspecified.

#include <QString>

namespace tolvane::voice_production {

enum class TTSModelType { unspecified, customVoice, voiceDesign, voiceClone };

constexpr int value(TTSModelType t) { return static_cast<int>(t); }
TTSModelType ttsModelTypeFromValue(int n);
// "未知", "预训练多音色", "音色设计", "声音克隆".
QString label(TTSModelType t);
QString memberName(TTSModelType t);

} // namespace tolvane::voice_production
