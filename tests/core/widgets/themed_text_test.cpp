// Themed labels and the themed text field against a theme host placed as in the app.

#include "core/theme/app_theme.h"
#include "core/theme/theme_host.h"
#include "core/widgets/themed_text.h"
#include "core/widgets/theme_watch.h"
#include "core/widgets/themed_text_field.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

const ThemeData& darkTheme()
{
    static const ThemeData theme = AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    return theme;
}

// A themed label colours itself by a style sheet of its own, so a change of theme need not change
// its palette. On a page that waits hidden (a later onboarding step) while the theme changes, it
// must still show the new theme: the storage set-up title stayed near the light text colour, dark
// on dark, after the stored dark choice was read at start-up.
TEST(ThemedLabel, OnAHiddenPageFollowsAThemeMoveToItsEnd)
{
    test::allowShownData({QStringLiteral("标题")});
    const ThemeData light = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    QWidget window;
    auto* host = new ThemeHost(&window, light);
    auto* pages = new QStackedWidget;
    pages->addWidget(new QLabel(QStringLiteral("first")));
    auto* later = new QWidget;
    auto* label = themedLabel(QStringLiteral("标题"), [](const ThemeData& theme) {
        return TextLook{QFont(), theme.colorScheme.onSurface};
    });
    (new QVBoxLayout(later))->addWidget(label);
    pages->addWidget(later);
    (new QVBoxLayout(&window))->addWidget(pages);
    window.show();
    QCoreApplication::processEvents();

    host->setTheme(darkTheme());
    pages->setCurrentWidget(later);
    QCoreApplication::processEvents();
    EXPECT_EQ(label->palette().color(QPalette::WindowText).rgb(), darkTheme().colorScheme.onSurface.rgb());
}

// A look on a page kept behind the one in front is not recomputed for each change of theme made
// while nobody sees it; it is recomputed once, for the theme in force, when the page comes to the
// front. One in front follows every change at once.
TEST(ThemeWatch, APageOutOfSightTakesTheThemeInForceOnceWhenShown)
{
    const ThemeData light = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    QWidget window;
    auto* host = new ThemeHost(&window, light);
    auto* pages = new QStackedWidget;
    auto* front = new QWidget;
    auto* behind = new QWidget;
    pages->addWidget(front);
    pages->addWidget(behind);
    (new QVBoxLayout(&window))->addWidget(pages);
    struct Seen {
        int applies = 0;
        QRgb surface = 0;
    };
    const auto watch = [](QWidget* widget, Seen& seen) {
        watchTheme(widget, [widget, &seen] {
            ++seen.applies;
            seen.surface = ThemeHost::of(widget).colorScheme.surface.rgb();
        });
    };
    Seen inFront, outOfSight;
    watch(front, inFront);
    watch(behind, outOfSight);
    window.show();
    QCoreApplication::processEvents();
    ASSERT_GE(outOfSight.applies, 1) << "polished with the window";

    const int before = outOfSight.applies;
    host->setTheme(darkTheme());
    EXPECT_EQ(inFront.surface, darkTheme().colorScheme.surface.rgb());
    host->setTheme(light);
    host->setTheme(darkTheme());
    QCoreApplication::processEvents();
    EXPECT_EQ(outOfSight.applies, before);
    EXPECT_EQ(inFront.surface, darkTheme().colorScheme.surface.rgb());

    pages->setCurrentWidget(behind);
    QCoreApplication::processEvents();
    EXPECT_EQ(outOfSight.applies, before + 1);
    EXPECT_EQ(outOfSight.surface, darkTheme().colorScheme.surface.rgb());

    // Back in front of a window not shown (a view being built, a picture taken off screen), a
    // hidden widget follows at once.
    window.hide();
    const int hiddenWindow = inFront.applies;
    host->setTheme(light);
    EXPECT_GT(inFront.applies, hiddenWindow);
    EXPECT_EQ(inFront.surface, light.colorScheme.surface.rgb());
}

TEST(ThemedTextField, LabelFloatsOverTextAndKeyNamesTheLineEdit)
{
    ThemedTextField field(QStringLiteral("数据存储目录"), QStringLiteral("path_key"));
    EXPECT_EQ(field.lineEdit()->objectName(), QStringLiteral("path_key"));
    EXPECT_EQ(field.lineEdit()->accessibleName(), QStringLiteral("数据存储目录"));
    EXPECT_FALSE(field.labelFloats());
    field.lineEdit()->setText(QStringLiteral("/data"));
    EXPECT_TRUE(field.labelFloats());
}

}  // namespace
}  // namespace tolvane
