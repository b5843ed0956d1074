#include "core/labels/format_utils.h"

#include <QLocale>

#include <array>
#include <cmath>
#include <cstdio>

namespace tolvane {

namespace {

// Exact integer arithmetic for numerator * 10^decimals without overflow.
__extension__ typedef __int128 Wide;

constexpr qint64 kKiB = 1024;
constexpr qint64 kMiB = 1024 * kKiB;
constexpr qint64 kGiB = 1024 * kMiB;
constexpr qint64 kMillisecondsPerSecond = 1000;

struct SizeUnits {
    const char* bytes;
    const char* kilo;
    const char* mega;
    const char* giga;
};

constexpr SizeUnits kByteUnits{" B", " KB", " MB", " GB"};
constexpr SizeUnits kSpeedUnits{" B/s", " KB/s", " MB/s", " GB/s"};

QString formatWithUnits(qint64 n, const SizeUnits& units)
{
    if (n < kKiB) {
        return QString::number(n) + QLatin1String(units.bytes);
    }
    if (n < kMiB) {
        return formatRatio(n, kKiB, 1) + QLatin1String(units.kilo);
    }
    if (n >= kGiB) {
        return formatRatio(n, kGiB, 2) + QLatin1String(units.giga);
    }
    return formatRatio(n, kMiB, 1) + QLatin1String(units.mega);
}

struct ShortestDigits {
    QString digits;   // d.ddd without the point
    int exponent = 0;
};

// The shortest round-trip digits of |value| and their decimal exponent ("d.ddde±x").
ShortestDigits shortestDigits(double value)
{
    const QString scientific = QString::number(std::fabs(value), 'e', QLocale::FloatingPointShortest);
    const int ePos = int(scientific.indexOf(QLatin1Char('e')));
    QString digits = scientific.left(ePos);
    digits.remove(QLatin1Char('.'));
    return {digits, scientific.mid(ePos + 1).toInt()};
}

// The integer digits `whole`, plus one unit in the last place when `roundUp`, without leading
// zeros.
QString roundedUp(QString whole, bool roundUp)
{
    if (whole.isEmpty()) {
        whole = QStringLiteral("0");
    }
    if (roundUp) {
        int i = int(whole.size()) - 1;
        while (i >= 0 && whole.at(i) == QLatin1Char('9')) {
            whole[i] = QLatin1Char('0');
            --i;
        }
        if (i < 0) {
            whole.prepend(QLatin1Char('1'));
        } else {
            whole[i] = QChar(whole.at(i).unicode() + 1);
        }
    }
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0'))) {
        whole.remove(0, 1);
    }
    return whole;
}

QString placePoint(QString digits, int decimals);

// The rounded digits with their point, and a minus unless they read as zero.
QString signedFixed(bool negative, const QString& digits, int decimals)
{
    const QString text = placePoint(digits, decimals);
    const bool allZero = text.count(QLatin1Char('0')) + text.count(QLatin1Char('.')) == text.size();
    return negative && !allZero ? QLatin1Char('-') + text : text;
}

// Digits of a non-negative integer text with the point `decimals` places from the right.
QString placePoint(QString digits, int decimals)
{
    if (decimals <= 0) {
        return digits;
    }
    while (digits.size() <= decimals) {
        digits.prepend(QLatin1Char('0'));
    }
    digits.insert(digits.size() - decimals, QLatin1Char('.'));
    return digits;
}

}  // namespace

QString formatRatio(qint64 numerator, qint64 denominator, int decimals)
{
    const bool negative = (numerator < 0) != (denominator < 0) && numerator != 0;
    Wide num = numerator < 0 ? -static_cast<Wide>(numerator) : numerator;
    const Wide den = denominator < 0 ? -static_cast<Wide>(denominator) : denominator;
    for (int i = 0; i < decimals; ++i) {
        num *= 10;
    }
    Wide quotient = num / den;
    if (2 * (num % den) >= den) {
        ++quotient;  // half away from zero
    }
    QString digits;
    do {
        digits.prepend(QLatin1Char(char('0' + static_cast<int>(quotient % 10))));
        quotient /= 10;
    } while (quotient > 0);
    const QString text = placePoint(digits, decimals);
    const bool allZero = text.count(QLatin1Char('0')) + text.count(QLatin1Char('.')) == text.size();
    return negative && !allZero ? QLatin1Char('-') + text : text;
}

namespace {

// `value` times 10^shift with `decimals` digits, rounded half away from zero on the shortest
// decimal text of `value` ("2.345e+00"), not on the binary value. `value` is finite.
QString fixedOnShortestText(double value, int shift, int decimals)
{
    const auto [mantissa, exponent] = shortestDigits(value);
    // value = 0.<mantissa digits> * 10^(exponent + 1); scale by 10^(shift + decimals).
    const int pointAt = exponent + 1 + shift + decimals;  // digits before the point after scaling
    QString whole = pointAt > 0 ? mantissa.left(pointAt) : QString();
    while (whole.size() < pointAt) {
        whole.append(QLatin1Char('0'));
    }
    // The first dropped digit decides; below 0.5 units of the last place nothing rounds up.
    const bool roundUp = pointAt >= 0 && pointAt < mantissa.size() &&
        mantissa.at(pointAt) >= QLatin1Char('5');
    return signedFixed(value < 0, roundedUp(whole, roundUp), decimals);
}

}  // namespace

QString formatFixed(double value, int decimals)
{
    if (!std::isfinite(value)) {
        return QString::number(value);
    }
    return fixedOnShortestText(value, 0, decimals);
}

QString formatPercent(double fraction, int decimals)
{
    if (!std::isfinite(fraction)) {
        return {};
    }
    return fixedOnShortestText(fraction, 2, decimals) + QLatin1Char('%');
}

QString formatFixedBinary(double value, int decimals)
{
    if (!std::isfinite(value)) {
        return QString::number(value);
    }
    // A double's decimal expansion ends within 1074 fractional digits, so this text is exact and
    // its first dropped digit decides the rounding: 5 or more is at least half (ties go up).
    std::array<char, 1500> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%.1080f", std::fabs(value));
    const QString exact = QString::fromLatin1(buffer.data());
    const int point = int(exact.indexOf(QLatin1Char('.')));
    const QString digits = exact.left(point) + exact.mid(point + 1);
    const int pointAt = point + decimals;
    const bool roundUp = pointAt < digits.size() && digits.at(pointAt) >= QLatin1Char('5');
    return signedFixed(value < 0, roundedUp(digits.left(pointAt), roundUp), decimals);
}

QString formatShortest(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    const bool negative = std::signbit(value);
    const auto [digits, exponent] = shortestDigits(value);

    QString text;
    if (exponent >= 21 || (exponent < -6 && value != 0)) {
        text = digits.left(1);
        if (digits.size() > 1)
            text += QLatin1Char('.') + digits.mid(1);
        text += QLatin1Char('e') + (exponent >= 0 ? QStringLiteral("+") : QString())
            + QString::number(exponent);
    } else if (exponent < 0) {
        text = QStringLiteral("0.") + QString(-exponent - 1, QLatin1Char('0')) + digits;
    } else if (digits.size() <= exponent + 1) {
        text = digits + QString(exponent + 1 - digits.size(), QLatin1Char('0')) + QStringLiteral(".0");
    } else {
        text = digits.left(exponent + 1) + QLatin1Char('.') + digits.mid(exponent + 1);
    }
    return negative ? QLatin1Char('-') + text : text;
}

QString formatDurationMs(qint64 milliseconds)
{
    if (milliseconds < kMillisecondsPerSecond) {
        return QString::number(milliseconds) + QStringLiteral(" ms");
    }
    const double seconds = double(milliseconds) / kMillisecondsPerSecond;
    return formatFixedBinary(seconds, seconds >= 10 ? 1 : 2) + QStringLiteral(" s");
}

QString formatBytes(qint64 bytes)
{
    return formatWithUnits(bytes, kByteUnits);
}

QString formatFileSize(qint64 bytes, FileSizeTopUnit topUnit)
{
    if (bytes < kKiB) {
        return QString::number(bytes) + QStringLiteral(" B");
    }
    if (bytes < kMiB) {
        return formatRatio(bytes, kKiB, 1) + QStringLiteral(" KB");
    }
    if (bytes >= kGiB && topUnit == FileSizeTopUnit::gigabyte) {
        return formatRatio(bytes, kGiB, 1) + QStringLiteral(" GB");
    }
    return formatRatio(bytes, kMiB, 1) + QStringLiteral(" MB");
}

QString formatSpeed(qint64 bytesPerSecond)
{
    if (bytesPerSecond < 1) {
        return QString();
    }
    return formatWithUnits(bytesPerSecond, kSpeedUnits);
}

QString formatIecBytes(qint64 bytes)
{
    if (bytes < kKiB) {
        return QString::number(bytes) + QStringLiteral(" B");
    }
    if (bytes < kMiB) {
        return formatRatio(bytes, kKiB, 1) + QStringLiteral(" KiB");
    }
    if (bytes >= kGiB) {
        return formatRatio(bytes, kGiB, 1) + QStringLiteral(" GiB");
    }
    return formatRatio(bytes, kMiB, 1) + QStringLiteral(" MiB");
}

QString formatLocalDateTime(const QDateTime& time, const QTimeZone& zone)
{
    if (!time.isValid()) {
        return QString();
    }
    return time.toTimeZone(zone).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

}  // namespace tolvane
