/*
 * Converts ICE server URLs as WebRTC configurations write them into the URIs that webrtcbin takes.
 * parseIceServerUrl splits a URL into scheme, host, port and transport and fills in the default
 * port; the two builders join the parts again with "//" and, for TURN, the credentials. Bad input
 * is rejected in the parser, and the builders use the address as given.
 */
#include "features/voice/media/webrtc/ice_server_url.h"

#include <QRegularExpression>
#include <QUrl>

namespace tolvane {

namespace {

constexpr int kDefaultPort = 3478;
constexpr int kDefaultTlsPort = 5349;
constexpr int kHighestPort = 65535;

std::optional<IceServerScheme> schemeNamed(const QString& name)
{
    // Schemes match in any case; others, "stuns" included, give no value, and the whole URL is
    // then refused.
    const QString lower = name.toLower();
    if (lower == QStringLiteral("stun")) {
        return IceServerScheme::stun;
    }
    if (lower == QStringLiteral("turn")) {
        return IceServerScheme::turn;
    }
    if (lower == QStringLiteral("turns")) {
        return IceServerScheme::turns;
    }
    return std::nullopt;
}

QString schemeText(IceServerScheme scheme)
{
    switch (scheme) {
    case IceServerScheme::stun:
        return QStringLiteral("stun");
    case IceServerScheme::turn:
        return QStringLiteral("turn");
    case IceServerScheme::turns:
        return QStringLiteral("turns");
    }
    return {};
}

// The value of "transport" among "a=b&c=d"; other keys are ignored.
QString transportOf(const QString& query)
{
    for (const QString& pair : query.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        // The first match wins, with the key in any case and the value lowered:
        // "a=b&Transport=TCP" gives "tcp". A pair without a key or without "=" is skipped.
        if (equals > 0 && pair.left(equals).compare(QStringLiteral("transport"), Qt::CaseInsensitive) == 0) {
            return pair.mid(equals + 1).toLower();
        }
    }
    return {};
}

} // namespace

// For example, "turns:host?transport=tcp" gives turns, "host", port 5349 and "tcp".
std::optional<IceServerAddress> parseIceServerUrl(const QString& url)
{
    // scheme ":" ["//"] host [":" port] ["?" query]; host is a name, an IPv4 address or "[IPv6]".
    static const QRegularExpression grammar(QStringLiteral(
        R"(^([A-Za-z][A-Za-z0-9+.-]*):(?://)?(\[[0-9A-Fa-f:.]+\]|[^\s:/?#@\[\]]+)(?::([0-9]{1,5}))?(?:\?([^\s#]*))?$)"));
    const auto match = grammar.match(url.trimmed());
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const auto scheme = schemeNamed(match.captured(1));
    if (!scheme) {
        return std::nullopt;
    }
    IceServerAddress address;
    address.scheme = *scheme;
    // An IPv6 host keeps its brackets, so the builders can append ":" and the port without
    // ambiguity.
    address.host = match.captured(2);
    if (match.hasCaptured(3) && !match.captured(3).isEmpty()) {
        // The grammar allows at most five digits, so the conversion cannot overflow; 0 and 70000
        // pass the grammar and are refused by the range check.
        address.port = match.captured(3).toInt();
        if (address.port < 1 || address.port > kHighestPort) {
            return std::nullopt;
        }
    } else {
        address.port = *scheme == IceServerScheme::turns ? kDefaultTlsPort : kDefaultPort;
    }
    // A query on a stun URL is accepted but dropped, leaving the transport empty.
    if (*scheme != IceServerScheme::stun) {
        address.transport = transportOf(match.captured(4));
    }
    return address;
}

QString webRtcBinStunServer(const IceServerAddress& address)
{
    return QStringLiteral("stun://") + address.host + QLatin1Char(':') + QString::number(address.port);
}

// User name and credential are percent-encoded because a ":" or "@" inside them would shift the
// URI's boundaries: "17:bob" becomes "17%3Abob". The encoded text is plain ASCII, so reading it as
// Latin-1 loses nothing.
QString webRtcBinTurnServer(const IceServerAddress& address, const QString& username, const QString& credential)
{
    // Concatenated, not formatted: an encoded credential holds "%" signs.
    QString uri = schemeText(address.scheme) + QStringLiteral("://")
        + QString::fromLatin1(QUrl::toPercentEncoding(username)) + QLatin1Char(':')
        + QString::fromLatin1(QUrl::toPercentEncoding(credential)) + QLatin1Char('@') + address.host + QLatin1Char(':')
        + QString::number(address.port);
    // Without a transport the parameter is left out entirely, not written with an empty value.
    if (!address.transport.isEmpty()) {
        uri += QStringLiteral("?transport=") + QString::fromLatin1(QUrl::toPercentEncoding(address.transport));
    }
    return uri;
}

} // namespace tolvane
