#pragma once

// The video catalogue's contents: eight sections of tool cards in display order, each card with
// its id, texts (keys with their defaults), icon glyph and corner badge.

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

namespace tolvane {

struct ThemeData;

struct VideoToolEntry {
    QString id;
    QString titleKey;
    QString titleFallback;
    QString descriptionKey;
    QString descriptionFallback;
    QString glyph;
    std::optional<QString> badgeFallback;  // key "video_tools.full.badge_full"
};

struct VideoToolSection {
    QString titleKey;
    QString titleFallback;
    QString glyph;
    QColor accent;
    QList<VideoToolEntry> tools;
};

QList<VideoToolSection> videoToolSections(const ThemeData& theme);

}  // namespace tolvane
