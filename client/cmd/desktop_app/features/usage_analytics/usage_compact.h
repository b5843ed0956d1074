#pragma once

// The short form of a count on the usage charts' axes: 1500 → "1.5K", 25000 → "25K",
// 999999 → "1000K", 2500000 → "2.5M". One decimal below 10 of a unit, none from there; a tie
// rounds up.

#include <QString>

#include <cstdint>

namespace tolvane::usage {

QString compactCount(std::int64_t n);

} // namespace tolvane::usage
