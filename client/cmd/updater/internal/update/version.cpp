/*
 * Parses semantic versions and puts them in order. Text is trimmed, stripped of a leading "v" and
 * of build metadata, then split into three numbers and a list of pre-release identifiers.
 * Comparison parses both sides, lets the first differing number decide, and looks at the
 * pre-release lists only when all three are equal.
 */
#include "internal/update/version.h"

#include "internal/update/paths.h"

#include <limits>

namespace updater {

namespace {

// Keeps empty pieces, so "1..2" gives three parts with an empty middle one, and the callers can
// refuse it. Empty text gives one empty part.
std::vector<std::string> split(std::string_view text, char sep)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(sep, start);
        parts.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos)
            return parts;
        start = at + 1;
    }
}

// Accepts digits only, without sign or blanks. max must be at least 9, or max - digit would wrap.
bool parseUnsigned(std::string_view text, uint64_t max, uint64_t& out)
{
    if (text.empty())
        return false;
    out = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        uint64_t digit = static_cast<uint64_t>(c - '0');
        // Tests before multiplying, so nothing overflows. With max 25 and out 2, digit 5 passes as
        // (25 - 5) / 10 is 2, while digit 6 fails as 19 / 10 is 1.
        if (out > (max - digit) / 10)
            return false;
        out = out * 10 + digit;
    }
    return true;
}

bool allDigits(std::string_view text)
{
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

} // namespace

Result<SemVer> parseVersion(std::string_view input)
{
    std::string text = trimBlanks(input);
    if (!text.empty() && text.front() == 'v')
        text = trimBlanks(std::string_view(text).substr(1));
    // Cut before the dash is searched, so the dash in "1.0.0+a-b" does not start a pre-release.
    text = text.substr(0, text.find('+'));
    const size_t dash = text.find('-');
    const std::string core = text.substr(0, dash);
    auto parts = split(core, '.');
    if (parts.size() != 3)
        return Error("版本不是 SemVer: " + text);
    int64_t numbers[3];
    for (int i = 0; i < 3; ++i) {
        uint64_t n;
        const auto& p = parts[static_cast<size_t>(i)];
        // "0" is fine but "01" is not. An empty part is refused by parseUnsigned.
        if ((p.size() > 1 && p.front() == '0')
            || !parseUnsigned(p, static_cast<uint64_t>(std::numeric_limits<int64_t>::max()), n))
            return Error("版本号无效: " + text);
        numbers[i] = static_cast<int64_t>(n);
    }
    SemVer v{numbers[0], numbers[1], numbers[2], {}};
    if (dash != std::string::npos) {
        // Only the first dash separates; "1.0.0-a-b" has the single identifier "a-b".
        const std::string pre = text.substr(dash + 1);
        if (pre.empty())
            return Error("预发布版本无效: " + text);
        v.prerelease = split(pre, '.');
        // A numeric identifier with a leading zero ("01") would name the same number as "1" in
        // another text, and the two could not be ordered either way.
        for (const auto& id : v.prerelease)
            if (id.empty() || (id.size() > 1 && id.front() == '0' && allDigits(id)))
                return Error("预发布版本无效: " + text);
    }
    return v;
}

int comparePrerelease(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    if (a.empty() && b.empty())
        return 0;
    // An empty list means a finished release, which is newer than its pre-releases: 1.0.0 comes
    // after 1.0.0-rc.
    if (a.empty())
        return 1;
    if (b.empty())
        return -1;
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        if (a[i] == b[i])
            continue;
        uint64_t na, nb;
        const uint64_t max = std::numeric_limits<uint64_t>::max();
        // Numbers compare by value, so rc.9 is older than rc.10, and a number is older than a text
        // identifier.
        const bool aNum = parseUnsigned(a[i], max, na), bNum = parseUnsigned(b[i], max, nb);
        // Equal numbers in different texts (leading zeros, which parsed versions never hold) fall
        // to the text order, so that the order stays antisymmetric.
        if (aNum && bNum && na != nb)
            return na < nb ? -1 : 1;
        if (aNum && bNum)
            return a[i] < b[i] ? -1 : 1;
        if (aNum)
            return -1;
        if (bNum)
            return 1;
        return a[i] < b[i] ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    // With all shared identifiers equal, the longer list is newer: alpha is older than alpha.1.
    return a.size() < b.size() ? -1 : 1;
}

Result<int> compareVersions(std::string_view a, std::string_view b)
{
    auto va = parseVersion(a);
    if (!va.ok())
        return va.error();
    auto vb = parseVersion(b);
    if (!vb.ok())
        return vb.error();
    const auto& x = va.value();
    const auto& y = vb.value();
    // Compared as numbers, so 1.10.0 is newer than 1.9.9.
    for (auto [p, q] : {std::pair{x.major, y.major}, std::pair{x.minor, y.minor}, std::pair{x.patch, y.patch}})
        if (p != q)
            return p < q ? -1 : 1;
    return comparePrerelease(x.prerelease, y.prerelease);
}

} // namespace updater
