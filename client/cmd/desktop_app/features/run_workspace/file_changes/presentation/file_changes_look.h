#pragma once

// The pieces of look the file change views share: the monospace face and a colour at an opacity;
// their glyphs are the app's (core/widgets/glyph_icon.h).
//
//   label->setFont(fileChangesMonospaceFont(12));

#include "core/widgets/glyph_icon.h"
#include "core/widgets/themed_text.h"

#include <QFont>
#include <QPixmap>

namespace tolvane {

// "Menlo", then "Consolas", "DejaVu Sans Mono", "Courier New", "monospace".
QFont fileChangesMonospaceFont(double pixelSize, int weight = QFont::Normal);

QColor fileChangesOpacity(QColor color, double opacity);

} // namespace tolvane

