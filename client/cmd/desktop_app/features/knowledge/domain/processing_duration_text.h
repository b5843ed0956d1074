#pragma once

// How long a processing run took, for the file detail: "850 毫秒", "12.5 秒", "1.0 分钟"
// (one decimal from seconds up, rounded half away from zero; just below a unit stays in the
// smaller one, so 59999 ms is "60.0 秒").

#include <QString>

namespace tolvane {

QString formatProcessingDuration(qint64 durationMs);

} // namespace tolvane
