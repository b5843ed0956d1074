#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace updater {

// A point in time with the zone offset it was written in, so a file's time prints back as read.
struct Timestamp {
    int64_t unixSeconds = zeroUnixSeconds();
    int32_t nanos = 0;
    int32_t offsetSeconds = 0;

    // Year 1, January 1, 00:00:00 UTC: the time of an empty state.
    static constexpr int64_t zeroUnixSeconds() { return -62135596800LL; }
    bool isZero() const { return unixSeconds == zeroUnixSeconds() && nanos == 0; }
    static Timestamp nowLocal();
    static Timestamp nowUtc();
};

// RFC 3339 with up to nine fraction digits (trailing zeros dropped), "Z" for UTC.
std::string formatRfc3339(const Timestamp& t);
std::optional<Timestamp> parseRfc3339(std::string_view text);

} // namespace updater
