/*
 * Builds the drop-down's style sheet from the theme's input and colour values, inside a theme
 * watcher that rebuilds it.
 */
#include "features/computer_use/presentation/computer_input_look.h"

#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

#include <QComboBox>

namespace tolvane {

namespace {

QString css(const QColor& color)
{
    // HexArgb keeps the alpha, as #AARRGGBB: half-transparent black is #80000000.
    return color.name(QColor::HexArgb);
}

} // namespace

void applyComputerInputLook(QComboBox* field)
{
    field->setAttribute(Qt::WA_StyledBackground);
    watchTheme(field, [field] {
        const ThemeData& theme = themeOf(field);
        const auto& input = theme.components.input;
        // A fully transparent fill gives way to the surface colour.
        const QColor fill = input.fill.alpha() > 0 ? input.fill : theme.colorScheme.surface;
        // The 1px border takes its pixel from the horizontal padding: 12 becomes 11 plus 1.
        field->setStyleSheet(QStringLiteral("QComboBox { background: %1; color: %2; border-radius: %3px; "
                                            "padding: %4px %5px; border: 1px solid %6; }")
                                 .arg(css(fill), css(theme.colorScheme.onSurface))
                                 .arg(input.radius)
                                 .arg(input.paddingVertical)
                                 .arg(input.paddingHorizontal - 1)
                                 .arg(css(theme.colorScheme.outline)));
    });
}

} // namespace tolvane
