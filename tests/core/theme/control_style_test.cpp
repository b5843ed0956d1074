#include "core/theme/app_theme.h"
#include "core/theme/control_style.h"
#include "core/theme/theme_style_sheet.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QVBoxLayout>
#include <QWidget>

namespace tolvane {
namespace {

// Pixels of the indicator of a check box or radio button drawn the way a themed window draws it:
// the theme's palette and style sheet on the window, ControlStyle under them.
QImage indicatorOf(QAbstractButton* button, const ThemeData& theme)
{
    QWidget window;
    window.setPalette(paletteFor(theme));
    window.setStyleSheet(styleSheetFor(theme));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(button);
    window.resize(200, 60);
    window.ensurePolished();
    layout->activate();
    QStyleOptionButton option;
    option.initFrom(button);
    const auto element = qobject_cast<QRadioButton*>(button) ? QStyle::SE_RadioButtonIndicator
                                                              : QStyle::SE_CheckBoxIndicator;
    const QRect rect = button->style()->subElementRect(element, &option, button);
    return button->grab(rect).toImage();
}

bool contains(const QImage& image, const QColor& color)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - color.red()) + std::abs(pixel.green() - color.green()) +
                    std::abs(pixel.blue() - color.blue()) < 12) {
                return true;
            }
        }
    }
    return false;
}

TEST(ControlStyle, CheckedIndicatorsTakeThePrimaryColourAndUncheckedOnesDoNot)
{
    useControlStyle();
    for (const auto& theme : {AppTheme::lightThemeFor(AppThemeFamily::aiCore, defaultThemeSeedColor),
                              AppTheme::darkThemeFor(AppThemeFamily::aiCore, defaultThemeSeedColor)}) {
        const QColor primary = theme.colorScheme.primary;
        auto* checked = new QCheckBox(QStringLiteral("a"));
        checked->setChecked(true);
        auto* unchecked = new QCheckBox(QStringLiteral("b"));
        auto* chosen = new QRadioButton(QStringLiteral("c"));
        chosen->setChecked(true);
        const QImage on = indicatorOf(checked, theme);
        EXPECT_EQ(on.size(), QSize(18, 18));
        EXPECT_TRUE(contains(on, primary));
        EXPECT_TRUE(contains(on, theme.colorScheme.onPrimary)) << "the check mark";
        EXPECT_FALSE(contains(indicatorOf(unchecked, theme), primary));
        EXPECT_TRUE(contains(indicatorOf(chosen, theme), primary));
    }
}

// A drop-down is drawn as the theme's input field with its arrow in the icon colour, in place of
// the platform style's grey button.
TEST(ControlStyle, DropDownsTakeTheInputFieldLook)
{
    useControlStyle();
    for (const auto& theme : {AppTheme::lightThemeFor(AppThemeFamily::aiCore, defaultThemeSeedColor),
                              AppTheme::darkThemeFor(AppThemeFamily::aiCore, defaultThemeSeedColor)}) {
        QWidget window;
        window.setPalette(paletteFor(theme));
        window.setStyleSheet(styleSheetFor(theme));
        auto* layout = new QVBoxLayout(&window);
        auto* combo = new QComboBox;
        combo->addItems({QStringLiteral("一"), QStringLiteral("二")});
        layout->addWidget(combo);
        window.resize(240, 60);
        window.ensurePolished();
        layout->activate();
        const QImage image = combo->grab().toImage();
        if (qEnvironmentVariableIsSet("TOLVANE_SAVE_GRABS")) {
            image.save(QStringLiteral("/tmp/combo_%1.png").arg(theme.brightness() == Brightness::dark ? "dark" : "light"));
        }
        const QColor fill = theme.components.input.fill;
        const QColor middle = image.pixelColor(image.width() / 2, image.height() / 2);
        EXPECT_LT(std::abs(middle.red() - fill.red()) + std::abs(middle.green() - fill.green()) +
                      std::abs(middle.blue() - fill.blue()), 12)
            << qPrintable(middle.name());
        const QImage arrow = image.copy(image.width() - 28, 0, 28, image.height());
        EXPECT_TRUE(contains(arrow, theme.colorScheme.onSurfaceVariant)) << "the arrow";
    }
}

}  // namespace
}  // namespace tolvane
