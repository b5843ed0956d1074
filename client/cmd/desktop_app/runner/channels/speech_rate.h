#pragma once

#include <QVariant>

namespace tolvane {

// The speaking rate in words per minute for a request's "rate": 175 without a usable number,
// 125 at 0.25 and below, then linear up to 275 at 1.0 and above.
float wordsPerMinuteForRate(const QVariant& rate);

}  // namespace tolvane
