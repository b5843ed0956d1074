/*
 * Decides whether a URL text may be navigated to by cutting it down step by step. After the
 * control-character test the fragment goes, then the scheme, then the query, and what remains must
 * be "//", an authority and an optional path. The helpers work on views into the caller's string,
 * so that string must stay unchanged during the call. The first failed test ends the check with
 * false.
 */
#include <algorithm>
#include <cctype>
#include <string_view>

#include "runtime/computer/action/action.h"

// A small URL-reference reader for the one rule navigation needs. It refuses what a strict URL
// parser refuses (control characters, bad escapes, bad ports, odd host characters) and then
// requires an http(s) scheme, a host name and no user information.
namespace computer::action {
namespace {

bool isHex(char c)
{
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

bool validEscapes(std::string_view s)
{
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Two hex digits must follow within the text: "a%20" passes, while in "%4" the index i + 2
        // equals the size and the text is refused.
        if (s[i] == '%' && (i + 2 >= s.size() || !isHex(s[i + 1]) || !isHex(s[i + 2])))
            return false;
    }
    return true;
}

bool hasControl(std::string_view s)
{
    return std::any_of(s.begin(), s.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        // Without the unsigned cast, UTF-8 bytes would be negative where char is signed and would
        // count as below 0x20.
        return b < 0x20 || b == 0x7f;
    });
}

// Splits "scheme:rest"; an empty scheme when the text does not start with one.
std::string_view takeScheme(std::string_view& rest)
{
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const char c = rest[i];
        if (std::isalpha(static_cast<unsigned char>(c)))
            continue;
        if (i > 0 && (std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.'))
            continue;
        if (c == ':' && i > 0) {
            std::string_view scheme = rest.substr(0, i);
            rest.remove_prefix(i + 1);
            return scheme;
        }
        break;
    }
    return {};
}

bool validPort(std::string_view port)
{
    // An empty port passes, so "host:" is accepted.
    return std::all_of(port.begin(), port.end(),
        [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

bool validHostName(std::string_view host)
{
    return std::all_of(host.begin(), host.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        // Bytes from 0x80 up admit non-ASCII names. A percent sign is not in the set, so escaped
        // hosts are refused.
        return std::isalnum(b) || c == '-' || c == '.' || c == '_' || c == '~' || b >= 0x80;
    });
}

// The host without its port, or nothing when the authority is malformed.
bool hostOf(std::string_view authority, std::string_view& host)
{
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos)
            return false;
        // "[::1]:80" gives the host "::1" and leaves ":80", which must be empty or a colon with a
        // port.
        host = authority.substr(1, close - 1);
        std::string_view after = authority.substr(close + 1);
        if (!after.empty() && (after.front() != ':' || !validPort(after.substr(1))))
            return false;
        return std::all_of(host.begin(), host.end(),
            [](char c) { return isHex(c) || c == ':' || c == '.'; });
    }
    // Without a colon the whole authority is the host. In "a:1:2" the host becomes "a:1", which
    // the name test refuses for its colon.
    const std::size_t colon = authority.rfind(':');
    host = authority.substr(0, colon);
    if (colon != std::string_view::npos && !validPort(authority.substr(colon + 1)))
        return false;
    return validHostName(host);
}

} // namespace

bool allowedNavigation(const std::string& url)
{
    std::string_view rest = url;
    if (hasControl(rest))
        return false;
    // Cut first, so that a '?', '/' or '@' inside the fragment is not read as part of the address.
    if (const std::size_t hash = rest.find('#'); hash != std::string_view::npos) {
        if (!validEscapes(rest.substr(hash + 1)))
            return false;
        rest = rest.substr(0, hash);
    }
    std::string scheme(takeScheme(rest));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (const std::size_t query = rest.find('?'); query != std::string_view::npos)
        rest = rest.substr(0, query);
    if (scheme != "http" && scheme != "https")
        return false;
    if (rest.substr(0, 2) != "//")
        return false;
    rest.remove_prefix(2);
    const std::size_t slash = rest.find('/');
    const std::string_view authority = rest.substr(0, slash);
    const std::string_view path = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
    if (authority.find('@') != std::string_view::npos)
        return false;
    std::string_view host;
    if (!validEscapes(path) || !hostOf(authority, host))
        return false;
    // An authority such as ":80" gets through hostOf with an empty host and is refused here.
    return !host.empty();
}

} // namespace computer::action
