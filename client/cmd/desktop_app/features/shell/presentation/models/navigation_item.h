#pragma once

// The navigation table: one row per top-level area, in the sidebar's order, and the mappings
// from a location to its row and from a route to the router's branch.
//
//   const auto items = getNavigationItems();
//   int row = navigationIndexForLocation(QStringLiteral("/settings/credits"));   // 16 (settings)
//   int branch = branchIndexForRoute(QStringLiteral("/earn-credits"));           // 16

#include <QList>
#include <QString>

namespace tolvane {

enum class NavGroup { home, tools, ai, communication, utility, settings };

struct NavigationItem {
    // Glyph names of the Material Icons font; the installed font has one style, so the selected
    // row differs by colour and weight rather than by an outlined glyph.
    QString icon;
    QString selectedIcon;
    QString label;          // default label when the translation table has none
    QString labelKey;
    QString route;
    NavGroup group = NavGroup::home;

    // The table's text for the label key when present, else the default label.
    QString translatedLabel() const;
    // "nav_" followed by the route's slug.
    QString automationKey() const;
};

// A fresh copy of the table each call.
QList<NavigationItem> getNavigationItems();

// The router's branch order (it differs from the table in its last two entries).
const QList<QString>& shellBranchRoutes();

// True when `path` is `route` or lies below it; "/" matches only itself.
bool routeMatchesPath(const QString& route, const QString& path);
// The row selected for a location path; "/auth/required" belongs to settings, no match to home.
int navigationIndexForLocation(const QString& path);
// The sidebar's selection: the row of the branch the router shows, else the location's row
// (on "/auth/required" always the location's row).
int selectedNavigationIndex(const QString& path, int currentBranch);
// The position of a route in the branch order, or -1.
int branchIndexForRoute(const QString& route);
// The top bar's title: the first matching row's label, else "app.title", else "Tolvane".
QString pageTitleForLocation(const QString& path);

}  // namespace tolvane
