#include "core/theme/app_icons.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_style_sheet.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QPushButton>

namespace tolvane {
namespace {

TEST(AppFonts, ChineseCapableFallbackListInEveryTheme)
{
    const QStringList expected = {"PingFang SC", "Microsoft YaHei", "Noto Sans CJK SC",
                                  "WenQuanYi Micro Hei", "sans-serif"};
    for (const auto family : {AppThemeFamily::minimal, AppThemeFamily::aiCore}) {
        const auto theme = AppTheme::darkThemeFor(family, defaultThemeSeedColor);
        EXPECT_EQ(appFont(theme).families(), expected);
        EXPECT_EQ(appFont(theme).pixelSize(), 14);
    }
}

TEST(AppFonts, TextOutsideAThemedWindowTakesTheThemeFace)
{
    const QFont platform = QApplication::font();
    const auto theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    useAppFontFamiliesByDefault();

    // A loose button is what a page measures before it joins its themed window.
    const QPushButton loose(QStringLiteral("检查更新"));
    EXPECT_EQ(QFontInfo(loose.font()).family().toStdString(),
              QFontInfo(appFont(theme)).family().toStdString());
    EXPECT_EQ(QApplication::font().pointSizeF(), platform.pointSizeF());
    QApplication::setFont(platform);
}

TEST(AppIcons, RolesDrawFromTheIconFont)
{
    EXPECT_EQ(QFontInfo(iconFont(20)).family(), QStringLiteral("Material Icons"));
    // The glyph name becomes one symbol: a drawn icon covers a solid part of its square, which
    // the name spelt out in letters at this size would not.
    for (const auto icon : {AppIcon::checkCircle, AppIcon::warning, AppIcon::memory, AppIcon::inbox,
                            AppIcon::folderSpecial, AppIcon::article, AppIcon::smartDisplay, AppIcon::compareArrows,
                            AppIcon::smartToy, AppIcon::localLibrary, AppIcon::settings, AppIcon::save,
                            AppIcon::restore, AppIcon::badge, AppIcon::cleaningServices}) {
        const QImage image = iconPixmap(icon, 24, Qt::black).toImage();
        int inked = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                inked += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
            }
        }
        EXPECT_GT(inked, 40) << iconGlyphName(icon).toStdString();
    }
}

}  // namespace
}  // namespace tolvane
