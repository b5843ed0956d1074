#pragma once

// The document tool catalogue's contents: eight sections of tool cards in display order, each
// card with its tool id, translation keys with their defaults and icon glyph.

#include <QColor>
#include <QList>
#include <QString>

namespace tolvane {

struct ThemeData;

struct DocumentToolEntry {
    QString id;
    QString titleKey;
    QString titleFallback;
    QString descriptionKey;
    QString descriptionFallback;
    QString glyph;
};

struct DocumentToolSection {
    QString titleKey;
    QString titleFallback;
    QString glyph;
    QColor accent;
    QList<DocumentToolEntry> tools;
};

QList<DocumentToolSection> documentToolSections(const ThemeData& theme);

}  // namespace tolvane
