/*
 * Builds labels whose font and colour come from a function of the theme instead of fixed values.
 * Each factory wraps that function in a closure, hands it to watchTheme and runs it once, so the
 * label has a look before it has a parent. The look functions hold only style choices and read the
 * theme passed at each call.
 */
#include "core/widgets/themed_text.h"

#include "core/theme/color_lerp.h"
#include "core/theme/theme_style_sheet.h"
#include "core/widgets/theme_context.h"
#include "core/widgets/theme_watch.h"

namespace tolvane {

namespace {

void applyLook(QLabel* label, const TextLook& look)
{
    // Setting a font or sheet makes Qt restyle the label, so each is written only when it differs.
    if (label->font() != look.font) {
        label->setFont(look.font);
    }
    const QString sheet = QStringLiteral("color: %1; background: transparent;").arg(cssColor(look.color));
    if (label->styleSheet() != sheet) {
        label->setStyleSheet(sheet);
    }
}

}  // namespace

void setLabelColor(QLabel* label, const QColor& color)
{
    const QString sheet = color.isValid() ? QStringLiteral("color: %1;").arg(cssColor(color)) : QString();
    if (label->styleSheet() != sheet) {
        // A sheet of its own makes the label fall back to the application font: keep the one it shows.
        const QFont font = label->font();
        // This replaces the whole sheet; on a themedLabel the next run of its look writes its own
        // colour back.
        label->setStyleSheet(sheet);
        label->setFont(font);
    }
}

QLabel* themedLabel(const QString& text, TextLookFn look, const QString& key)
{
    auto* label = new QLabel(text);
    label->setObjectName(key);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    // The raw label pointer stays valid because the watch holding this closure is the label's
    // child and dies with it.
    const auto apply = [label, look] { applyLook(label, look(themeOf(label))); };
    watchTheme(label, apply);
    apply();
    return label;
}

ElidedLabel* themedElidedLabel(const QString& text, int maxLines, TextLookFn look, const QString& key)
{
    auto* label = new ElidedLabel(text, maxLines);
    label->setObjectName(key);
    const auto apply = [label, look] {
        const auto l = look(themeOf(label));
        // The colour goes through setColor here, so no style sheet is involved.
        label->setFont(l.font);
        label->setColor(l.color);
    };
    watchTheme(label, apply);
    apply();
    return label;
}

TextLookFn styleLook(TextStyle TextTheme::*style, ColorFn color, double opacity,
                     std::optional<int> weight)
{
    return [style, color, opacity, weight](const ThemeData& theme) {
        // A copy, so a weight override stays out of the theme's shared style.
        TextStyle bar = theme.textTheme.*style;
        if (weight) {
            bar.weight = *weight;
        }
        const QColor c = color(theme);
        return TextLook{fontFor(theme, bar), scaledAlpha(c, opacity)};
    };
}

TextLookFn sizeLook(double size, int weight, ColorFn color, double opacity)
{
    return [size, weight, color, opacity](const ThemeData& theme) {
        const QColor c = color(theme);
        return TextLook{fontFor(theme, TextStyle{size, weight}), scaledAlpha(c, opacity)};
    };
}

ColorFn onSurface()
{
    return [](const ThemeData& theme) { return theme.colorScheme.onSurface; };
}

ColorFn onSurfaceVariant()
{
    return [](const ThemeData& theme) { return theme.colorScheme.onSurfaceVariant; };
}

}  // namespace tolvane
