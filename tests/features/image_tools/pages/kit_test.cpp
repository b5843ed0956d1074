#include "features/image_tools/presentation/widgets/checkerboard_painter.h"
#include "features/image_tools/presentation/widgets/color_palette.h"
#include "features/image_tools/presentation/widgets/color_picker_tile.h"
#include "features/image_tools/presentation/widgets/controlled_setting_text_field.h"
#include "features/image_tools/presentation/widgets/image_drop_zone.h"
#include "features/image_tools/presentation/widgets/image_grid_preview.h"
#include "features/image_tools/presentation/widgets/select_setting_tile.h"
#include "features/image_tools/presentation/widgets/settings_panel.h"
#include "features/image_tools/presentation/widgets/slider_setting_tile.h"
#include "features/image_tools/presentation/widgets/switch_setting_tile.h"

#include "core/feedback/app_feedback_notifier.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

TEST(ImageDropZoneTest, DropsAreFilteredByTheFormatLabelsWithOneWarning)
{
    AppFeedbackNotifier feedback;
    QList<QStringList> handed;
    ImageDropZone::Params params;
    params.title = QStringLiteral("t");
    params.supportedFormats = {"JPG", "PNG"};
    params.onFilesDropped = [&](const QStringList& paths) { handed.append(paths); };
    ImageDropZone zone(params, feedback);

    zone.handleDroppedEntries({{"/a.PNG"}, {"/b.tiff"}, {"/c.TIFF"}, {"/d.heic"}, {"/e.jpeg"}});
    ASSERT_TRUE(feedback.state().has_value());
    EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::warning);
    EXPECT_EQ(feedback.state()->message, "Unsupported format: tiff, heic, jpeg");
    ASSERT_EQ(handed.size(), 1);
    EXPECT_EQ(handed[0], QStringList({"/a.PNG"}));

    // Only rejected entries: the warning, nothing handed over.
    const int before = feedback.state()->id;
    zone.handleDroppedEntries({{"/notes"}, {"/x.txt"}});
    EXPECT_NE(feedback.state()->id, before);
    EXPECT_EQ(feedback.state()->message, "Unsupported format: /notes, txt");
    EXPECT_EQ(handed.size(), 1);
    EXPECT_FALSE(zone.isDragging());

    const DropFilterResult single = filterDroppedEntries({{"/dir", true}, {"/a.jpg"}, {"/b.png"}}, {"JPG", "PNG"}, false);
    EXPECT_EQ(single.accepted, QStringList({"/dir"}));
    EXPECT_TRUE(single.rejectedExtensions.isEmpty());
}

TEST(SliderSettingTileTest, BadgeAndPresetsFollowTheValue)
{
    EXPECT_EQ(SliderSettingTile::badgeTextFor(12.9, QStringLiteral("px"), {}), "12px");
    EXPECT_EQ(SliderSettingTile::badgeTextFor(99.99, QStringLiteral("%"), {}), "99%");
    EXPECT_EQ(SliderSettingTile::badgeTextFor(0.5, std::nullopt, {}), "0");
    EXPECT_EQ(SliderSettingTile::badgeTextFor(3, QStringLiteral("px"), [](double) { return std::optional<QString>(); }), "3px");

    QList<double> reported;
    SliderSettingTile tile({.label = "size", .value = 0.2, .min = 0.05, .max = 0.5, .divisions = 9,
                            .onChanged = [&](double v) { reported.append(v); },
                            .presets = {{"10%", 0.1}, {"20%", 0.2}, {"30%", 0.3}}});
    ASSERT_EQ(tile.presetChips().size(), 3);
    EXPECT_TRUE(tile.presetChips()[1]->isChecked());
    tile.setValue(0.30000000000000004);
    EXPECT_FALSE(tile.presetChips()[2]->isChecked());
    tile.presetChips()[2]->click();
    EXPECT_EQ(reported, QList<double>({0.3}));
    tile.presetChips()[2]->click();  // deselecting does nothing
    EXPECT_EQ(reported.size(), 1);
    EXPECT_TRUE(tile.presetChips()[2]->isChecked());
}

TEST(SettingsPanelTest, SeparatesEachTwoChildren)
{
    EXPECT_EQ(SettingsPanel("p", {new QLabel("a")}).separatorCount(), 0);
    EXPECT_EQ(SettingsPanel("p", {new QLabel("a"), new QLabel("b"), new QLabel("c")}).separatorCount(), 2);
}

TEST(ControlledSettingTextFieldTest, EchoesKeepTheCaretAndNewValuesReplaceTheText)
{
    QStringList edits;
    ControlledSettingTextField field(QStringLiteral("a"), [&](const QString& text) { edits.append(text); }, {"label"});
    QLineEdit* edit = field.lineEdit();
    edit->setFocus();
    edit->setCursorPosition(1);
    QTest::keyClicks(edit, QStringLiteral("12"));
    EXPECT_EQ(edits.last(), "a12");
    edit->setCursorPosition(1);
    field.setValue(QStringLiteral("a12"));  // the page echoes what was typed
    EXPECT_EQ(edit->cursorPosition(), 1);
    field.setValue(QStringLiteral("30"));
    EXPECT_EQ(edit->text(), "30");
    EXPECT_EQ(edit->cursorPosition(), 2);
    field.setValue(QStringLiteral("30"));  // same value again: nothing
    EXPECT_EQ(edit->text(), "30");
}

TEST(SelectAndSwitchTilesTest, ReportOnlyRealChoices)
{
    QList<QVariant> chosen;
    SelectSettingTile select({.label = "mode", .value = QStringLiteral("same"),
                              .options = {{"same", QStringLiteral("same"), {}}, {"custom", QStringLiteral("custom"), {}}},
                              .onChanged = [&](const QVariant& v) { chosen.append(v); }});
    select.chips()[0]->click();  // already selected
    EXPECT_TRUE(chosen.isEmpty());
    select.chips()[1]->click();
    EXPECT_EQ(chosen, QList<QVariant>({QStringLiteral("custom")}));
    select.setValue(QStringLiteral("none"));
    EXPECT_FALSE(select.chips()[0]->isChecked());
    EXPECT_FALSE(select.chips()[1]->isChecked());

    QList<bool> switched;
    SwitchSettingTile row("shadow", "sub", true, [&](bool on) { switched.append(on); });
    row.resize(300, 40);
    QTest::mouseClick(&row, Qt::LeftButton, {}, QPoint(10, 20));  // the row reports the negation
    EXPECT_EQ(switched, QList<bool>({false}));
}

TEST(ColorPickerTileTest, MarksThePresetAndKnowsTheFullPalette)
{
    EXPECT_EQ(fullColorPalette().size(), 74);
    EXPECT_EQ(fullColorPalette().first(), 0xFFFF0000u);
    EXPECT_EQ(fullColorPalette().last(), 0xFFFFFFFFu);
    EXPECT_EQ(ColorPickerTile::checkMarkColorOn(Qt::white), QColor(Qt::black));
    EXPECT_EQ(ColorPickerTile::checkMarkColorOn(QColor(0xFF2196F3)), QColor(Qt::white));
    ColorPickerTile tile("c", Qt::white, {}, presetSwatchColors());
    EXPECT_TRUE(tile.presetSwatches()[1]->isSelected());
    tile.setColor(QColor(1, 2, 3));
    for (ColorSwatch* swatch : tile.presetSwatches()) {
        EXPECT_FALSE(swatch->isSelected());
    }
}

TEST(ImageGridPreviewTest, SizesAndSavings)
{
    const std::pair<qint64, const char*> sizes[] = {{512, "512 B"}, {1023, "1023 B"}, {1024, "1.0 KB"}, {1536, "1.5 KB"},
                                                    {1048575, "1024.0 KB"}, {1048576, "1.0 MB"}};
    for (const auto& [bytes, text] : sizes) {
        EXPECT_EQ(ImageGridPreview::formatSize(bytes), QString::fromLatin1(text)) << bytes;
    }
    ImageGridPreview done({.fileName = "a.jpg", .path = "/nowhere/a.jpg", .size = 2000, .format = "jpg",
                           .isCompleted = true, .resultSize = 500, .onRemove = [] {}});
    EXPECT_EQ(done.savingBadgeText(), "-75%");
    EXPECT_TRUE(done.showsRemoveButton());
    EXPECT_EQ(ImageGridPreview({.size = 0, .isCompleted = true, .resultSize = 10}).savingBadgeText(), "-0%");
    EXPECT_EQ(ImageGridPreview::savingPercent(2000000, 1500000), 25);
    EXPECT_FALSE(ImageGridPreview({.isProcessing = true, .onRemove = [] {}}).showsRemoveButton());
}

TEST(CheckerboardPainterTest, PaintsSixPixelSquaresWhiteOnOdd)
{
    QImage canvas(13, 7, QImage::Format_RGB32);
    canvas.fill(Qt::red);
    QPainter painter(&canvas);
    CheckerboardPainter::paint(painter, QRectF(0, 0, 13, 7));
    painter.end();
    EXPECT_EQ(canvas.pixelColor(0, 0), QColor(0xFFBDBDBD));  // 0 + 0 even
    EXPECT_EQ(canvas.pixelColor(6, 0), QColor(Qt::white));
    EXPECT_EQ(canvas.pixelColor(12, 6), QColor(Qt::white));  // column 2, row 1: odd, drawn whole
    EXPECT_EQ(canvas.pixelColor(0, 6), QColor(Qt::white));
}

}  // namespace
}  // namespace tolvane
