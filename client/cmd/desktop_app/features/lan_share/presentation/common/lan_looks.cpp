/*
 * Hands out colours as functions that read the theme passed to them, so no colour value is fixed
 * here.
 */
#include "features/lan_share/presentation/common/lan_looks.h"

#include "core/theme/status_visual_theme.h"

namespace tolvane {

ColorFn lanNeutralTone()
{
    return [](const ThemeData& t) { return statusVisualOf(t).neutral; };
}

ColorFn lanMutedText()
{
    return [](const ThemeData& t) { return semanticColorsOf(t).textTertiary; };
}

QFont lanMonospaceFont(double pointSize)
{
    QFont font(QStringLiteral("monospace"));
    // The hint lets Qt pick another fixed-pitch font where no family has this name.
    font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(pointSize);
    return font;
}

} // namespace tolvane
