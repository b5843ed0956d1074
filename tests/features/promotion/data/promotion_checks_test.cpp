// The checks an offer passes: money, destinations and the whole offer.

#include "features/promotion/data/promotion_checks.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// Tests the pure checks behind an offer: the price text, the destination link, and the validation
// that takes both together with a title and two instants. The current time is passed in like the
// other values, so no clock or service is needed. A refusal is an empty optional, and nothing is
// repaired on the way: an input either passes as it stands or is refused.
TEST(PromotionMoney, FormatsMinorUnitsAndRefusesMalformedParts)
{
    struct Case {
        const char* currency;
        const char* units;
        qint64 digits;
        std::optional<QString> expected;
    };
    // The digit count places the decimal point: 12345 with 2 gives 123.45, 5 is padded to 0.05,
    // and 0 digits gives no point. The largest signed 64-bit value passes and one more is refused,
    // as are 10 digits where 9 pass. A leading zero is refused, though a plain 0 is fine.
    const Case cases[] = {
        {"CNY", "12345", 2, QStringLiteral("CNY 123.45")},
        {"CNY", "5", 2, QStringLiteral("CNY 0.05")},
        {"CNY", "7", 0, QStringLiteral("CNY 7")},
        {"CNY", "0", 2, QStringLiteral("CNY 0.00")},
        {"USD", "9223372036854775807", 9, QStringLiteral("USD 9223372036.854775807")},
        {"CNY", "9223372036854775808", 2, std::nullopt},
        {"CNY", "12345", 10, std::nullopt},
        {"cny", "12345", 2, std::nullopt},
        {"CNYX", "12345", 2, std::nullopt},
        {"CNY", "012", 2, std::nullopt},
        {"CNY", "-5", 2, std::nullopt},
        {"CNY", "", 2, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(promotionMoney(QString::fromLatin1(c.currency), QString::fromLatin1(c.units), c.digits), c.expected)
            << c.currency << " " << c.units << " " << c.digits;
    }
}

TEST(SafePromotionUri, AcceptsOnlyPlainHttpsToNamedHosts)
{
    struct Case {
        const char* text;
        bool accepted;
    };
    // Port 443 may be written out, but another port is refused. Blanks at either end are refused,
    // not trimmed. Single-label and local names are refused whatever their case, and so are IPv4
    // and IPv6 literals.
    const Case cases[] = {
        {"https://item.shop.example.cn/100001.html", true},
        {"https://item.shop.example.cn:443/100001.html?from=band", true},
        {"https://item.shop.example.cn:8443/1", false},
        {"http://item.shop.example.cn/1", false},
        {"https://user:pw@item.shop.example.cn/1", false},
        {"https://item.shop.example.cn/1 ", false},
        {" https://item.shop.example.cn/1", false},
        {"https://item.shop.example.cn/a b", false},
        {"https://item.shop.example.cn/a\\b", false},
        {"https://localhost/1", false},
        {"https://printer.local/1", false},
        {"https://shop.LOCALHOST/1", false},
        {"https://192.168.1.10/1", false},
        {"https://[2001:db8::1]/1", false},
        {"https:///1", false},
        {"javascript:alert(1)", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(safePromotionUri(QString::fromLatin1(c.text)).has_value(), c.accepted) << c.text;
    }
}

class ValidatedPromotionTest : public ::testing::Test {
protected:
    std::optional<SearchPromotion> offer(QDateTime expires, QDateTime generated, QString title = QStringLiteral("扫描仪"))
    {
        // Currency, amount, link and current time are fixed, so a refusal can only come from the
        // instants or the title.
        return validatedPromotion(QStringLiteral("CNY"), 2, expires, generated, QStringLiteral("49900"), now, title,
            QStringLiteral("https://item.shop.example.cn/1"));
    }

    const QDateTime now = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC);
};

TEST_F(ValidatedPromotionTest, ExpiryAndGenerationInstants)
{
    // The expiry must lie after the current time; being equal to it is already too late.
    EXPECT_FALSE(offer(now, now.addSecs(-10)));
    EXPECT_TRUE(offer(now.addSecs(1), now.addSecs(-10)));
    EXPECT_FALSE(offer(now.addSecs(100), now.addSecs(100)));
    // The generation time may run ahead by up to 60 seconds, which tolerates clocks that differ a
    // little; 61 is refused. The thirty-day-old offer below passes, so age alone does not matter.
    EXPECT_TRUE(offer(now.addSecs(600), now.addSecs(60)));
    EXPECT_FALSE(offer(now.addSecs(600), now.addSecs(61)));
    EXPECT_TRUE(offer(now.addSecs(600), now.addDays(-30)));

    const std::optional<SearchPromotion> shown = offer(now.addSecs(600), now);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->price, QStringLiteral("CNY 499.00"));
    // The helper passes no source, so the validation fills this in itself.
    EXPECT_EQ(shown->source, QStringLiteral("JD"));
    EXPECT_EQ(shown->destination, QUrl(QStringLiteral("https://item.shop.example.cn/1")));
    EXPECT_EQ(shown->expiresAt, now.addSecs(600));
}

TEST_F(ValidatedPromotionTest, TitleLengthCountsCodePointsAndRefusesControls)
{
    const QString astral = QString::fromUcs4(U"\U0001F600");
    // The first character takes two UTF-16 units, so this string has a size of 513 but only 512
    // code points. A limit based on QString::size would wrongly refuse it.
    const QString title512 = astral + QString(511, u'a');
    EXPECT_TRUE(offer(now.addSecs(60), now, title512));
    EXPECT_FALSE(offer(now.addSecs(60), now, title512 + u'a'));
    EXPECT_FALSE(offer(now.addSecs(60), now, QStringLiteral("a\tb")));
    // U+007F is a control character too, although it lies above the printable ASCII range and not
    // below it.
    EXPECT_FALSE(offer(now.addSecs(60), now, QStringLiteral("a\u007fb")));
    EXPECT_FALSE(offer(now.addSecs(60), now, QStringLiteral("   ")));
    // The title is kept as received, blanks included.
    EXPECT_EQ(offer(now.addSecs(60), now, QStringLiteral(" 扫描仪 "))->title, QStringLiteral(" 扫描仪 "));
}

}  // namespace
}  // namespace tolvane
