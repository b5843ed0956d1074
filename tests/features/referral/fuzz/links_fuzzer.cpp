// Incoming links: whatever the referral and space-invitation recognisers return has exactly the
// shape of a code or a token, whether the text comes pasted (trimmed, bare tokens allowed) or as
// the incoming-link inbox passes it (through QUrl and back).
#include "features/referral/links/referral_code_from_link.h"
#include "features/space_management/links/space_invite_token.h"

#include <QString>
#include <QUrl>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz property violated: %s\n", what);
        std::abort();
    }
}

bool onlyOf(const QString& text, const char* alphabet)
{
    for (const QChar c : text)
        if (c.unicode() == 0 || c.unicode() > 0x7f || !std::strchr(alphabet, static_cast<char>(c.unicode())))
            return false;
    return true;
}

void checkCode(const std::optional<QString>& code)
{
    if (code)
        check(code->size() == 8 && onlyOf(*code, "23456789ABCDEFGHJKLMNPQRSTUVWXYZ"), "a referral code of another shape");
}

void checkToken(const std::optional<QString>& token)
{
    if (token)
        check(token->size() == 43 && onlyOf(*token, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-"),
              "a space token of another shape");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QUrl link(text);
    checkCode(tolvane::referralCodeFromLink(link));
    checkToken(tolvane::spaceInviteToken(text));
    checkToken(tolvane::spaceInviteToken(text, false));
    checkToken(tolvane::spaceInviteToken(link.toString(QUrl::FullyEncoded), false));
    return 0;
}
