/*
 * Derives a complete ChatMarkdownStyle from the theme: first the colours, which depend on whether
 * the bubble is the user's, then the fonts, which do not. The result holds no state from earlier
 * calls, and ChatMarkdownView compares it with the style it already has to skip a needless render.
 */
#include "features/chat/presentation/markdown/chat_markdown_style.h"

#include "core/theme/color_lerp.h"
#include "core/theme/theme_style_sheet.h"

namespace tolvane {

namespace {

constexpr int kBold = 700;
constexpr double kUserSelectionOpacity = 0.35;
constexpr double kUserCodeBackgroundOpacity = 0.15;
constexpr double kUserRuleOpacity = 0.30;
constexpr double kQuoteBarOpacity = 0.40;

const QStringList& codeFamilies()
{
    static const QStringList families{QStringLiteral("Menlo"), QStringLiteral("Consolas"),
        QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Courier New"), QStringLiteral("monospace")};
    return families;
}

// The text style is taken by value, so a weight override does not reach the theme; without one the
// theme's own weight stays.
QFont styleFont(const ThemeData& theme, TextStyle style, std::optional<int> weight = std::nullopt)
{
    if (weight)
        style.weight = *weight;
    return fontFor(theme, style);
}

}  // namespace

ChatMarkdownStyle buildChatMarkdownStyleSheet(const ThemeData& theme, bool isUser)
{
    const ColorScheme& colors = theme.colorScheme;
    const TextTheme& text = theme.textTheme;
    ChatMarkdownStyle style;
    style.text = isUser ? colors.onPrimary : colors.onSurface;
    if (isUser)
        style.link = colors.inversePrimary.isValid() ? colors.inversePrimary : colors.onPrimary;
    else
        style.link = colors.primary;
    style.codeBackground = isUser ? withAlpha(colors.onPrimary, kUserCodeBackgroundOpacity)
                                  : colors.surfaceContainerHighest;
    style.rule = isUser ? withAlpha(colors.onPrimary, kUserRuleOpacity) : colors.outlineVariant;
    // Derived from style.text, which must be set before this step.
    style.quoteText = scaledAlpha(style.text, ChatMarkdownStyle::quoteTextOpacity);
    style.quoteBar = withAlpha(isUser ? colors.onPrimary : colors.primary, kQuoteBarOpacity);
    // For an assistant bubble both colours stay invalid, and the view then sets no selection
    // colours of its own.
    if (isUser) {
        style.selection = withAlpha(colors.onPrimary, kUserSelectionOpacity);
        style.selectedText = colors.onPrimary;
    }

    style.body = styleFont(theme, text.bodyMedium);
    style.strong = styleFont(theme, text.bodyMedium, kBold);
    style.code = styleFont(theme, text.bodySmall);
    // Replaces only the families; the size still comes from bodySmall.
    style.code.setFamilies(codeFamilies());
    style.code.setStyleHint(QFont::Monospace);
    style.code.setFixedPitch(true);
    // The index is the heading level minus one: an h5 reads entry 4, bodyLarge at weight 700.
    style.headings = {styleFont(theme, text.headlineSmall), styleFont(theme, text.titleLarge),
        styleFont(theme, text.titleMedium), styleFont(theme, text.titleSmall),
        styleFont(theme, text.bodyLarge, kBold), styleFont(theme, text.bodyMedium, kBold)};
    return style;
}

}  // namespace tolvane
