/*
 * Tests names and digests one character at a time against plain ASCII ranges, so the locale has no
 * say.
 */
#include "internal/update/identifiers.h"

namespace updater {

namespace {
bool alnum(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}
} // namespace

bool isIdentifier(std::string_view text)
{
    // The first character must be a letter or digit, so "." and ".." are refused.
    if (text.empty() || text.size() > 128 || !alnum(text.front()))
        return false;
    for (char c : text.substr(1))
        if (!alnum(c) && c != '.' && c != '_' && c != '-')
            return false;
    return true;
}

bool isDigest(std::string_view text)
{
    if (text.size() != 64)
        return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

} // namespace updater
