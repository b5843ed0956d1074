/*
 * Maps emotions to numbers, labels and names through tables indexed by enum value.
 */
#include "features/voice_production/domain/models/speech_emotion.h"

#include <array>

namespace tolvane::voice_production {

namespace {
// Must name the last enumerator, as it sizes both tables and bounds the range check.
constexpr int kLast = static_cast<int>(SpeechEmotion::humorous);
// Order must follow the enum; a missing entry would compile and leave a null pointer.
constexpr std::array<const char*, kLast + 1> kLabels = {
    "未指定", "中性", "高兴", "悲伤", "愤怒", "惊讶", "恐惧", "厌恶", "温柔", "激动", "平静", "严肃", "幽默"};
constexpr std::array<const char*, kLast + 1> kNames = {"unspecified", "neutral", "happy", "sad", "angry",
    "surprise", "fear", "disgust", "tender", "excited", "calm", "serious", "humorous"};
} // namespace

SpeechEmotion speechEmotionFromValue(int n)
{
    // Unknown numbers such as -1 become neutral, not unspecified.
    return n >= 0 && n <= kLast ? static_cast<SpeechEmotion>(n) : SpeechEmotion::neutral;
}

QString label(SpeechEmotion e) { return QString::fromUtf8(kLabels[value(e)]); }
QString memberName(SpeechEmotion e) { return QString::fromLatin1(kNames[value(e)]); }

const std::vector<SpeechEmotion>& allSpeechEmotions()
{
    // Built once, so the returned reference stays valid.
    static const std::vector<SpeechEmotion> all = [] {
        std::vector<SpeechEmotion> members;
        for (int n = 0; n <= kLast; ++n) {
            members.push_back(static_cast<SpeechEmotion>(n));
        }
        return members;
    }();
    return all;
}

} // namespace tolvane::voice_production
