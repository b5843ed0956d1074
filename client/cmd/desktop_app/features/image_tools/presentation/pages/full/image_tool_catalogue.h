#pragma once

// The image tool catalogue: eight categories of tools with their ids, the five quick actions and
// the search rule. Titles and descriptions are taken from the translation table and accent
// colours from the theme in force when the list is made.

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

namespace tolvane {

struct ThemeData;

struct ImageToolItem {
    QString glyph;
    QString title;
    QString description;
    QString id;
    std::optional<QString> badge;
};

struct ImageToolCategory {
    QString title;
    QString description;
    QString glyph;
    QColor color;
    QList<ImageToolItem> tools;
};

struct ImageToolQuickAction {
    QString id;
    QString labelKey;
    QString label;
    QString glyph;
    QColor color;
};

QList<ImageToolCategory> fullImageToolCategories(const ThemeData& theme);
QList<ImageToolQuickAction> imageToolQuickActions(const ThemeData& theme);
// The sections a query leaves (trimmed, case-insensitive, in catalogue order): a category whose
// own title contains it, with all its tools; else one with at least one tool whose title or
// description contains it, with only those tools.
QList<ImageToolCategory> filterImageToolCategories(const QList<ImageToolCategory>& categories, const QString& query);
// The quick actions a query leaves: all of them for no query, else those whose label, in the
// language in force, contains it (case-insensitive), in their order.
QList<ImageToolQuickAction> filterImageToolQuickActions(const QList<ImageToolQuickAction>& actions, const QString& query);
// A quick action's label in the language in force.
QString quickActionLabel(const ImageToolQuickAction& action);
// The quick-action card width for an available width.
double quickActionCardWidth(double availableWidth, bool compact);

}  // namespace tolvane
