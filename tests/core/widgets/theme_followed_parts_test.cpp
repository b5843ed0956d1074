// The shared parts that draw in a colour of the theme read it where they paint, or again on every
// theme change: a part built apart, as pages build their parts before they join the window (where
// only the default theme answers), shows the colour of the theme it is placed under, and of the
// theme it is switched to afterwards.

#include "core/theme/app_theme.h"
#include "core/widgets/cards/tool_section.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/input/search_lens.h"

#include "tests/core/widgets/minimal_themes.h"
#include "testing/themed_placement/themed_placement.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace tolvane::test {
namespace {

// Whether the part shows `colour` anywhere: a glyph or a stroke holds it whole inside its edges.
bool shows(const QImage& frame, const QRect& part, const QColor& colour)
{
    for (int y = part.top(); y <= part.bottom(); ++y) {
        for (int x = part.left(); x <= part.right(); ++x) {
            const QColor seen = frame.pixelColor(x, y);
            if (std::abs(seen.red() - colour.red()) <= 2 && std::abs(seen.green() - colour.green()) <= 2
                && std::abs(seen.blue() - colour.blue()) <= 2) {
                return true;
            }
        }
    }
    return false;
}

// Each row of a long list shows the same handle and remove icon: the rows share one picture of
// each glyph they show at one size and colour, and take another as their theme changes.
TEST(GlyphLabel, LabelsShowingOneGlyphShareOnePictureOfIt)
{
    auto* view = new QWidget;
    auto* column = new QVBoxLayout(view);
    auto* first = glyphLabel(QStringLiteral("drag_indicator"), 20, onSurfaceVariant());
    auto* second = glyphLabel(QStringLiteral("drag_indicator"), 20, onSurfaceVariant());
    auto* otherColour = glyphLabel(QStringLiteral("drag_indicator"), 20, onSurface());
    auto* otherSize = glyphLabel(QStringLiteral("drag_indicator"), 24, onSurfaceVariant());
    for (QLabel* label : {first, second, otherColour, otherSize}) {
        column->addWidget(label);
    }
    const ThemeData light = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    test::ThemedPlacement placed(view, light);
    QApplication::processEvents();
    const auto pictureOf = [](const QLabel* label) { return label->pixmap().cacheKey(); };
    ASSERT_FALSE(first->pixmap().isNull());
    EXPECT_EQ(pictureOf(first), pictureOf(second));
    EXPECT_NE(pictureOf(first), pictureOf(otherColour));
    EXPECT_NE(pictureOf(first), pictureOf(otherSize));

    const qint64 inLight = pictureOf(first);
    placed.setTheme(test::darkTheme());
    QApplication::processEvents();
    EXPECT_NE(pictureOf(first), inLight);
    EXPECT_EQ(pictureOf(first), pictureOf(second));
}

QWidget* holding(QWidget* part)
{
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(20, 20, 20, 20);
    column->addWidget(part);
    column->addStretch(1);
    return holder;
}

TEST(ThemeFollowedParts, APartBuiltApartShowsTheThemeItIsPlacedUnderAndTheOneItIsSwitchedTo)
{
    struct Case {
        const char* name;
        std::function<QWidget*()> build;  // the part that is looked at, built apart
        QColor ColorScheme::*role;
    };
    const Case cases[] = {
        {"spinner", [] { return new CircularProgress(32, 4, schemeColorOf(&ColorScheme::primary)); }, &ColorScheme::primary},
        {"elided label",
         [] {
             auto* label = new ElidedLabel(QStringLiteral("HHHH"), 1);
             QFont font = label->font();
             font.setPixelSize(48);
             font.setBold(true);
             label->setFont(font);
             label->setColor(schemeColorOf(&ColorScheme::onSurfaceVariant));
             return label;
         },
         &ColorScheme::onSurfaceVariant},
        {"catalogue section accent",
         [] {
             return new ToolSection(QStringLiteral("Section"), QStringLiteral("search"),
                                    ToolSection::Accent(schemeColorOf(&ColorScheme::tertiary)), {new QWidget});
         },
         &ColorScheme::tertiary},
        {"search lens",
         [] {
             auto* field = new QLineEdit;
             addSearchLens(field, 16);
             return field;
         },
         &ColorScheme::onSurfaceVariant},
        {"tab glyph",
         [] {
             auto* tabs = new QTabBar;
             tabs->setIconSize(QSize(24, 24));
             setTabGlyph(tabs, tabs->addTab(QStringLiteral("Tab")), QStringLiteral("download"), 24, onSurfaceVariant());
             return tabs;
         },
         &ColorScheme::onSurfaceVariant},
        {"tool button glyph",
         [] {
             auto* button = new QToolButton;
             button->setIconSize(QSize(24, 24));
             themedGlyphIcon(button, QStringLiteral("download"), 24, onSurfaceVariant(),
                             [button](const QIcon& icon) { button->setIcon(icon); });
             return button;
         },
         &ColorScheme::onSurfaceVariant},
    };
    const ThemeData light = lightTheme();
    const ThemeData dark = darkTheme();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(light.colorScheme.*c.role, dark.colorScheme.*c.role);
        {
            QWidget* part = c.build();
            ThemedPlacement placed(holding(part), dark);
            QApplication::processEvents();
            EXPECT_TRUE(shows(placed.frame(), QRect(part->mapTo(placed.window(), QPoint()), part->size()), dark.colorScheme.*c.role))
                << "built apart and placed under the dark theme";
        }
        {
            QWidget* part = c.build();
            ThemedPlacement placed(holding(part), light);
            QApplication::processEvents();
            EXPECT_TRUE(shows(placed.frame(), QRect(part->mapTo(placed.window(), QPoint()), part->size()), light.colorScheme.*c.role))
                << "placed under the light theme";
            placed.setTheme(dark);
            EXPECT_TRUE(shows(placed.frame(), QRect(part->mapTo(placed.window(), QPoint()), part->size()), dark.colorScheme.*c.role))
                << "switched to the dark theme";
        }
    }
}

// A part already shown that is given another glyph or look (a status that changes, a button
// that shows an hourglass while it works) draws it at once in the theme in force, and keeps
// following the theme with it.
TEST(ThemeFollowedParts, AShownPartGivenAnotherGlyphOrLookDrawsItAtOnceAndFollowsTheTheme)
{
    struct Case {
        const char* name;
        std::function<QWidget*()> build;        // drawn first in the variant colour
        std::function<void(QWidget*)> restyle;  // then in the tertiary
    };
    const Case cases[] = {
        {"button glyph",
         [] {
             auto* button = new QPushButton(QStringLiteral("Go"));
             setButtonGlyph(button, QStringLiteral("download"), onSurfaceVariant());
             return button;
         },
         [](QWidget* part) {
             setButtonGlyph(static_cast<QPushButton*>(part), QStringLiteral("hourglass_top"), schemeColorOf(&ColorScheme::tertiary));
         }},
        {"glyph label", [] { return glyphLabel(QStringLiteral("download"), 24, onSurfaceVariant()); },
         [](QWidget* part) { setLabelGlyph(static_cast<QLabel*>(part), QStringLiteral("check"), schemeColorOf(&ColorScheme::tertiary)); }},
        {"themed label", [] { return themedLabel(QStringLiteral("HHHH"), sizeLook(48, 700, onSurfaceVariant())); },
         [](QWidget* part) { setThemedLook(static_cast<QLabel*>(part), sizeLook(48, 700, schemeColorOf(&ColorScheme::tertiary))); }},
    };
    const ThemeData light = lightTheme();
    const ThemeData dark = darkTheme();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* part = c.build();
        ThemedPlacement placed(holding(part), light);
        QApplication::processEvents();
        const auto area = [&] { return QRect(part->mapTo(placed.window(), QPoint()), part->size()); };
        ASSERT_TRUE(shows(placed.frame(), area(), light.colorScheme.onSurfaceVariant));
        c.restyle(part);
        EXPECT_TRUE(shows(placed.frame(), area(), light.colorScheme.tertiary)) << "drawn at once";
        EXPECT_FALSE(shows(placed.frame(), area(), light.colorScheme.onSurfaceVariant)) << "the first look is gone";
        placed.setTheme(dark);
        EXPECT_TRUE(shows(placed.frame(), area(), dark.colorScheme.tertiary)) << "switched to the dark theme";
        EXPECT_FALSE(shows(placed.frame(), area(), dark.colorScheme.onSurfaceVariant)) << "the first look stays gone";
    }
}

}  // namespace
}  // namespace tolvane::test
