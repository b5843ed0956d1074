/*
 * Converts numbers to model types and model types to texts, with the enumerator's number as the
 * array index.
 */
#include "features/voice_production/domain/models/tts_model_type.h"

#include <array>

namespace tolvane::voice_production {

namespace {
constexpr std::array<const char*, 4> kModelTypeLabels = {"未知", "预训练多音色", "音色设计", "声音克隆"};
constexpr std::array<const char*, 4> kModelTypeNames = {"unspecified", "customVoice", "voiceDesign", "voiceClone"};
} // namespace

TTSModelType ttsModelTypeFromValue(int n)
{
    // The range is checked before the cast: 3 gives voiceClone, while 4 and -1 give unspecified,
    // so a result can index both arrays.
    return n >= 0 && n <= value(TTSModelType::voiceClone) ? static_cast<TTSModelType>(n) : TTSModelType::unspecified;
}

QString label(TTSModelType t) { return QString::fromUtf8(kModelTypeLabels[value(t)]); }
QString memberName(TTSModelType t) { return QString::fromLatin1(kModelTypeNames[value(t)]); }

} // namespace tolvane::voice_production
