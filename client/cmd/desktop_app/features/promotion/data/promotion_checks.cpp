/*
 * Decides whether an offer can be shown and prepares its price text and address.
 * validatedPromotion checks times, title, price and address in that order and stops at the first
 * that fails. safePromotionUri is also used by PromotionTile just before opening.
 */
#include "features/promotion/data/promotion_checks.h"

#include <QRegularExpression>

namespace tolvane {

namespace {

constexpr int kMaxTitleCodePoints = 512;
constexpr qint64 kMaxFutureGenerationSeconds = 60;

bool isControl(char32_t c) { return c <= 0x1F || c == 0x7F; }

bool titleAcceptable(const QString& title)
{
    if (title.trimmed().isEmpty())
        return false;
    const QList<uint> codePoints = title.toUcs4();
    // Counted in code points, not UTF-16 units, so a character stored as a surrogate pair counts
    // once.
    if (codePoints.size() > kMaxTitleCodePoints)
        return false;
    for (uint c : codePoints) {
        if (isControl(c))
            return false;
    }
    return true;
}

bool onlyDigitsAndDots(const QString& host)
{
    for (QChar c : host) {
        if (!c.isDigit() && c != u'.')
            return false;
    }
    return true;
}

}  // namespace

std::optional<QString> promotionMoney(const QString& currencyCode, const QString& minorUnits, qint64 fractionDigits)
{
    static const QRegularExpression currency(QStringLiteral("^[A-Z]{3}$"));
    static const QRegularExpression units(QStringLiteral("^(0|[1-9][0-9]*)$"));
    if (!currency.match(currencyCode).hasMatch() || fractionDigits < 0 || fractionDigits > 9
        || !units.match(minorUnits).hasMatch())
        return std::nullopt;
    bool fits = false;
    // Only the fit matters and the number is dropped: amounts above 9223372036854775807 are
    // refused, and the text itself is formatted below without rounding.
    minorUnits.toLongLong(&fits);
    if (!fits)
        return std::nullopt;
    const int digits = int(fractionDigits);
    // Padding leaves at least one digit before the point: "5" with 2 digits becomes "005", then
    // "0.05". With 0 digits "5" stays as it is.
    QString amount = minorUnits.rightJustified(digits + 1, u'0');
    if (digits > 0)
        amount.insert(amount.size() - digits, u'.');
    return currencyCode + u' ' + amount;
}

std::optional<QUrl> safePromotionUri(const QString& text)
{
    // Browsers may read a backslash as a slash and so find another host than QUrl does.
    if (text != text.trimmed() || text.contains(u'\\'))
        return std::nullopt;
    for (QChar c : text) {
        if (c.unicode() <= 0x20 || c.unicode() == 0x7F)
            return std::nullopt;
    }
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QStringLiteral("https") || !url.userInfo().isEmpty()
        || url.host().isEmpty())
        return std::nullopt;
    // Port -1 means that the address names none; an explicit 443 is the same as the https default.
    if (url.port() != -1 && url.port() != 443)
        return std::nullopt;
    const QString host = url.host().toLower();
    if (!host.contains(u'.') || host.endsWith(QStringLiteral(".local")) || host.endsWith(QStringLiteral(".localhost"))
        || host.contains(u':') || onlyDigitsAndDots(host))
        return std::nullopt;
    return url;
}

std::optional<SearchPromotion> validatedPromotion(const QString& currencyCode, qint64 fractionDigits,
    const QDateTime& expiresAt, const QDateTime& generatedAt, const QString& minorUnits, const QDateTime& now,
    const QString& title, const QString& destination)
{
    if (!(expiresAt > now) || !(expiresAt > generatedAt))
        return std::nullopt;
    // Allows for a local clock that runs behind: at 12:00:00 a generation time of 12:01:00 passes
    // and 12:01:01 does not.
    if (generatedAt > now.addSecs(kMaxFutureGenerationSeconds))
        return std::nullopt;
    if (!titleAcceptable(title))
        return std::nullopt;
    const std::optional<QString> price = promotionMoney(currencyCode, minorUnits, fractionDigits);
    if (!price)
        return std::nullopt;
    const std::optional<QUrl> uri = safePromotionUri(destination);
    if (!uri)
        return std::nullopt;
    return SearchPromotion{title, *price, QStringLiteral("JD"), *uri, expiresAt};
}

}  // namespace tolvane
