/*
 * Splits URL text into its parts, escapes single path segments and turns a parsed URL into a local
 * file path. The parser cuts pieces off one shrinking view: fragment, scheme, query, authority,
 * and what remains is the path. Percent escapes are decoded last and only in the path, so an
 * escaped delimiter cannot change where the text is split.
 */
#include "internal/update/url.h"

namespace updater {

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Turns each %XX into one byte, so "a%20b" becomes "a b". A plus sign stays a plus. On a cut-off
// or non-hex escape it returns false and out holds only the part before it.
bool unescape(std::string_view text, std::string& out)
{
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size() || hexValue(text[i + 1]) < 0 || hexValue(text[i + 2]) < 0)
            return false;
        out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
        i += 2;
    }
    return true;
}

} // namespace

Result<Url> parseUrl(std::string_view text)
{
    // The unsigned type matters: bytes of 0x80 and above, as in UTF-8 text, would be negative in a
    // signed char and count as control characters.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f)
            return Error("parse \"" + std::string(text) + "\": net/url: invalid control character in URL");
    Url url;
    std::string_view rest = text;
    // Goes first because a fragment may itself contain ':' , '/' or '?'.
    if (auto hash = rest.find('#'); hash != std::string_view::npos) {
        url.fragment = std::string(rest.substr(hash + 1));
        rest = rest.substr(0, hash);
    }
    size_t colon = rest.find(':');
    size_t slash = rest.find('/');
    // A colon after the first slash belongs to the path, so "a/b:c" has no scheme.
    if (colon != std::string_view::npos && (slash == std::string_view::npos || colon < slash) && colon > 0) {
        std::string scheme(rest.substr(0, colon));
        bool valid = (scheme[0] >= 'a' && scheme[0] <= 'z') || (scheme[0] >= 'A' && scheme[0] <= 'Z');
        for (char& c : scheme) {
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
            valid = valid && ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.');
        }
        if (!valid)
            return Error("parse \"" + std::string(text) + "\": first path segment in URL cannot contain colon");
        url.scheme = scheme;
        rest = rest.substr(colon + 1);
    } else if (colon == 0) {
        return Error("parse \"" + std::string(text) + "\": missing protocol scheme");
    }
    if (auto q = rest.find('?'); q != std::string_view::npos) {
        url.query = std::string(rest.substr(q + 1));
        rest = rest.substr(0, q);
    }
    if (rest.substr(0, 2) == "//") {
        url.hasAuthority = true;
        rest = rest.substr(2);
        size_t end = rest.find('/');
        std::string_view authority = rest.substr(0, end);
        // The last '@' ends the user information, so an earlier one cannot end up in the host. A
        // port stays part of host.
        if (auto at = authority.rfind('@'); at != std::string_view::npos)
            authority = authority.substr(at + 1);
        url.host = std::string(authority);
        // The path keeps its leading slash: "//host/a" leaves "/a", and "//host" leaves it empty.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    }
    if (!unescape(rest, url.path))
        return Error("parse \"" + std::string(text) + "\": invalid URL escape");
    return url;
}

std::string escapePathSegment(std::string_view segment)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // An unsigned byte keeps c >> 4 within 0 to 15 as an index into hex. A slash in the segment
    // becomes %2F and so cannot start a new segment.
    for (unsigned char c : segment) {
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'
                          || c == '_' || c == '.' || c == '~' || c == '$' || c == '&' || c == '+' || c == ','
                          || c == ':' || c == ';' || c == '=' || c == '@';
        if (keep) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

Result<std::string> localFilePath(const Url& url)
{
    if ((!url.host.empty() && url.host != "localhost") || !url.query.empty() || !url.fragment.empty())
        return Error("本地发布 URL 必须使用本机绝对路径");
    if (url.path.empty() || url.path.front() != '/')
        return Error("本地发布 URL 必须使用绝对路径");
    return url.path;
}

} // namespace updater
