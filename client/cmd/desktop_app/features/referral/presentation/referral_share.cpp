/*
 * Turns a referral overview into a link and message to pass on, and builds the address that passes
 * them on. referralShareFor() puts the language into the link first and then fills the message
 * from that finished link, so the two agree. destination() checks the link and places the link,
 * the text or both in the query of the chosen service, or the subject and text in a mailto
 * address. Nothing here opens an address or keeps state between calls.
 */
#include "features/referral/presentation/referral_share.h"

#include "core/i18n/tr.h"
#include "core/utils/app_errors.h"

#include <QUrlQuery>

namespace tolvane {

namespace {

// The usual query encoding of a form value: UTF-8, percent-encoded, a space as "+".
QString formValue(const QString& value)
{
    // Replacing "%20" after the encoding is unambiguous, because a plus sign in the value has
    // already become "%2B": "a b+c" gives "a+b%2Bc".
    return QString::fromLatin1(QUrl::toPercentEncoding(value)).replace(QLatin1String("%20"), QLatin1String("+"));
}

QUrl https(const QString& host, const QString& path, const QList<QPair<QString, QString>>& query)
{
    QStringList parts;
    for (const auto& [name, value] : query) {
        parts << name + QLatin1Char('=') + formValue(value);
    }
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(host);
    url.setPath(path);
    // Names and values are joined in their encoded form, so StrictMode takes the query as it is
    // instead of repairing it like typed input.
    url.setQuery(parts.join(QLatin1Char('&')), QUrl::StrictMode);
    return url;
}

}  // namespace

QString referralShareChannelName(ReferralShareChannel channel)
{
    switch (channel) {
    case ReferralShareChannel::facebook: return QStringLiteral("facebook");
    case ReferralShareChannel::x: return QStringLiteral("x");
    case ReferralShareChannel::whatsapp: return QStringLiteral("whatsapp");
    case ReferralShareChannel::telegram: return QStringLiteral("telegram");
    case ReferralShareChannel::email: break;
    }
    return QStringLiteral("email");
}

QUrl ReferralShare::destination(ReferralShareChannel channel) const
{
    // Checked before the channel is looked at, so the channels that send only the text refuse a
    // bad link as well.
    if (link.scheme() != QLatin1String("https") || link.host().isEmpty() || !link.userInfo().isEmpty()) {
        throw FormatError(QStringLiteral("邀请链接必须是有效的 HTTPS 地址"));
    }
    const QString address = link.toString(QUrl::FullyEncoded);
    switch (channel) {
    case ReferralShareChannel::facebook:
        return https(QStringLiteral("www.facebook.com"), QStringLiteral("/sharer/sharer.php"), {{QStringLiteral("u"), address}});
    case ReferralShareChannel::x:
        return https(QStringLiteral("x.com"), QStringLiteral("/intent/tweet"), {{QStringLiteral("text"), text}});
    case ReferralShareChannel::whatsapp:
        return https(QStringLiteral("wa.me"), QStringLiteral("/"), {{QStringLiteral("text"), text}});
    case ReferralShareChannel::telegram:
        return https(QStringLiteral("t.me"), QStringLiteral("/share/url"),
                     {{QStringLiteral("url"), address}, {QStringLiteral("text"), text}});
    case ReferralShareChannel::email: break;
    }
    QUrl mail;
    mail.setScheme(QStringLiteral("mailto"));
    // formValue() is not used here: in a mailto address "+" is a literal plus, so a space has to
    // stay "%20".
    mail.setQuery(QStringLiteral("subject=") + QString::fromLatin1(QUrl::toPercentEncoding(subject))
                      + QStringLiteral("&body=") + QString::fromLatin1(QUrl::toPercentEncoding(text)),
                  QUrl::StrictMode);
    return mail;
}

QString referralLanguageTag(const QLocale& locale)
{
    return locale.name().replace(QLatin1Char('_'), QLatin1Char('-'));
}

ReferralShare referralShareFor(const ReferralOverview& overview, const QString& languageTag)
{
    QUrl link = overview.shareLink;
    QUrlQuery query(link);
    QList<QPair<QString, QString>> items = query.queryItems(QUrl::FullyDecoded);
    bool replaced = false;
    QList<QPair<QString, QString>> kept;
    // Copies the items in order with `lang` replaced. For "zh-CN", "lang=en&a=1&lang=fr&a=2"
    // becomes "lang=zh-CN&a=1": the first `lang` keeps its place with the new value, the second is
    // skipped, and the second `a` is dropped as already seen.
    for (auto& item : items) {
        if (item.first == QLatin1String("lang")) {
            if (!replaced) {
                kept.append({item.first, languageTag});
                replaced = true;
            }
            continue;
        }
        // One value per name.
        const bool seen = std::any_of(kept.begin(), kept.end(), [&](const auto& k) { return k.first == item.first; });
        if (!seen) {
            kept.append(item);
        }
    }
    if (!replaced) {
        kept.append({QStringLiteral("lang"), languageTag});
    }
    QUrlQuery rebuilt;
    rebuilt.setQueryItems(kept);
    link.setQuery(rebuilt);
    ReferralShare share;
    share.code = overview.code;
    share.link = link;
    share.subject = tr(QStringLiteral("referral.share_subject"));
    // The message gets the rebuilt link, not overview.shareLink, so it carries the same language
    // as share.link.
    share.text = tr(QStringLiteral("referral.share_text"), std::nullopt,
                    {{QStringLiteral("code"), overview.code},
                     {QStringLiteral("link"), link.toString(QUrl::FullyEncoded)},
                     {QStringLiteral("reward"), overview.rewardPerInvite}});
    return share;
}

}  // namespace tolvane
