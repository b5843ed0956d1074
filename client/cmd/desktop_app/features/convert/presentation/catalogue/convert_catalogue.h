#pragma once

// The convert catalogue's contents: five sections of tool cards, what each card opens, and the
// format groups of the supported-formats dialog.

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

namespace tolvane {

struct ThemeData;

struct ConvertToolEntry {
    QString id;
    QString title;
    QString description;
    QString badge;  // empty: none
    QString glyph;
};

struct ConvertSectionEntry {
    QString title;
    QString glyph;
    QColor accentColor;
    QList<ConvertToolEntry> tools;
};

QList<ConvertSectionEntry> convertSections(const ThemeData& theme);
// The accent of the section at `index` under `theme`, read as the section paints (no texts looked up).
QColor convertSectionAccent(const ThemeData& theme, int index);

struct SupportedFormatGroups {
    QStringList categories;
    QList<QStringList> formats;
};

SupportedFormatGroups supportedFormatGroups();

}  // namespace tolvane
