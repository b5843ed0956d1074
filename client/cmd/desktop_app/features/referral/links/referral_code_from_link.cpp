#include "features/referral/links/referral_code_from_link.h"

#include <QRegularExpression>

namespace tolvane {

bool isReferralCode(const QString& code)
{
    // Anchored at both ends of the text: "$" would also match before a final line feed.
    static const QRegularExpression shape(
        QRegularExpression::anchoredPattern(QStringLiteral("[23456789ABCDEFGHJKLMNPQRSTUVWXYZ]{8}")));
    static const QRegularExpression digit(QStringLiteral("[2-9]"));
    static const QRegularExpression letter(QStringLiteral("[A-Z]"));
    return shape.match(code).hasMatch() && digit.match(code).hasMatch() && letter.match(code).hasMatch();
}

std::optional<QString> referralCodeFromLink(const QUrl& link)
{
    if (link.scheme() != QLatin1String("brivanta") || !link.authority().isEmpty() || link.hasQuery()
        || link.hasFragment()) {
        return std::nullopt;
    }
    // The path is "/invite/" + code: "brivanta:invite/CODE" (a relative path) is no invite link.
    const QString path = link.path(QUrl::FullyDecoded);
    if (!path.startsWith(QLatin1Char('/'))) {
        return std::nullopt;
    }
    const QStringList segments = path.mid(1).split(QLatin1Char('/'));
    if (segments.size() != 2 || segments[0] != QLatin1String("invite")) {
        return std::nullopt;
    }
    const QString code = segments[1].toUpper();
    if (!isReferralCode(code)) {
        return std::nullopt;
    }
    return code;
}

}  // namespace tolvane
