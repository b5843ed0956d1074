/*
 * Checks toStandardCodecValue, which turns a QVariant into the form it would have after decoding,
 * or gives an empty optional when some part of it cannot be carried. One table pairs inputs with
 * their converted form, the other lists values that must be refused.
 */
#include "core/platform/standard_codec_value.h"

#include <QPoint>
#include <QStringList>
#include <QVariantHash>
#include <QVariantList>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <limits>

namespace tolvane {
namespace {

TEST(StandardCodecValueTest, ConvertsToWhatTheCodecDecodes)
{
    struct Case {
        const char* name;
        QVariant in;
        QVariant out;
    };
    // 2147483648, the first value too large for a 32-bit int. Widening before the addition keeps
    // it from overflowing.
    const qlonglong big = qlonglong(std::numeric_limits<qint32>::max()) + 1;
    const Case cases[] = {
        {"invalid is null", QVariant(), QVariant()},
        {"nullptr is null", QVariant::fromValue(nullptr), QVariant()},
        {"bool stays bool", QVariant(true), QVariant(true)},
        {"small long long becomes int", QVariant(qlonglong(7)), QVariant(7)},
        {"large long long stays 64-bit", QVariant(big), QVariant(big)},
        {"unsigned becomes signed", QVariant(uint(5)), QVariant(5)},
        {"float becomes double", QVariant(1.5f), QVariant(1.5)},
        {"bytes stay bytes", QVariant(QByteArray("\x01\x02")), QVariant(QByteArray("\x01\x02"))},
        {"string list becomes list", QVariant(QStringList{QStringLiteral("a")}), QVariant(QVariantList{QStringLiteral("a")})},
        {"hash becomes map", QVariant(QVariantHash{{QStringLiteral("k"), uint(1)}}), QVariant(QVariantMap{{QStringLiteral("k"), 1}})},
        {"nested list", QVariant(QVariantList{QVariantList{qlonglong(2)}}), QVariant(QVariantList{QVariantList{2}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto converted = toStandardCodecValue(c.in);
        // The optional separates refusal from null: an invalid QVariant converts successfully to
        // another invalid QVariant.
        ASSERT_TRUE(converted.has_value());
        // QVariant compares numbers across types, so a long long 7 equals an int 7. Without the
        // type check an unconverted number would pass.
        EXPECT_EQ(converted->typeId(), c.out.typeId());
        EXPECT_EQ(*converted, c.out);
    }
}

TEST(StandardCodecValueTest, RefusesWhatTheCodecCannotCarry)
{
    // The largest unsigned 64-bit value does not fit a signed one, and the map hides its point
    // inside a list: one bad leaf refuses the whole value.
    const QVariant cases[] = {
        QVariant(QPoint(1, 1)),
        QVariant(std::numeric_limits<qulonglong>::max()),
        QVariant(QVariantMap{{QStringLiteral("deep"), QVariantList{QPoint()}}}),
    };
    for (const QVariant& value : cases) {
        EXPECT_FALSE(toStandardCodecValue(value).has_value()) << value.typeName();
    }
}

}  // namespace
}  // namespace tolvane
