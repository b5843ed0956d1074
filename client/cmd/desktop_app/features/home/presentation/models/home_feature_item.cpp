/*
 * Builds the home page's feature entries and filters them by a search text. Entries hold
 * translation keys instead of finished text, so titles and descriptions are looked up on each
 * call, and the filter matches what the current translation shows.
 */
#include "features/home/presentation/models/home_feature_item.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr.h"
#include "core/theme/theme_data.h"
#include "core/widgets/theme/scheme_color_of.h"

namespace tolvane {

QString HomeFeatureItem::title() const
{
    return tolvane::tr(titleKey);
}

QString HomeFeatureItem::description() const
{
    return tolvane::tr(descriptionKey);
}

QString HomeFeatureItem::automationKey() const
{
    return MCPDebugKeys::homeFeature(route);
}

QList<HomeFeatureItem> buildHomeFeatureItems(const ThemeData& theme)
{
    const auto& scheme = theme.colorScheme;
    const auto& status = statusVisualOf(theme);
    const QColor tertiary = tertiaryOrSecondary(theme);
    // Derives the description key from the title key: "home.feature.image" gives
    // "home.feature.image.desc". Both keys must exist in the translations.
    auto item = [](AppIcon icon, const char* key, const char* route, const QColor& accent) {
        const QString title = QString::fromLatin1(key);
        return HomeFeatureItem{icon, title, title + QStringLiteral(".desc"), accent,
                               QString::fromLatin1(route)};
    };
    // The list order is the order returned. Settings is built by hand because its description key,
    // "settings.title", does not follow the ".desc" pattern.
    QList<HomeFeatureItem> items{
        item(AppIcon::folderSpecial, "home.feature.processor", "/file-processor", scheme.primary),
        item(AppIcon::image, "home.feature.image", "/image-tools", scheme.secondary),
        item(AppIcon::article, "home.feature.document", "/document-tools", tertiary),
        item(AppIcon::smartDisplay, "home.feature.video", "/video-tools", status.warning),
        item(AppIcon::compareArrows, "home.feature.convert", "/convert", status.success),
        item(AppIcon::smartToy, "home.feature.llm", "/llm", status.info),
        item(AppIcon::localLibrary, "home.feature.knowledge", "/knowledge-base", tertiary),
        HomeFeatureItem{AppIcon::settings, QStringLiteral("nav.settings"), QStringLiteral("settings.title"),
                        status.neutral, QStringLiteral("/settings")},
    };
    return items;
}

// Keeps the order of `items`. An empty query returns them all; otherwise a match in either the
// title or the description is enough, ignoring case.
QList<HomeFeatureItem> filterHomeFeatureItems(const QList<HomeFeatureItem>& items, const QString& query)
{
    if (query.isEmpty()) {
        return items;
    }
    const QString needle = query.toLower();
    QList<HomeFeatureItem> kept;
    for (const auto& item : items) {
        if (item.title().toLower().contains(needle) || item.description().toLower().contains(needle)) {
            kept.append(item);
        }
    }
    return kept;
}

}  // namespace tolvane
