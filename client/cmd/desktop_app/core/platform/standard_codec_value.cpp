/*
 * Converts a QVariant into the form the method codec would return, by a switch on its type that
 * recurses through lists and maps. One element that cannot be carried fails the whole value,
 * because each level passes the empty optional upwards.
 */
#include "core/platform/standard_codec_value.h"

#include <QStringList>
#include <QVariantHash>
#include <QVariantList>
#include <QVariantMap>

#include <limits>

namespace tolvane {
namespace {

QVariant integerValue(qint64 value)
{
    // 2147483647 stays an int, while 2147483648 becomes a qlonglong, so a receiver may see either
    // type for the same field.
    if (value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max()) {
        return QVariant(static_cast<int>(value));
    }
    return QVariant(static_cast<qlonglong>(value));
}

template <typename Map>
std::optional<QVariant> mapValue(const Map& map)
{
    // Both map types end as a QVariantMap, so a hash comes out sorted by key.
    QVariantMap copy;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        auto element = toStandardCodecValue(it.value());
        if (!element) {
            return std::nullopt;
        }
        copy.insert(it.key(), *element);
    }
    return QVariant(copy);
}

}  // namespace

std::optional<QVariant> toStandardCodecValue(const QVariant& value)
{
    // Null is a valid result: an optional holding an invalid QVariant, unlike the empty optional
    // that means failure.
    if (!value.isValid()) {
        return QVariant();
    }
    switch (value.typeId()) {
    case QMetaType::Nullptr:
        return QVariant();
    case QMetaType::Bool:
        return QVariant(value.toBool());
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
        // Each of these types fits in 64 signed bits, so a UInt of 4294967295 keeps its value and
        // leaves as a qlonglong.
        return integerValue(value.toLongLong());
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const qulonglong unsignedValue = value.toULongLong();
        // 9223372036854775808 and above would turn negative in the cast to qint64, so they are
        // refused.
        if (unsignedValue > static_cast<qulonglong>(std::numeric_limits<qint64>::max())) {
            return std::nullopt;
        }
        return integerValue(static_cast<qint64>(unsignedValue));
    }
    case QMetaType::Float:
    case QMetaType::Double:
        return QVariant(value.toDouble());
    case QMetaType::QString:
        return QVariant(value.toString());
    case QMetaType::QByteArray:
        return QVariant(value.toByteArray());
    case QMetaType::QStringList: {
        QVariantList list;
        for (const QString& text : value.toStringList()) {
            list.append(text);
        }
        return QVariant(list);
    }
    case QMetaType::QVariantList: {
        QVariantList list;
        for (const QVariant& element : value.toList()) {
            auto converted = toStandardCodecValue(element);
            if (!converted) {
                return std::nullopt;
            }
            list.append(*converted);
        }
        return QVariant(list);
    }
    case QMetaType::QVariantMap:
        return mapValue(value.toMap());
    case QMetaType::QVariantHash:
        return mapValue(value.toHash());
    default:
        return std::nullopt;
    }
}

}  // namespace tolvane
