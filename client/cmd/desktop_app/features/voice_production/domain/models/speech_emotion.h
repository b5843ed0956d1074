#pragma once

// The emotion a line is spoken with, numbered as the speech protocol's enumeration (the number is
// the position). An unknown number reads as neutral; 0 stays unspecified.
//
//   speechEmotionFromValue(99);   // neutral
//   label(SpeechEmotion::calm);   // "平静"

#include <QString>

#include <vector>

namespace tolvane::voice_production {

enum class SpeechEmotion {
    unspecified, neutral, happy, sad, angry, surprise, fear, disgust, tender, excited, calm, serious, humorous
};

constexpr int value(SpeechEmotion e) { return static_cast<int>(e); }
SpeechEmotion speechEmotionFromValue(int n);
QString label(SpeechEmotion e);
QString memberName(SpeechEmotion e);
// Every member in declaration order.
const std::vector<SpeechEmotion>& allSpeechEmotions();

} // namespace tolvane::voice_production
