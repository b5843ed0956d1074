/*
 * Colours are handed out as functions of the theme, so each is looked up in the theme passed in,
 * not fixed beforehand.
 */
#include "features/run_workspace/presentation/common/workspace_glyph.h"

#include "core/theme/app_icons.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

#include <QLabel>
#include <QPainter>

#include <cmath>

namespace tolvane {

ColorFn primaryColor()
{
    return [](const ThemeData& theme) { return theme.colorScheme.primary; };
}

ColorFn errorColor()
{
    return [](const ThemeData& theme) { return theme.colorScheme.error; };
}

} // namespace tolvane
