/*
 * Writes a style sheet on the field itself from the theme in force, and rebuilds it whole at each
 * theme change, so any sheet set on the field elsewhere is replaced.
 */
#include "core/widgets/input/input_look.h"

#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

#include <QWidget>

namespace tolvane {

namespace {

QString css(const QColor& color)
{
    return color.name(QColor::HexArgb);
}

} // namespace

void applyInputLook(QWidget* field)
{
    field->setAttribute(Qt::WA_StyledBackground);
    watchTheme(field, [field] {
        const ThemeData& theme = themeOf(field);
        const auto& input = theme.components.input;
        // Outlined like the themed text fields beside it, which draw their own outline.
        const QColor fill = input.fill.alpha() > 0 ? input.fill : theme.colorScheme.surface;
        const BorderSide border{theme.colorScheme.outline, 1};
        // The rule is bound to the field's class name so that children of other classes do not
        // take its border and padding too.
        const QString type = QString::fromLatin1(field->metaObject()->className());
        // The first `arg` fills %1 to %3, each later one the lowest number left, so their order
        // matters. The 1 off the horizontal padding makes room for the border: 12 becomes 11 plus
        // 1.
        field->setStyleSheet(QStringLiteral("%1 { background: %2; color: %3; border-radius: %4px; padding: %5px %6px; "
                                            "border: %7px solid %8; }")
                                 .arg(type, css(fill), css(theme.colorScheme.onSurface))
                                 .arg(input.radius)
                                 .arg(input.paddingVertical / 2)
                                 .arg(input.paddingHorizontal - 1)
                                 .arg(border.width)
                                 .arg(css(border.color)));
    });
}

} // namespace tolvane
