/*
 * Turns a loosely typed rate into a speaking speed, falling back to a default for unusable values
 * and clamping the rest.
 */
#include "runner/channels/speech_rate.h"

#include <algorithm>
#include <cmath>

namespace tolvane {
namespace {

constexpr float kDefaultWordsPerMinute = 175.0f;
constexpr float kSlowestWordsPerMinute = 125.0f;
constexpr double kSlowestRate = 0.25;
constexpr double kFastestRate = 1.0;
constexpr double kBaseWordsPerMinute = 75.0;
constexpr double kWordsPerMinutePerRate = 200.0;

bool isNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

}  // namespace

float wordsPerMinuteForRate(const QVariant& rate)
{
    // NaN has to be caught here: it fails the comparison below and std::min would hand it on.
    if (!isNumber(rate) || std::isnan(rate.toDouble())) {
        return kDefaultWordsPerMinute;
    }
    const double r = rate.toDouble();
    if (r <= kSlowestRate) {
        return kSlowestWordsPerMinute;
    }
    // A rate of 0.5 gives 75 + 200 * 0.5 = 175.
    return static_cast<float>(kBaseWordsPerMinute + kWordsPerMinutePerRate * std::min(r, kFastestRate));
}

}  // namespace tolvane
