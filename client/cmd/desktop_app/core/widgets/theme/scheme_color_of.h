#pragma once

// One colour role of the theme's scheme, read each time the widget draws, for the views that take
// a ColorFn (glyphLabel, styleLook, TintedBox ...): the colour follows a theme change.
//
//   row->addWidget(glyphLabel(QStringLiteral("lan"), 24, schemeColorOf(&ColorScheme::primary)));

#include "core/widgets/text/themed_text.h"

namespace tolvane {

inline ColorFn schemeColorOf(QColor ColorScheme::*role)
{
    return [role](const ThemeData& theme) { return theme.colorScheme.*role; };
}

// The scheme's tertiary, or its secondary in a scheme that has none.
inline QColor tertiaryOrSecondary(const ThemeData& theme)
{
    return theme.colorScheme.tertiary.isValid() ? theme.colorScheme.tertiary : theme.colorScheme.secondary;
}

// A colour that is the same in every theme (a format's own), where a ColorFn is taken.
inline ColorFn fixedColor(QColor color)
{
    return [color](const ThemeData&) { return color; };
}

} // namespace tolvane
