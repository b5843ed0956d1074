/*
 * Gives a category name its icon, colour and display text by three independent routes: a fixed
 * emoji table, a hash into a small palette, and a translation lookup. A name that is in no table
 * still gets a result from each of them.
 */
#include "core/labels/category_label_helper.h"

#include "core/i18n/tr.h"

#include <QHash>

#include <array>

namespace tolvane {

namespace {

// Names are matched exactly, so "Finance" misses the "finance" entry and icon() falls back to the
// label emoji.
const QHash<QString, QString>& iconTable()
{
    static const QHash<QString, QString> table{
        {QStringLiteral("finance"), QStringLiteral("💰")},
        {QStringLiteral("legal"), QStringLiteral("⚖️")},
        {QStringLiteral("contract"), QStringLiteral("📝")},
        {QStringLiteral("technical"), QStringLiteral("🔧")},
        {QStringLiteral("research"), QStringLiteral("🔬")},
        {QStringLiteral("medical"), QStringLiteral("🏥")},
        {QStringLiteral("education"), QStringLiteral("📚")},
        {QStringLiteral("marketing"), QStringLiteral("📣")},
        {QStringLiteral("hr"), QStringLiteral("👥")},
        {QStringLiteral("management"), QStringLiteral("📊")},
        {QStringLiteral("sales"), QStringLiteral("🛒")},
        {QStringLiteral("engineering"), QStringLiteral("⚙️")},
        {QStringLiteral("it"), QStringLiteral("💻")},
        {QStringLiteral("science"), QStringLiteral("🧪")},
        {QStringLiteral("government"), QStringLiteral("🏛️")},
        {QStringLiteral("news"), QStringLiteral("📰")},
        {QStringLiteral("creative"), QStringLiteral("🎨")},
        {QStringLiteral("logistics"), QStringLiteral("🚚")},
        {QStringLiteral("real_estate"), QStringLiteral("🏠")},
        {QStringLiteral("insurance"), QStringLiteral("🛡️")},
        {QStringLiteral("manual"), QStringLiteral("📖")},
        {QStringLiteral("report"), QStringLiteral("📋")},
        {QStringLiteral("specification"), QStringLiteral("📐")},
        {QStringLiteral("correspondence"), QStringLiteral("✉️")},
        {QStringLiteral("minutes"), QStringLiteral("📝")},
        {QStringLiteral("other"), QStringLiteral("📄")},
    };
    return table;
}

// Colours as 0xAARRGGBB. Position matters: reordering the entries or changing their number gives
// existing names other colours.
constexpr std::array<QRgb, 10> kPalette{0xFF2196F3, 0xFF4CAF50, 0xFFFF9800, 0xFF9C27B0, 0xFF009688,
                                        0xFFE91E63, 0xFF795548, 0xFF607D8B, 0xFFFF5722, 0xFF3F51B5};

}  // namespace

QString CategoryLabelHelper::translate(const QString& name, const TranslationTable* table)
{
    if (table == nullptr) {
        return name;
    }
    return table->translate(QStringLiteral("file.category.") + name, {}, name);
}

QString CategoryLabelHelper::icon(const QString& name)
{
    return iconTable().value(name, QStringLiteral("🏷️"));
}

int CategoryLabelHelper::paletteIndex(const QString& name)
{
    // Unsigned on purpose of the arithmetic: the sums and shifts wrap modulo 2³², which a signed
    // type would not be guaranteed to do.
    quint32 h = 0;
    for (const QChar unit : name) {
        h += unit.unicode();
        h += h << 10;
        h ^= h >> 6;
    }
    h += h << 3;
    h ^= h >> 11;
    h += h << 15;
    h &= 0x3FFFFFFF;
    // Zero is replaced by 1, so an empty name, whose hash stays 0, gets palette index 1.
    if (h == 0) {
        h = 1;
    }
    // The name "a" hashes to 170824770 and so gets index 0. The remainder of an unsigned value is
    // never negative, which lets color() index the palette without a check.
    return int(h % kPalette.size());
}

QColor CategoryLabelHelper::color(const QString& name)
{
    return QColor::fromRgba(kPalette[size_t(paletteIndex(name))]);
}

}  // namespace tolvane
