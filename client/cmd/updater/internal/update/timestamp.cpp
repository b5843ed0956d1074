/*
 * Reads the system clock and converts between instants and RFC 3339 text without the C library's
 * calendar functions, apart from asking for the local zone offset. An instant is kept as UTC
 * seconds plus nanoseconds, with the zone offset stored beside it. Formatting adds the offset and
 * splits the days into a date; parsing checks every field, turns the date into days and subtracts
 * the offset.
 */
#include "internal/update/timestamp.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace updater {

namespace {

// Days since 1970-01-01 in the Gregorian calendar. Years are counted from March, so that a leap
// day falls at the end of a year, and grouped in 400-year eras of 146097 days. For 1970-01-01 y
// becomes 1969, era 4, yoe 369, doy 306 and doe 135080, and 4 * 146097 + 135080 - 719468 is 0.
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d)
{
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to round down; yoe then
    // stays within 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// The inverse of daysFromCivil: day 0 gives doe 135080, yoe 369, doy 306 and mp 10, which is
// January 1; the last line adds the year back for January and February.
void civilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<int64_t>(yoe) + era * 400 + (m <= 2);
}

Timestamp fromSystemClock(bool local)
{
    auto now = std::chrono::system_clock::now().time_since_epoch();
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
    Timestamp t;
    t.unixSeconds = ns / 1000000000;
    t.nanos = static_cast<int32_t>(ns % 1000000000);
    t.offsetSeconds = 0;
    if (local) {
        time_t secs = static_cast<time_t>(t.unixSeconds);
        struct tm parts {};
        localtime_r(&secs, &parts);
        t.offsetSeconds = static_cast<int32_t>(parts.tm_gmtoff);
    }
    return t;
}

// Reads exactly n digits and checks the length itself, so it may be called with a position near or
// past the end.
bool digits(std::string_view s, size_t pos, size_t n, int& out)
{
    if (pos + n > s.size())
        return false;
    out = 0;
    for (size_t i = pos; i < pos + n; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

} // namespace

Timestamp Timestamp::nowLocal()
{
    return fromSystemClock(true);
}

Timestamp Timestamp::nowUtc()
{
    return fromSystemClock(false);
}

std::string formatRfc3339(const Timestamp& t)
{
    const int64_t local = t.unixSeconds + t.offsetSeconds;
    int64_t days = local / 86400, rem = local % 86400;
    // Before 1970 the remainder is negative: -1 second becomes day -1 with 86399 seconds,
    // 1969-12-31T23:59:59.
    if (rem < 0) {
        rem += 86400;
        --days;
    }
    int64_t y;
    unsigned m, d;
    civilFromDays(days, y, m, d);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04lld-%02u-%02uT%02d:%02d:%02d", static_cast<long long>(y), m, d,
                  static_cast<int>(rem / 3600), static_cast<int>(rem / 60 % 60), static_cast<int>(rem % 60));
    std::string out = buf;
    if (t.nanos != 0) {
        std::snprintf(buf, sizeof buf, ".%09d", t.nanos);
        std::string frac = buf;
        // Ends at a nonzero digit at the latest, since nanos is not 0 here: 500000000 prints as
        // ".5".
        while (frac.back() == '0')
            frac.pop_back();
        out += frac;
    }
    if (t.offsetSeconds == 0) {
        out += 'Z';
    } else {
        int off = t.offsetSeconds;
        char sign = off < 0 ? '-' : '+';
        off = off < 0 ? -off : off;
        std::snprintf(buf, sizeof buf, "%c%02d:%02d", sign, off / 3600, off / 60 % 60);
        out += buf;
    }
    return out;
}

std::optional<Timestamp> parseRfc3339(std::string_view s)
{
    int year, month, day, hour, minute, second;
    // The shortest valid text has 20 characters, and the fixed indexes up to 16 rely on that check
    // coming first.
    if (!digits(s, 0, 4, year) || s.size() < 20 || s[4] != '-' || !digits(s, 5, 2, month) || s[7] != '-'
        || !digits(s, 8, 2, day) || (s[10] != 'T' && s[10] != 't') || !digits(s, 11, 2, hour) || s[13] != ':'
        || !digits(s, 14, 2, minute) || s[16] != ':' || !digits(s, 17, 2, second))
        return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    static const int monthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2000 is a leap year and 1900 is not; the table above allows 29 days in February for both.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (day > monthDays[month - 1] || (month == 2 && day == 29 && !leap))
        return std::nullopt;
    size_t pos = 19;
    Timestamp t;
    t.nanos = 0;
    if (pos < s.size() && s[pos] == '.') {
        size_t start = ++pos;
        int64_t value = 0;
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
            // Digits after the ninth are consumed but dropped, which also keeps value from
            // overflowing.
            if (pos - start < 9)
                value = value * 10 + (s[pos] - '0');
            ++pos;
        }
        size_t n = pos - start;
        if (n == 0)
            return std::nullopt;
        // Scales a short fraction to nanoseconds: ".5" gives 5, then eight multiplications make
        // 500000000.
        for (size_t i = n; i < 9; ++i)
            value *= 10;
        t.nanos = static_cast<int32_t>(value);
    }
    if (pos >= s.size())
        return std::nullopt;
    if (s[pos] == 'Z' || s[pos] == 'z') {
        t.offsetSeconds = 0;
        ++pos;
    } else if (s[pos] == '+' || s[pos] == '-') {
        int oh, om;
        if (!digits(s, pos + 1, 2, oh) || pos + 3 >= s.size() || s[pos + 3] != ':' || !digits(s, pos + 4, 2, om)
            || oh > 23 || om > 59)
            return std::nullopt;
        t.offsetSeconds = (s[pos] == '-' ? -1 : 1) * (oh * 3600 + om * 60);
        pos += 6;
    } else {
        return std::nullopt;
    }
    if (pos != s.size())
        return std::nullopt;
    // The text holds local time, so the offset is taken off: 08:00:00+08:00 is midnight UTC.
    t.unixSeconds = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400
                    + hour * 3600 + minute * 60 + second - t.offsetSeconds;
    return t;
}

} // namespace updater
