#pragma once

// The detected format and its category as the user reads them, in the current language. The
// detection itself names formats in Chinese (the names are its data and its tests compare them);
// only what is shown goes through the tables.
//
//   shownFormatName(QStringLiteral("PNG 图片"))   // "PNG image" with the English table
//   shownCategoryLabel(QStringLiteral("archive")) // "Archive"

#include <QString>

namespace tolvane {

QString shownFormatName(const QString& formatName);
QString shownCategoryLabel(const QString& category);
// "Image: 3", whose parts follow a language switch.
QString shownCategoryCount(const QString& category, qsizetype count);

}  // namespace tolvane
