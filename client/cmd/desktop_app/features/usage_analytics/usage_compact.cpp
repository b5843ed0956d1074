/*
 * Shortens counts from 1000 up to K or M and leaves smaller ones as plain digits.
 */
#include "features/usage_analytics/usage_compact.h"

#include <cmath>

namespace tolvane::usage {
namespace {

QString scaled(std::int64_t n, double unit, const char* suffix)
{
    const double quotient = static_cast<double>(n) / unit;
    // Decided before rounding, so 9960 becomes 9.96, rounds to 10.0 and reads "10.0K", while 10000
    // reads "10K".
    const bool oneDecimal = quotient < 10;
    const double factor = oneDecimal ? 10.0 : 1.0;
    const double rounded = std::floor(quotient * factor + 0.5) / factor;
    return QString::number(rounded, 'f', oneDecimal ? 1 : 0) + QLatin1String(suffix);
}

} // namespace

QString compactCount(std::int64_t n)
{
    if (n >= 1000000)
        return scaled(n, 1000000.0, "M");
    if (n < 1000)
        return QString::number(n);
    return scaled(n, 1000.0, "K");
}

} // namespace tolvane::usage
