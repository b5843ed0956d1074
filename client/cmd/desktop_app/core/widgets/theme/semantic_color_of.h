#pragma once

// One colour of the theme's semantic colours (text, muted surfaces, borders), read each time the
// widget draws, for the views that take a ColorFn (glyphLabel, styleLook, sizeLook ...): the colour
// follows a theme change. The semantic counterpart of schemeColorOf.
//
//   layout->addWidget(themedLabel(note, styleLook(&TextTheme::bodySmall, semanticColorOf(&SemanticColors::textSecondary))));

#include "core/widgets/text/themed_text.h"

namespace tolvane {

inline ColorFn semanticColorOf(QColor SemanticColors::*role)
{
    return [role](const ThemeData& theme) { return semanticColorsOf(theme).*role; };
}

} // namespace tolvane
