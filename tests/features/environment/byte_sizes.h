#pragma once

// Sizes in bytes the environment suites write their figures in.

#include <QtGlobal>

namespace tolvane::test {

inline constexpr qint64 kMiB = qint64(1024) * 1024;
inline constexpr qint64 kGiB = kMiB * 1024;

} // namespace tolvane::test
