/*
 * Builds themes from the default seed and checks the style sheet and palette made from them,
 * without creating a widget. Each rule is cut out of the sheet by its selector and compared as
 * text, so spacing and number format count too. The two theme families are set against each other:
 * one has a focus ring and a minimum button height, the other neither.
 */
#include "core/theme/app_theme.h"
#include "core/theme/theme_style_sheet.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace tolvane {
namespace {

// The declarations of the first rule of a selector.
QString ruleOf(const QString& css, const QString& selector)
{
    // The space and brace must follow the selector directly, so a search for
    // QPushButton[variant="filled"] passes over its :focus rule, where a colon comes next.
    // Escaping keeps the square brackets literal.
    const QRegularExpression rule(QRegularExpression::escape(selector) + QStringLiteral(" \\{([^}]*)\\}"));
    const auto match = rule.match(css);
    // A missing rule and an empty one both come back empty: a contains check fails on either, an
    // isEmpty check accepts either.
    return match.hasMatch() ? match.captured(1) : QString();
}

TEST(ThemeStyleSheet, AiCoreButtonsShowTheFocusRing)
{
    const auto css = styleSheetFor(AppTheme::darkThemeFor(AppThemeFamily::aiCore, defaultThemeSeedColor));
    for (const char* variant : {"filled", "elevated", "text", "outlined"}) {
        const QString selector = QStringLiteral("QPushButton[variant=\"%1\"]").arg(QLatin1String(variant));
        EXPECT_EQ(ruleOf(css, selector + QStringLiteral(":focus")).trimmed(),
                  QStringLiteral("border: 2px solid rgba(124,140,255,255);"))
            << variant;
    }
    // Unfocused: the filled button reserves the ring's room invisibly, the outlined one shows its outline.
    EXPECT_TRUE(ruleOf(css, QStringLiteral("QPushButton[variant=\"filled\"]")).contains(QStringLiteral("border: 2px solid transparent;")));
    // 1px here against 2px in the focus rule, so this button's border grows when it takes the
    // focus.
    EXPECT_TRUE(ruleOf(css, QStringLiteral("QPushButton[variant=\"outlined\"]")).contains(QStringLiteral("border: 1px solid rgba(66,80,115,255);")));
    EXPECT_TRUE(ruleOf(css, QStringLiteral("QPushButton[variant=\"filled\"]")).contains(QStringLiteral("min-height: 20px;")));
    EXPECT_TRUE(ruleOf(css, QStringLiteral("QToolButton:focus")).contains(QStringLiteral("2px solid")));
}

TEST(ThemeStyleSheet, MinimalThemesHaveNoFocusRingOrMinimumSize)
{
    const auto css = styleSheetFor(AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    for (const char* selector : {"QPushButton[variant=\"filled\"]:focus", "QPushButton[variant=\"outlined\"]:focus",
                                 "QToolButton:focus"}) {
        EXPECT_TRUE(ruleOf(css, QString::fromLatin1(selector)).isEmpty()) << selector;
    }
    EXPECT_TRUE(ruleOf(css, QStringLiteral("QPushButton[variant=\"filled\"]")).contains(QStringLiteral("min-height: 0px;")));
    EXPECT_TRUE(ruleOf(css, QStringLiteral("QPushButton[variant=\"elevated\"]")).contains(QStringLiteral("background: rgba(59,130,246,255);")));
    EXPECT_TRUE(ruleOf(css, QStringLiteral("QPushButton[variant=\"danger\"]")).contains(QStringLiteral("background: rgba(220,38,38,255);")));
}

TEST(ThemePalette, RolesFromTheScheme)
{
    const auto theme = AppTheme::lightThemeFor(AppThemeFamily::aiCore, defaultThemeSeedColor);
    const auto palette = paletteFor(theme);
    // The expected colours are read from the theme itself, so a changed seed needs no new numbers
    // here.
    EXPECT_EQ(palette.color(QPalette::Highlight), theme.colorScheme.primary);
    EXPECT_EQ(palette.color(QPalette::WindowText), theme.colorScheme.onSurface);
}

}  // namespace
}  // namespace tolvane
