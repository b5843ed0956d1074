/*
 * Finds an invitation token in text by trying it as a bare token, then as an app link, then as a
 * web link. The link readers check just the shape of the link and hand back a candidate; the token
 * pattern is applied to it at the end, so both forms obey one rule.
 */
#include "features/space_management/links/space_invite_token.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace tolvane {

namespace {

bool isToken(const QString& text)
{
    // Anchored at both ends of the text: "$" would also match before a final line feed.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_-]{43}")));
    return pattern.match(text).hasMatch();
}

// The one value of the query's only parameter, when that parameter is `name`.
std::optional<QString> onlyParameter(const QUrl& link, const QString& name)
{
    const QUrlQuery query(link);
    // Repeated parameters stay separate items, so "token=A&token=B" has size 2 and is refused,
    // like any extra parameter.
    const auto items = query.queryItems(QUrl::FullyDecoded);
    if (items.size() != 1 || items.front().first != name) {
        return std::nullopt;
    }
    return items.front().second;
}

bool hasQuery(const QUrl& link)
{
    // A lone "?" with nothing after it counts as no query.
    return link.hasQuery() && !link.query().isEmpty();
}

std::optional<QString> appFormValue(const QUrl& link)
{
    // port() is -1 when the link names no port.
    if (link.scheme() != QLatin1String("brivanta") || link.host() != QLatin1String("space") || link.port() != -1
        || link.path() != QLatin1String("/join") || link.hasFragment()) {
        return std::nullopt;
    }
    return onlyParameter(link, QStringLiteral("token"));
}

bool webOrigin(const QUrl& link)
{
    if (link.scheme() == QLatin1String("https")) {
        return !link.host().isEmpty();
    }
    return link.scheme() == QLatin1String("http")
        && (link.host() == QLatin1String("localhost") || link.host() == QLatin1String("127.0.0.1"));
}

std::optional<QString> webFormValue(const QUrl& link)
{
    if (!webOrigin(link) || link.path() != QLatin1String("/invite/space")) {
        return std::nullopt;
    }
    // The language may have any value, but it must be the sole parameter.
    if (hasQuery(link) && !onlyParameter(link, QStringLiteral("lang"))) {
        return std::nullopt;
    }
    const QString fragment = link.fragment(QUrl::FullyDecoded);
    if (!link.hasFragment() || !fragment.startsWith(QLatin1String("token="))) {
        return std::nullopt;
    }
    // Skips the 6 characters of "token="; what follows is still unchecked here.
    return fragment.mid(6);
}

}  // namespace

std::optional<QString> spaceInviteToken(const QString& text, bool allowRaw)
{
    const QString trimmed = text.trimmed();
    if (allowRaw && isToken(trimmed)) {
        return trimmed;
    }
    const QUrl link(trimmed, QUrl::TolerantMode);
    if (!link.isValid() || link.scheme().isEmpty() || !link.userInfo().isEmpty()) {
        return std::nullopt;
    }
    std::optional<QString> value = appFormValue(link);
    if (!value) {
        value = webFormValue(link);
    }
    if (value && isToken(*value)) {
        return value;
    }
    return std::nullopt;
}

}  // namespace tolvane
