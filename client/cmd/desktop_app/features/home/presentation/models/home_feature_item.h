#pragma once

// The eight feature cards of the home page and the search filter over their translated texts.

#include "core/theme/app_icons.h"

#include <QColor>
#include <QList>
#include <QString>

namespace tolvane {

struct ThemeData;

struct HomeFeatureItem {
    AppIcon icon;
    QString titleKey;
    QString descriptionKey;
    QColor accent;
    QString route;

    QString title() const;
    QString description() const;
    // "home_feature_" followed by the route's slug.
    QString automationKey() const;
};

// Built afresh from the theme in force, in the page's order.
QList<HomeFeatureItem> buildHomeFeatureItems(const ThemeData& theme);

// Every item for an empty query; otherwise the items whose translated title or description
// contains the query, case-insensitively. The query is not trimmed.
QList<HomeFeatureItem> filterHomeFeatureItems(const QList<HomeFeatureItem>& items, const QString& query);

}  // namespace tolvane
