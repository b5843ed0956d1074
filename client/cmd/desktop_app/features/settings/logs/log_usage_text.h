#pragma once

#include <QString>

namespace tolvane {

// The log folder's size: "<n> B" below 1 KiB, then KB and MB with one decimal (no larger unit).
QString formatLogUsage(qint64 bytes);

} // namespace tolvane
