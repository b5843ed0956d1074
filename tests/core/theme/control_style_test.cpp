#include "core/theme/app_theme.h"
#include "core/theme/control_style.h"
#include "core/theme/theme_style_sheet.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTabBar>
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

// A widget drawn the way a themed window draws it, at the given width.
QImage grabUnderTheme(QWidget* widget, const ThemeData& theme, int width)
{
    QWidget window;
    window.setPalette(paletteFor(theme));
    window.setStyleSheet(styleSheetFor(theme));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(widget);
    window.resize(width, 60);
    window.ensurePolished();
    layout->activate();
    return widget->grab().toImage();
}

int distance(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// Drop-downs are drawn as the theme's input field with the arrow in the icon colour, and progress
// bars in the primary colours, in place of the platform style's grey.
TEST(ControlStyle, DropDownsAndProgressBarsTakeTheThemeColours)
{
    useControlStyle();
    for (const auto& theme : {AppTheme::lightThemeFor(AppThemeFamily::aiCore, defaultThemeSeedColor),
                              AppTheme::darkThemeFor(AppThemeFamily::aiCore, defaultThemeSeedColor)}) {
        auto* combo = new QComboBox;
        combo->addItems({QStringLiteral("一"), QStringLiteral("二")});
        const QImage field = grabUnderTheme(combo, theme, 240);
        const QColor middle = field.pixelColor(field.width() / 2, field.height() / 2);
        EXPECT_LT(distance(middle, theme.components.input.fill), 12) << qPrintable(middle.name());
        EXPECT_TRUE(contains(field.copy(field.width() - 28, 0, 28, field.height()), theme.colorScheme.onSurfaceVariant))
            << "the arrow";

        auto* progress = new QProgressBar;
        progress->setTextVisible(false);
        progress->setFixedHeight(6);
        progress->setValue(50);
        const QImage bar = grabUnderTheme(progress, theme, 240);
        EXPECT_LT(distance(bar.pixelColor(bar.width() / 4, 3), theme.colorScheme.primary), 12);
        EXPECT_LT(distance(bar.pixelColor(bar.width() * 3 / 4, 3), theme.colorScheme.primaryContainer), 12);
    }
}
// The open list of a drop-down is in the theme's colours, frame and all (the frame is a window
// of its own, out of reach of the window's palette), and is tall enough for all of a short list's
// items: none is cut off and nothing scrolls.
TEST(ControlStyle, AnOpenDropDownShowsEveryItemInTheThemesColours)
{
    test::allowShownData({QStringLiteral("跟随系统")});
    useControlStyle();
    for (const auto& theme : {AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor),
                              AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor)}) {
        QWidget window;
        window.setPalette(paletteFor(theme));
        window.setStyleSheet(styleSheetFor(theme));
        auto* layout = new QVBoxLayout(&window);
        auto* combo = new QComboBox;
        combo->addItems({QStringLiteral("跟随系统"), QStringLiteral("浅色"), QStringLiteral("深色")});
        layout->addWidget(combo);
        layout->addStretch(1);
        window.resize(360, 400);
        window.show();
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        ASSERT_TRUE(list->isVisible());
        QCoreApplication::processEvents();
        const QRect shown = list->viewport()->rect();
        for (int row = 0; row < combo->count(); ++row) {
            const QRect item = list->visualRect(combo->model()->index(row, 0));
            EXPECT_TRUE(shown.contains(item)) << row << " item " << item.top() << "-" << item.bottom()
                                              << " shown " << shown.top() << "-" << shown.bottom();
        }
        EXPECT_FALSE(list->verticalScrollBar()->isVisible());
        QWidget* frame = list->window();
        ASSERT_NE(frame, &window);
        const QImage pixels = frame->grab().toImage();
        const QColor surface = theme.colorScheme.surfaceContainer;
        EXPECT_LT(distance(pixels.pixelColor(pixels.width() / 2, 0), theme.colorScheme.outlineVariant), 12)
            << "the frame's edge " << qPrintable(pixels.pixelColor(pixels.width() / 2, 0).name());
        const QPoint last = list->mapTo(frame, list->visualRect(combo->model()->index(2, 0)).bottomRight());
        EXPECT_LT(distance(pixels.pixelColor(last.x() - 2, last.y()), surface), 12)
            << qPrintable(pixels.pixelColor(last.x() - 2, last.y()).name());
        combo->hidePopup();
    }
}

// The column where a row's text starts: the first pixel, from the left, that stands out from the
// row's background (read at its right end, where no text is).
int textStartOf(const QImage& pixels, const QRect& row)
{
    const QColor background = pixels.pixelColor(row.right() - 2, row.center().y());
    for (int x = row.left(); x < row.right(); ++x) {
        for (int y = row.top(); y <= row.bottom(); ++y) {
            if (distance(pixels.pixelColor(x, y), background) > 60) {
                return x;
            }
        }
    }
    return -1;
}

// Every item of an open list starts its text at the same place, the chosen one included (its own
// delegate indented the current item alone), whichever item is current.
TEST(ControlStyle, EveryItemOfAnOpenDropDownStartsAtTheSamePlace)
{
    test::allowShownData({QStringLiteral("浅色"), QStringLiteral("深色"), QStringLiteral("跟随系统")});
    useControlStyle();
    const auto theme = AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    for (int current = 0; current < 3; ++current) {
        QWidget window;
        window.setPalette(paletteFor(theme));
        window.setStyleSheet(styleSheetFor(theme));
        auto* layout = new QVBoxLayout(&window);
        auto* combo = new QComboBox;
        combo->addItems({QStringLiteral("跟随系统"), QStringLiteral("浅色"), QStringLiteral("深色")});
        combo->setCurrentIndex(current);
        layout->addWidget(combo);
        layout->addStretch(1);
        window.resize(360, 400);
        window.show();
        combo->showPopup();
        QCoreApplication::processEvents();
        QAbstractItemView* list = combo->view();
        const QImage pixels = list->viewport()->grab().toImage();
        std::vector<int> starts;
        for (int row = 0; row < combo->count(); ++row) {
            starts.push_back(textStartOf(pixels, list->visualRect(combo->model()->index(row, 0))));
        }
        EXPECT_GE(starts[0], 8) << "the items keep their padding";
        EXPECT_EQ(starts[current], starts[(current + 1) % 3]) << "current " << current;
        EXPECT_EQ(starts[0], starts[1]);
        EXPECT_EQ(starts[1], starts[2]);
        combo->hidePopup();
    }
}

TEST(ControlStyle, FrameLinesAreDrawnAsTheThemesDividers)
{
    for (const auto& theme : {AppTheme::lightThemeFor(AppThemeFamily::aiCore, defaultThemeSeedColor),
                              AppTheme::darkThemeFor(AppThemeFamily::aiCore, defaultThemeSeedColor)}) {
        for (const auto shadow : {QFrame::Plain, QFrame::Sunken}) {
            auto* line = new QFrame;
            line->setFrameShape(QFrame::HLine);
            line->setFrameShadow(shadow);
            const QImage image = grabUnderTheme(line, theme, 240);
            ASSERT_FALSE(image.isNull());
            EXPECT_LE(image.height(), 2);
            const QColor middle = image.pixelColor(image.width() / 2, 0);
            EXPECT_LT(distance(middle, theme.components.divider.color), 12) << qPrintable(middle.name());
        }
    }
}

// The app draws one focus ring around a focused control: a button or a tab that the platform
// style also boxed inside it showed two. Other controls (a list's current row) keep the box.
TEST(ControlStyle, ButtonsAndTabsDrawNoFocusBoxOfTheirOwn)
{
    useControlStyle();
    QPushButton chip(QStringLiteral("Skills"));
    QTabBar tabs;
    QListView rows;
    const struct {
        const char* name;
        QWidget* widget;
        bool boxed;
    } cases[] = {{"chip", &chip, false}, {"tab", &tabs, false}, {"list", &rows, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image(60, 30, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        QStyleOptionFocusRect option;
        option.initFrom(c.widget);
        option.rect = image.rect().adjusted(4, 4, -4, -4);
        option.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
        QApplication::style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, c.widget);
        painter.end();
        bool painted = false;
        for (int y = 0; y < image.height() && !painted; ++y) {
            for (int x = 0; x < image.width() && !painted; ++x)
                painted = qAlpha(image.pixel(x, y)) > 0;
        }
        EXPECT_EQ(painted, c.boxed);
    }
}

}  // namespace
}  // namespace tolvane
