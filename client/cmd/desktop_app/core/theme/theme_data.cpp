/*
 * Resolves what a theme leaves out and blends two themes. The accessors that return references
 * share registeredOr(), which picks a fallback by the theme's own brightness, while
 * desktopInteractionOf() reports absence as null and keyboardFocusLookOf() turns that null into a
 * default ring.
 */
#include "core/theme/theme_data.h"

namespace tolvane {

namespace {

// The result may point into `theme`, so it must not outlive it; a temporary theme would leave it
// dangling.
template <typename T>
const T& registeredOr(const std::optional<T>& registered, const ThemeData& theme)
{
    if (registered) {
        return *registered;
    }
    return theme.isDark() ? T::darkFallback() : T::lightFallback();
}

// Extensions interpolate when both themes carry one; otherwise the nearer side wins.
template <typename T>
std::optional<T> lerpExtension(const std::optional<T>& a, const std::optional<T>& b, double t)
{
    if (a && b) {
        return a->lerp(&*b, t);
    }
    // With only `b` registered, t = 0.3 yields an empty optional, and t = 0.5 already yields `b`.
    return t < 0.5 ? a : b;
}

}  // namespace

const StatusVisualTheme& statusVisualOf(const ThemeData& theme)
{
    return registeredOr(theme.statusVisual, theme);
}

const SemanticColors& semanticColorsOf(const ThemeData& theme)
{
    return registeredOr(theme.semanticColors, theme);
}

const AppVisualTheme& appVisualOf(const ThemeData& theme)
{
    return registeredOr(theme.appVisual, theme);
}

const PowerVisualTheme& powerVisualOf(const ThemeData& theme)
{
    return registeredOr(theme.powerVisual, theme);
}

const DesktopInteractionTheme* desktopInteractionOf(const ThemeData& theme)
{
    // Points inside the optional, so it is valid only while the theme lives and keeps this
    // extension.
    return theme.desktopInteraction ? &*theme.desktopInteraction : nullptr;
}

KeyboardFocusLook keyboardFocusLookOf(const ThemeData& theme)
{
    if (const DesktopInteractionTheme* interaction = desktopInteractionOf(theme)) {
        return {interaction->focusColor, interaction->focusWidth, interaction->focusGap};
    }
    return {theme.colorScheme.primary, 2, 2};
}

const QStringList& appFontFamilies()
{
    static const QStringList families = {
        QStringLiteral("PingFang SC"),       QStringLiteral("Microsoft YaHei"),
        QStringLiteral("Noto Sans CJK SC"),  QStringLiteral("WenQuanYi Micro Hei"),
        QStringLiteral("sans-serif"),
    };
    return families;
}

ThemeData ThemeData::lerp(const ThemeData& other, double t) const
{
    // The copy settles every field not overwritten below, among them scaffoldBackground,
    // hoverColor and components: these jump at 0.5 instead of blending.
    ThemeData out = t < 0.5 ? *this : other;
    out.colorScheme = lerpColorScheme(colorScheme, other.colorScheme, t);
    out.semanticColors = lerpExtension(semanticColors, other.semanticColors, t);
    out.appVisual = lerpExtension(appVisual, other.appVisual, t);
    out.statusVisual = lerpExtension(statusVisual, other.statusVisual, t);
    out.powerVisual = lerpExtension(powerVisual, other.powerVisual, t);
    out.desktopInteraction = lerpExtension(desktopInteraction, other.desktopInteraction, t);
    return out;
}

}  // namespace tolvane
