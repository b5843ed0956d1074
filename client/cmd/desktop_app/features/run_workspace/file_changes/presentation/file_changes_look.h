#pragma once

// The pieces of look the file change views share: the monospace face, colours at an opacity
// (scaledAlpha) and the app's glyphs (core/widgets/text/glyph_icon.h).
//
//   label->setFont(fileChangesMonospaceFont(12));

#include "core/theme/color_lerp.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"

#include <QFont>

#include <QPixmap>

namespace tolvane {

// "Menlo", then "Consolas", "DejaVu Sans Mono", "Courier New", "monospace".
QFont fileChangesMonospaceFont(double pixelSize, int weight = QFont::Normal);

} // namespace tolvane

