// The usage bars fill in the colour of the band they are given, clamped to the bar; the status
// and feature chips carry their icon and pick their colours as the queue card asks.

#include "features/plugin_settings/image/ocr_status_parts.h"

#include "core/theme/app_theme.h"
#include "core/theme/status_visual_theme.h"
#include "testing/themed_placement/themed_placement.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <memory>

namespace tolvane {
namespace {

// Used both to place the widgets and to look up the expected colours; the two must come from the
// same theme or the comparisons mean nothing.
const ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);

TEST(OcrStatusParts, AUsageBarFillsInItsBandsColour)
{
    const StatusVisualTheme& s = statusVisualOf(theme);
    // The share is current divided by maximum: 3 of 4 gives 0.75. A maximum of 0 must give 0 and
    // not a division by zero, and 9 of 4 (2.25) is held at 1. The colour follows the band passed
    // in and not the share. The two memory rows show that 0.8 itself is still a success and 0.81
    // an error.
    const struct {
        std::int64_t current, maximum;
        StatusBand band;
        double share;
        QColor colour;
    } cases[] = {
        {3, 4, StatusBand::info, 0.75, s.info},
        {0, 0, StatusBand::info, 0, s.info},
        {900, 1024, memoryBand(0.81), 900.0 / 1024, s.error},
        {819, 1024, memoryBand(0.8), 819.0 / 1024, s.success},
        {9, 4, StatusBand::warning, 1, s.warning},
    };
    for (const auto& row : cases) {
        test::ThemedPlacement placed(usageBar(QStringLiteral("bar"), row.current, row.maximum, {}, row.band), theme);
        const auto* fill = placed.view()->findChild<UsageBarFill*>(QStringLiteral("ocr_usage_bar"));
        ASSERT_NE(fill, nullptr);
        EXPECT_DOUBLE_EQ(fill->share(), row.share) << row.current << "/" << row.maximum;
        EXPECT_EQ(fill->colour(), row.colour) << row.current << "/" << row.maximum;
    }
}

TEST(OcrStatusParts, ChipsCarryTheirIconAndColours)
{
    test::allowShownData({QStringLiteral("接受任务"), QStringLiteral("需要网络")});
    const StatusVisualTheme& s = statusVisualOf(theme);
    // Inverted is for things that are bad when on: on becomes an error and off a success. Without
    // it, off is merely neutral and not an error.
    const struct {
        bool on, inverted;
        QColor colour;
    } cases[] = {{true, false, s.success}, {false, false, s.neutral}, {true, true, s.error}, {false, true, s.success}};
    for (const auto& row : cases) {
        test::ThemedPlacement placed(statusChip(QStringLiteral("input"), QStringLiteral("接受任务"), row.on, row.inverted,
                                         QStringLiteral("chip")),
            theme);
        // The icon's object name is the chip's own name with "_icon" added.
        EXPECT_NE(placed.view()->findChild<QLabel*>(QStringLiteral("chip_icon")), nullptr);
        const auto* text = placed.view()->findChild<QLabel*>(QStringLiteral("chip"));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->palette().color(QPalette::WindowText).rgba(), row.colour.rgba()) << row.on << row.inverted;
    }
    // Unlike the status chip, this one is handed its colour directly and has no on or off state.
    test::ThemedPlacement feature(featureChip(QStringLiteral("wifi"), QStringLiteral("需要网络"), bandColour(StatusBand::warning),
                                      QStringLiteral("network")),
        theme);
    EXPECT_NE(feature.view()->findChild<QLabel*>(QStringLiteral("network_icon")), nullptr);
}

} // namespace
} // namespace tolvane
