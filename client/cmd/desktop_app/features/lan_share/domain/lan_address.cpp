/*
 * Cuts the host out of address texts and judges hosts by their spelling alone, without any name
 * lookup. One parser handles peer addresses and hands back text it can't split; the other tries
 * the notations of local addresses in turn, from multiaddress path to brackets to URL. The detail
 * functions expect a host that is already extracted and serve to filter and order candidates.
 */
#include "features/lan_share/domain/lan_address.h"

#include <QStringList>

namespace tolvane {

QString hostFromAddress(const QString& address)
{
    const QString text = address.trimmed();
    if (text.isEmpty())
        return QString();
    if (text.startsWith(QLatin1Char('['))) {
        const int close = text.indexOf(QLatin1Char(']'));
        // An unclosed bracket or an empty pair, "[]", holds no host, so the text comes back as it
        // is.
        if (close <= 1)
            return text;
        return text.mid(1, close - 1);
    }
    const int colon = text.indexOf(QLatin1Char(':'));
    // A second colon marks IPv6 without brackets, where cutting at the first would leave only
    // "fe80" of "fe80::1". A leading colon has no host before it.
    if (colon <= 0 || text.indexOf(QLatin1Char(':'), colon + 1) >= 0)
        return text;
    return text.left(colon);
}

QString hostFromLanAddress(const QString& address)
{
    QString text = address.trimmed();
    if (text.isEmpty())
        return QString();
    if (text.startsWith(QLatin1Char('/'))) {
        const QStringList pieces = text.split(QLatin1Char('/'));
        for (int i = 0; i + 1 < pieces.size(); ++i) {
            const QString& piece = pieces.at(i);
            if (piece == QLatin1String("ip4") || piece == QLatin1String("ip6") || piece == QLatin1String("dns")
                || piece == QLatin1String("dns4") || piece == QLatin1String("dns6"))
                return pieces.at(i + 1).trimmed();
        }
    }
    if (text.startsWith(QLatin1Char('['))) {
        const int close = text.indexOf(QLatin1Char(']'));
        if (close >= 2)
            return text.mid(1, close - 1);
    }
    // The scheme has to go before the cut at the first slash, which would otherwise be the
    // scheme's own.
    const int scheme = text.indexOf(QLatin1String("://"));
    if (scheme >= 0)
        text = text.mid(scheme + 3);
    const int slash = text.indexOf(QLatin1Char('/'));
    if (slash >= 0)
        text = text.left(slash);
    if (text.count(QLatin1Char(':')) == 1)
        text = text.left(text.indexOf(QLatin1Char(':')));
    return text.trimmed();
}

namespace lan_address_detail {

bool isPrivateIpv4(const QString& host)
{
    const QStringList parts = host.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    int numbers[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        numbers[i] = parts.at(i).toInt(&ok);
        if (!ok)
            return false;
    }
    return numbers[0] == 10 || (numbers[0] == 172 && numbers[1] >= 16 && numbers[1] <= 31)
        || (numbers[0] == 192 && numbers[1] == 168);
}

// Loopback and unspecified hosts are refused because other machines can't reach this one through
// them.
bool isUsableHost(const QString& host)
{
    const QString text = host.trimmed().toLower();
    return !text.isEmpty() && text != QLatin1String("localhost") && text != QLatin1String("0.0.0.0")
        && text != QLatin1String("::") && text != QLatin1String("::1") && !text.startsWith(QLatin1String("127."));
}

int hostRank(const QString& host)
{
    if (isPrivateIpv4(host))
        return 0;
    const QString lower = host.toLower();
    if (lower.startsWith(QLatin1String("fd")) || lower.startsWith(QLatin1String("fe80")))
        return 1;
    return 2;
}

} // namespace lan_address_detail

} // namespace tolvane
