#pragma once

// How a file change action looks wherever it is listed: its label, its colour in the theme and
// its icon glyph (Material Icons names).

#include "features/chat/domain/stream_payloads.h"

#include "core/theme/theme_data.h"

#include <QColor>
#include <QString>

namespace tolvane {

QString fileChangeActionLabel(FileChangeAction action);
QColor fileChangeActionColor(FileChangeAction action, const ThemeData& theme);
QString fileChangeActionGlyph(FileChangeAction action);

} // namespace tolvane
