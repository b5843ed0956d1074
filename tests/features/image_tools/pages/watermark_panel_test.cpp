/*
 * Checks the watermark settings from plain values up to painted pixels: the helpers that turn
 * panel input into a colour, a font size and a margin, then the settings panels, then the file
 * tile. A panel is driven from both sides, with settings pushed in by the constructor or sync()
 * and clicks or key strokes coming back through callbacks. Those callbacks only record, so the
 * settings change just where a test assigns them. The tile is built from a file, a reference size
 * and a run flag, asked for its border and texts, and finally painted into an image.
 */
#include "features/image_tools/presentation/pages/image_batch_watermark/watermark_file_tile.h"
#include "features/image_tools/presentation/pages/watermark_common/watermark_position_selector.h"
#include "features/image_tools/presentation/pages/watermark_common/watermark_settings_panel.h"
#include "features/image_tools/presentation/pages/watermark_common/watermark_type_tabs.h"
#include "features/image_tools/presentation/pages/watermark_common/watermark_values.h"
#include "features/image_tools/presentation/widgets/controlled_setting_text_field.h"
#include "features/image_tools/presentation/widgets/kit_controls.h"
#include "features/image_tools/presentation/widgets/slider_setting_tile.h"

#include "core/theme/app_theme.h"
#include "core/widgets/theme/theme_context.h"

#include <QImage>
#include <QPainter>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

TEST(WatermarkValuesTest, PanelValuesBecomeServiceArguments)
{
    // Opacity becomes the top byte, rounded to the nearest step: 0.7 * 255 = 178.5 gives 179,
    // which is 0xB3, and 0.1 * 255 = 25.5 gives 26. Truncating would miss both.
    EXPECT_EQ(packWatermarkColor(Qt::white, 0.7), 0xB3FFFFFFu);
    EXPECT_EQ(packWatermarkColor(Qt::white, 0.1) >> 24, 26u);
    EXPECT_EQ(packWatermarkColor(QColor(0xF4, 0x43, 0x36, 10), 1.0), 0xFFF44336u);  // the colour's alpha is ignored
    // The fraction is cut off, not rounded, so 30.9 stays 30.
    EXPECT_EQ(watermarkFontSize(30.9), 30);
    // Leading zeros are accepted, while empty text and a number too large for an int both fall
    // back to 20.
    const std::pair<const char*, int> margins[] = {{"", 20}, {"007", 7}, {"35", 35}, {"99999999999999999999", 20}};
    for (const auto& [text, value] : margins) {
        EXPECT_EQ(parseMarginText(QString::fromLatin1(text)), value) << text;
    }
    EXPECT_EQ(percentText(0.7), "70%");
    EXPECT_EQ(percentText(0.05), "5%");
}

// Records what a panel reports, in order and with repeats. The callbacks capture this, so the
// object must stay in place and outlive the panel it is given to; the test declares it first for
// that.
struct PanelReports {
    QStringList types;
    QList<int> marginsX;
    QStringList positions;
    WatermarkSettingsCallbacks callbacks()
    {
        WatermarkSettingsCallbacks c;
        c.onTypeChanged = [this](const QString& type) { types.append(type); };
        c.onMarginXChanged = [this](int value) { marginsX.append(value); };
        c.onPositionChanged = [this](const QString& key) { positions.append(key); };
        return c;
    }
};

TEST(WatermarkSettingsPanelTest, ShowsTheSectionsOfItsTypeAndReportsChanges)
{
    PanelReports reports;
    WatermarkSettings settings;
    settings.type = QStringLiteral("image");
    WatermarkSettingsPanel panel(settings, reports.callbacks());
    // Controls of the other type are null rather than hidden, so code using these accessors must
    // check them first.
    EXPECT_EQ(panel.textField(), nullptr);
    EXPECT_EQ(panel.fontSizeSlider(), nullptr);
    ASSERT_NE(panel.scaleSlider(), nullptr);
    EXPECT_EQ(panel.scaleSlider()->badgeText(), "20%");
    EXPECT_TRUE(panel.scaleSlider()->presetChips()[1]->isChecked());
    EXPECT_EQ(panel.opacitySlider()->badgeText(), "70%");
    // Nothing is synced between the two clicks, so the second one reports "image" although the
    // settings still hold that type.
    panel.typeTabs()->tab(0)->click();
    panel.typeTabs()->tab(1)->click();
    EXPECT_EQ(reports.types, QStringList({"text", "image"}));

    // The folder box only for a custom output, naming the folder or asking for one.
    EXPECT_TRUE(panel.folderBox()->isHidden());
    settings.outputMode = QStringLiteral("custom");
    panel.sync(settings);
    EXPECT_FALSE(panel.folderBox()->isHidden());
    EXPECT_EQ(panel.folderText(), "选择输出目录");

    // Margins: digits only, an emptied field reports 20 and stays empty while the margin is 20.
    QLineEdit* margin = panel.marginXField()->lineEdit();
    // Select and delete as a user would, so that the field's own edit handling makes the report.
    margin->selectAll();
    QTest::keyClick(margin, Qt::Key_Backspace);
    EXPECT_EQ(reports.marginsX, QList<int>({20}));
    // The settings still hold the margin from before the edit. If sync() wrote it back, the number
    // would reappear under the user's cursor and the 7 typed next would join it.
    panel.sync(settings);
    EXPECT_TRUE(margin->text().isEmpty());
    QTest::keyClicks(margin, QStringLiteral("a7"));
    EXPECT_EQ(margin->text(), "7");

    // No anchor is selected for "tile"; a tap reports its key even when already selected.
    settings.positionKey = QStringLiteral("tile");
    panel.sync(settings);
    for (const QString& key : WatermarkPositionSelector::keys()) {
        EXPECT_FALSE(panel.positionSelector()->buttonFor(key)->isChecked()) << key.toStdString();
    }
    panel.positionSelector()->buttonFor("top_left")->click();
    panel.positionSelector()->buttonFor("top_left")->click();
    EXPECT_EQ(reports.positions, QStringList({"top_left", "top_left"}));
}

TEST(WatermarkSettingsPanelTest, SingleImagePanelScalesItsPercentSliders)
{
    WatermarkSettings settings;
    settings.type = QStringLiteral("image");
    QList<double> scales;
    WatermarkSettingsCallbacks callbacks;
    callbacks.onScaleChanged = [&](double v) { scales.append(v); };
    SingleWatermarkSettingsPanel panel(settings, callbacks);
    EXPECT_EQ(panel.scaleSlider()->badgeText(), "20%");
    EXPECT_EQ(panel.opacitySlider()->badgeText(), "70%");
    panel.scaleSlider()->setValue(30);
    // The inner slider's signal is sent by hand with its current value, so a report arrives
    // whether or not setValue() makes one. The panel shows percent but must report a fraction: 30
    // becomes 0.30.
    emit panel.scaleSlider()->slider()->valueChanged(panel.scaleSlider()->slider()->value());
    ASSERT_FALSE(scales.isEmpty());
    EXPECT_NEAR(scales.last(), 0.30, 1e-3);
}

TEST(WatermarkFileTileTest, BorderFollowsSizeAndStatus)
{
    const ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    BatchWatermarkFile file{"/x/a.jpg", "a.jpg", 100, 50};
    // The file's size equals the reference size and no run is on, which gives the plain case: a
    // thin border and a remove mark.
    const WatermarkFileTile pending{file, QSize(100, 50), false};
    EXPECT_FALSE(pending.isMismatched());
    EXPECT_EQ(pending.borderWidth(), 1);
    EXPECT_TRUE(pending.showsRemoveMark());

    file.status = QStringLiteral("success");
    const WatermarkFileTile done{file, QSize(100, 50), false};
    EXPECT_EQ(done.borderWidth(), 2);
    EXPECT_EQ(done.borderColor(theme), statusVisualOf(theme).success);

    file.status = QStringLiteral("pending");
    // The width differs from the reference, 100 against 120, so the border is thick and in the
    // warning colour although the file is only pending. The text still gives the file's own size.
    const WatermarkFileTile odd{file, QSize(120, 50), true};
    EXPECT_TRUE(odd.isMismatched());
    EXPECT_EQ(odd.borderWidth(), 2);
    EXPECT_EQ(odd.borderColor(theme), statusVisualOf(theme).warning);
    EXPECT_EQ(odd.sizeText(), "100 x 50");
    EXPECT_FALSE(odd.showsRemoveMark());  // no removing during a run
    EXPECT_EQ(odd.shownTexts(), (QStringList{"a.jpg", "100 x 50"}));
    // The run over, the same file offers it again and reads its new status.
    file.status = QStringLiteral("success");
    const WatermarkFileTile after{file, QSize(100, 50), false};
    EXPECT_TRUE(after.showsRemoveMark());
    EXPECT_FALSE(after.isMismatched());
    EXPECT_EQ(after.borderColor(theme), statusVisualOf(theme).success);

    // Without a reference size there is nothing to differ from.
    const WatermarkFileTile alone{file, std::nullopt, false};
    EXPECT_FALSE(alone.isMismatched());
}

// A finished tile keeps its face: the picture area and the footer read as they do while pending,
// only the border and the badge tell the end. The badge's fill must not spill over the whole tile
// when the border is drawn after it.
TEST(WatermarkFileTileTest, AFinishedTileIsPaintedOverOnlyAtItsBorderAndBadge)
{
    QWidget view;
    // Paints one tile in the given status and returns the colours at the given points, so that two
    // statuses can be compared pixel by pixel.
    const auto pixelsOf = [&view](const QString& status, const QList<QPoint>& points) {
        BatchWatermarkFile file{"/x/a.jpg", "a.jpg", 100, 50};
        file.status = status;
        QImage painted(200, 200, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels; the fill makes spots the tile leaves unpainted
        // equal in each picture.
        painted.fill(Qt::white);
        QPainter painter(&painted);
        painter.setRenderHint(QPainter::Antialiasing);
        WatermarkFileTile{file, QSize(100, 50), status == QLatin1String("processing")}.paint(
            {.painter = &painter, .rect = QRectF(0, 0, 200, 200), .view = &view});
        painter.end();
        QList<QRgb> pixels;
        for (const QPoint& point : points) {
            pixels.append(painted.pixel(point));
        }
        return pixels;
    };
    // Inside the picture area away from the badge and the glyph, and in the footer beyond the name.
    const QList<QPoint> inside{{30, 120}, {100, 40}, {40, 60}, {180, 176}};
    // The pending tile serves as the reference, so the test names no colours and holds when the
    // theme changes.
    const QList<QRgb> pending = pixelsOf(QStringLiteral("pending"), inside);
    for (const char* status : {"success", "failed"}) {
        EXPECT_EQ(pixelsOf(QString::fromLatin1(status), inside), pending) << status;
    }
}

}  // namespace
}  // namespace tolvane
