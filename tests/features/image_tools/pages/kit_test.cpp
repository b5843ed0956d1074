/*
 * Exercises the shared input, setting and display widgets of the image tools one at a time, mostly
 * through direct calls and synthetic events, and reads back their public state. Callbacks append
 * to local lists, so a test sees both what was reported and how often. Animations are moved with
 * setCurrentTime instead of being waited for, which keeps the results independent of the clock.
 * Tests that check geometry or visibility give the widget a size or show it first, and some pump
 * the event loop before reading. The tests share no fixture: each builds its own widgets and
 * notifier.
 */
#include "features/image_tools/presentation/widgets/checkerboard_painter.h"
#include "features/image_tools/presentation/widgets/color_palette.h"
#include "features/image_tools/presentation/widgets/color_picker_tile.h"
#include "features/image_tools/presentation/widgets/controlled_setting_text_field.h"
#include "features/image_tools/presentation/widgets/image_grid_tile.h"
#include "features/image_tools/presentation/widgets/image_input_options.h"
#include "features/image_tools/presentation/widgets/select_setting_tile.h"
#include "features/image_tools/presentation/widgets/slider_setting_tile.h"
#include "features/image_tools/presentation/widgets/tile_grid.h"
#include "core/widgets/input/switch_setting_tile.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/theme/app_theme.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/themed_placement/themed_placement.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>
#include <QVBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// A drop takes every extension of the formats the zone names (JPG: .jpg and .jpeg, as the pickers
// offer them); the rest is named once, a file name without an extension as such.
TEST(ImageFileInputTest, DropsTakeEveryExtensionOfTheNamedFormatsWithOneWarning)
{
    // The notifier and the list are declared before the zone because its callbacks reach them by
    // reference; locals go in reverse order, so the zone is destroyed first.
    AppFeedbackNotifier feedback;
    QList<QStringList> handed;
    ToolFileInput::Options params;
    params.title = QStringLiteral("t");
    params.acceptedTypes = {"JPG", "PNG"};
    params.onFilesDropped = [&](const QStringList& paths) { handed.append(paths); };
    ToolFileInput zone(kit::imageInputOptions(params, feedback));

    // Matching ignores case, so .PNG passes and .tiff and .TIFF count as one rejected format. The
    // message keeps first-seen order, and the two accepted files arrive in a single call, not one
    // call each.
    zone.handleDroppedEntries({{"/a.PNG"}, {"/b.tiff"}, {"/c.TIFF"}, {"/d.heic"}, {"/e.jpeg"}});
    ASSERT_TRUE(feedback.state().has_value());
    EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::warning);
    EXPECT_EQ(feedback.state()->message, "Unsupported format: tiff, heic");
    ASSERT_EQ(handed.size(), 1);
    EXPECT_EQ(handed[0], QStringList({"/a.PNG", "/e.jpeg"}));

    // Only rejected entries: the warning, nothing handed over.
    const int before = feedback.state()->id;
    // The first drop has already left a warning in the notifier, so a changed id is what proves a
    // second one was raised. The dot in /v1.2/readme belongs to the folder: the extension has to
    // come from the file name alone, and this entry shares one label with /home/me/notes.
    zone.handleDroppedEntries({{"/home/me/notes"}, {"/x.txt"}, {"/v1.2/readme"}});
    EXPECT_NE(feedback.state()->id, before);
    EXPECT_EQ(feedback.state()->message, QStringLiteral("Unsupported format: 无扩展名, txt"));
    EXPECT_EQ(handed.size(), 1);
    EXPECT_FALSE(zone.isDragging());

    // With the last argument false only the first entry that passes is kept. /dir, flagged true,
    // passes without an extension; the two images after it are left out but are not listed as
    // rejected, since their formats are fine.
    const DropFilterResult single = filterDroppedEntries({{"/dir", true}, {"/a.jpg"}, {"/b.png"}}, {"JPG", "PNG"}, false);
    EXPECT_EQ(single.accepted, QStringList({"/dir"}));
    EXPECT_TRUE(single.rejectedExtensions.isEmpty());
}

// Below the compact width the zone draws smaller: a smaller bubble, a narrower frame and the
// compact title; it follows its own width both ways.
TEST(ImageFileInputTest, CompactSizesBelowSixHundred)
{
    struct Case {
        int width;
        int bubble;  // the icon and its inset on each side
        int frameInset;
        bool compactTitle;
    };
    // 599 and 600 stand on either side of the switch, and the bubble goes from 40 + 2 × 16 = 72 to
    // 48 + 2 × 24 = 96 there. The last case, 500 after 1400, checks that a zone already wide turns
    // compact again.
    const Case cases[] = {
        {320, 40 + 2 * 16, 20, true},
        {599, 40 + 2 * 16, 20, true},
        {600, 48 + 2 * 24, 24, false},
        {1400, 48 + 2 * 24, 24, false},
        {500, 40 + 2 * 16, 20, true},
    };
    AppFeedbackNotifier feedback;
    ToolFileInput zone(kit::imageInputOptions({.title = "t"}, feedback));
    // The title checks below use isVisible, which is false for any child of a window that is not
    // shown, so the zone has to be shown before the loop.
    zone.show();
    auto* compactTitle = zone.findChild<QLabel*>(QStringLiteral("image_drop_zone_title_compact"));
    auto* wideTitle = zone.findChild<QLabel*>(QStringLiteral("image_drop_zone_title"));
    auto* scroll = zone.findChild<QScrollArea*>();
    ASSERT_TRUE(compactTitle && wideTitle && scroll);
    for (const Case& c : cases) {
        zone.resize(c.width, 500);
        QApplication::processEvents();
        EXPECT_EQ(zone.iconBubble()->size(), QSize(c.bubble, c.bubble)) << c.width;
        EXPECT_EQ(scroll->geometry().topLeft(), QPoint(c.frameInset, c.frameInset)) << c.width;
        EXPECT_EQ(compactTitle->isVisible(), c.compactTitle) << c.width;
        EXPECT_EQ(wideTitle->isVisible(), !c.compactTitle) << c.width;
    }
}

// The formats line sits in a strip centred under the buttons: where the zone is wide enough it
// keeps to one line, and where it wraps the strip grows with it instead of cutting the text.
TEST(ImageFileInputTest, TheFormatsLineKeepsToOneLineWhereItFitsAndIsNeverCut)
{
    AppFeedbackNotifier feedback;
    ToolFileInput zone(kit::imageInputOptions({.title = "t", .acceptedTypes = {"JPG", "PNG", "WebP", "GIF", "BMP"}}, feedback));
    auto* formats = zone.findChild<QLabel*>(QStringLiteral("image_drop_zone_formats"));
    ASSERT_NE(formats, nullptr);
    // With the largest width a widget may have, nothing wraps, so this is the height of a single
    // line in whatever font is in use. Comparing with it avoids a fixed pixel height.
    const int oneLine = formats->heightForWidth(QWIDGETSIZE_MAX);
    struct Case {
        int zoneWidth;
        bool wraps;
    };
    for (const Case c : {Case{650, false}, Case{240, true}}) {
        zone.resize(c.zoneWidth, 600);
        zone.show();
        QApplication::processEvents();
        // The label must be at least as tall as its text needs at the width it really got; a
        // smaller height would cut the last line. The next check then tells one line from several.
        EXPECT_GE(formats->height(), formats->heightForWidth(formats->width())) << c.zoneWidth;
        EXPECT_EQ(formats->height() > oneLine, c.wraps) << c.zoneWidth << ": " << formats->height();
    }
}

// The labels are read straight after each resize, with no event loop in between, so a zone on show
// has to refit them during the resize itself.
TEST(ImageFileInputTest, ButtonLabelsEndWithAnEllipsisOnlyWhenTooLong)
{
    AppFeedbackNotifier feedback;
    ToolFileInput zone(kit::imageInputOptions({.title = "t", .onPickFiles = [] {}, .onPickFolder = [] {}}, feedback));
    zone.resize(900, 500);
    zone.show();
    EXPECT_EQ(zone.pickFilesButton()->text(), QStringLiteral("Select image"));
    EXPECT_EQ(zone.pickFolderButton()->text(), QStringLiteral("Select folder"));
    zone.resize(150, 500);
    // A shortened label must leave a tooltip on its button, so that the user still has something
    // to read when the text is cut.
    for (QPushButton* button : {zone.pickFilesButton(), zone.pickFolderButton()}) {
        EXPECT_TRUE(button->text().endsWith(QChar(0x2026))) << button->text().toStdString();
        EXPECT_FALSE(button->toolTip().isEmpty());
    }
    // Widening again must bring the whole label back, so the button has to fit its text from the
    // full label each time. Shortening the text already shown would lose the end for good.
    zone.resize(900, 500);
    EXPECT_EQ(zone.pickFilesButton()->text(), QStringLiteral("Select image"));
}

TEST(ImageFileInputTest, DraggingScalesTheZoneAndHighlightsIt)
{
    AppFeedbackNotifier feedback;
    ToolFileInput zone(kit::imageInputOptions({.title = "t", .acceptedTypes = {"PNG"}}, feedback));
    zone.resize(800, 600);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile("/a.png")});
    // The event only points at the mime data and does not own it, so data has to outlive the
    // event. Sending it directly to the zone needs no real drag and no shown window.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&zone, &enter);
    ASSERT_TRUE(zone.isDragging());
    EXPECT_EQ(zone.scaleAnimation().state(), QAbstractAnimation::Running);
    EXPECT_EQ(zone.scaleAnimation().duration(), 200);
    // Moving both animations to their 200 ms end gives the final values at once: scale 1.05 and
    // highlight 1.0.
    zone.scaleAnimation().setCurrentTime(200);
    zone.highlightAnimation().setCurrentTime(200);
    EXPECT_DOUBLE_EQ(zone.scale(), 1.05);
    EXPECT_DOUBLE_EQ(zone.highlight(), 1.0);

    // A drop leaves the drag state at once and runs both back.
    zone.handleDroppedEntries({});
    EXPECT_FALSE(zone.isDragging());
    // Halfway only the open range is checked, which leaves the easing curve free. At 200 the scale
    // must be 1.0, so the return is a run forward to the resting values; the first run merely
    // reversed would stand at 1.05 there.
    zone.scaleAnimation().setCurrentTime(100);
    EXPECT_GT(zone.scale(), 1.0);
    EXPECT_LT(zone.scale(), 1.05);
    zone.scaleAnimation().setCurrentTime(200);
    zone.highlightAnimation().setCurrentTime(200);
    EXPECT_DOUBLE_EQ(zone.scale(), 1.0);
    EXPECT_DOUBLE_EQ(zone.highlight(), 0.0);
}

TEST(SliderSettingTileTest, BadgeAndPresetsFollowTheValue)
{
    // The badge cuts the fraction off and does not round: 12.9 gives 12 and 99.99 gives 99.
    // Without a unit the number stands alone, and a formatter that returns no text falls back to
    // the default one.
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
    // This double is the nearest neighbour of 0.3, as sums of 0.1 produce, and it does not check
    // the 30% chip: presets are compared exactly. The chip is therefore still free to be clicked,
    // and the click reports the preset's own 0.3.
    tile.setValue(0.30000000000000004);
    EXPECT_FALSE(tile.presetChips()[2]->isChecked());
    tile.presetChips()[2]->click();
    EXPECT_EQ(reported, QList<double>({0.3}));
    tile.presetChips()[2]->click();  // deselecting does nothing
    EXPECT_EQ(reported.size(), 1);
    // A checkable button unchecks itself on a second click, so the tile has to keep the chip
    // checked as well as stay silent.
    EXPECT_TRUE(tile.presetChips()[2]->isChecked());
}

// The tile is built before it is placed: its badge must still read in the theme it is shown in,
// and follow a switch (a badge coloured once for the light theme went blank on the dark fill).
TEST(SliderSettingTileTest, TheBadgeTextReadsOnItsFillInEitherTheme)
{
    const ThemeData light = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    const ThemeData dark = AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    auto* tile = new SliderSettingTile({.label = "size", .value = 88, .min = 0, .max = 100, .unit = QStringLiteral("%")});
    test::ThemedPlacement placed(tile, dark);
    placed.view()->window()->resize(420, 120);
    QApplication::processEvents();
    auto* badge = tile->findChild<QLabel*>(QStringLiteral("slider_value_badge"));
    ASSERT_NE(badge, nullptr);
    // The frame is a picture of the whole window, so the badge's corner is mapped to window
    // coordinates before its pixels are read. Taking a theme as argument lets the same count serve
    // both halves of the test.
    const auto textPixelsIn = [&](const ThemeData& theme) {
        // Pixels of the badge close to the theme's text colour for its fill.
        const QImage frame = placed.frame();
        const QColor wanted = theme.colorScheme.onPrimaryContainer;
        const QRect area(badge->mapTo(badge->window(), QPoint(0, 0)), badge->size());
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = frame.pixelColor(x, y);
                // The three channel differences are added and must stay below 60, so glyph edges
                // slightly blended with the fill still count: a pixel off by 10, 20 and 25 sums to
                // 55 and is taken.
                if (std::abs(c.red() - wanted.red()) + std::abs(c.green() - wanted.green())
                        + std::abs(c.blue() - wanted.blue()) < 60)
                    ++count;
            }
        return count;
    };
    EXPECT_GT(textPixelsIn(dark), 10);
    // The same tile is switched, not built again, so a colour fixed at construction or at the
    // first placement would fail the second count.
    placed.setTheme(light);
    EXPECT_GT(textPixelsIn(light), 10);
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
    // The caret is put in the middle on purpose: QLineEdit::setText moves it to the end, so an
    // echo that wrote the text again would show up as position 3 instead of 1.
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
    // A value that matches no option is accepted and leaves every chip unchecked, rather than
    // keeping the earlier choice.
    select.setValue(QStringLiteral("none"));
    EXPECT_FALSE(select.chips()[0]->isChecked());
    EXPECT_FALSE(select.chips()[1]->isChecked());

    QList<bool> switched;
    SwitchSettingTile row("shadow", "sub", true, [&](bool on) { switched.append(on); });
    // The row gets a size so that the click point lies inside it. It was built switched on, hence
    // the reported false.
    row.resize(300, 40);
    QTest::mouseClick(&row, Qt::LeftButton, {}, QPoint(10, 20));  // the row reports the negation
    EXPECT_EQ(switched, QList<bool>({false}));
}

// The tile holds its one choice itself: a page that never sets the value back (the QR pages)
// still shows only the chip picked last.
TEST(SelectAndSwitchTilesTest, OnlyTheChipPickedLastShowsChosen)
{
    SelectSettingTile select({.label = "format", .value = QStringLiteral("png"),
                              .options = {{"PNG", QStringLiteral("png"), {}}, {"JPG", QStringLiteral("jpg"), {}},
                                          {"SVG", QStringLiteral("svg"), {}}},
                              .onChanged = [](const QVariant&) {}});
    // Collects every checked index instead of stopping at the first, so two chips checked together
    // fail the comparison.
    const auto chosen = [&] {
        QList<int> checked;
        for (int i = 0; i < select.chips().size(); ++i) {
            if (select.chips()[i]->isChecked()) {
                checked.append(i);
            }
        }
        return checked;
    };
    EXPECT_EQ(chosen(), QList<int>({0}));
    // The repeated 2 clicks a chip that is already chosen, which must stay checked; the final 0
    // goes back to the first option.
    for (const int pick : {1, 2, 2, 0}) {
        select.chips()[pick]->click();
        EXPECT_EQ(chosen(), QList<int>({pick})) << pick;
    }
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
    EXPECT_DOUBLE_EQ(tile.presetSwatches()[1]->selectionProgress(), 1.0);  // built marked, not faded in
    tile.setColor(QColor(1, 2, 3));
    // The selected flag drops at once, while the mark is still fading; selectionProgress is what
    // follows the animation.
    for (ColorSwatch* swatch : tile.presetSwatches()) {
        EXPECT_FALSE(swatch->isSelected());
    }

    // A change of selection fades over 150 ms, the old mark out and the new one in.
    ColorSwatch* previous = tile.presetSwatches()[1];
    previous->selectionAnimation().setCurrentTime(150);
    EXPECT_DOUBLE_EQ(previous->selectionProgress(), 0.0);
    ColorSwatch* next = tile.presetSwatches()[0];
    tile.setColor(next->color());
    EXPECT_TRUE(next->isSelected());
    EXPECT_EQ(next->selectionAnimation().duration(), 150);
    next->selectionAnimation().setCurrentTime(75);
    EXPECT_GT(next->selectionProgress(), 0.0);
    EXPECT_LT(next->selectionProgress(), 1.0);
    next->selectionAnimation().setCurrentTime(150);
    EXPECT_DOUBLE_EQ(next->selectionProgress(), 1.0);
}

TEST(ImageGridTileTest, SizesAndSavings)
{
    // The unit is picked from the byte count before rounding: 1048575 is below 1024 × 1024, so it
    // stays in KB, and its 1023.999 rounds up to 1024.0 KB. One byte more gives 1.0 MB.
    const std::pair<qint64, const char*> sizes[] = {{512, "512 B"}, {1023, "1023 B"}, {1024, "1.0 KB"}, {1536, "1.5 KB"},
                                                    {1048575, "1024.0 KB"}, {1048576, "1.0 MB"}};
    for (const auto& [bytes, text] : sizes) {
        EXPECT_EQ(ImageGridTile::formatSize(bytes), QString::fromLatin1(text)) << bytes;
    }
    // Saving is the share of the original size removed: (2000 - 500) / 2000 = 75%. The size line
    // divides by 1024, so 2000 bytes read 1.95, shown as 2.0 KB.
    const ImageGridTile done{.fileName = "a.jpg", .size = 2000, .format = "jpg", .isCompleted = true, .resultSize = 500, .removable = true};
    EXPECT_EQ(done.savingBadgeText(), "-75%");
    EXPECT_TRUE(done.showsRemoveMark());
    EXPECT_EQ(done.shownTexts(), (QStringList{"JPG", "a.jpg", "2.0 KB", "500 B", "-75%"}));
    // A size of 0 must not be divided by; the saving is then 0 even though the result is larger.
    EXPECT_EQ((ImageGridTile{.size = 0, .isCompleted = true, .resultSize = 10}).savingBadgeText(), "-0%");
    EXPECT_EQ(ImageGridTile::savingPercent(2000000, 1500000), 25);
    EXPECT_FALSE((ImageGridTile{.isProcessing = true, .removable = true}).showsRemoveMark());
}

// Tiles given again in another order and fewer: the same widgets laid out anew, none deleted, the
// one left out hidden.
TEST(TileGridTest, SetTilesLaysTheGivenTilesOutAndDeletesNone)
{
    // A QPointer turns null when its widget is deleted, so this list can tell a hidden tile from a
    // destroyed one, which the raw pointers in given cannot.
    QList<QPointer<QWidget>> tiles;
    QList<QWidget*> given;
    for (int i = 0; i < 3; ++i) {
        given.append(new QWidget);
        tiles.append(given.last());
    }
    TileGrid grid(given, 100, 10);
    grid.resize(330, 200);
    grid.show();
    grid.setTiles({tiles[2], tiles[0]});
    EXPECT_EQ(grid.tiles(), (QList<QWidget*>{tiles[2], tiles[0]}));
    EXPECT_EQ(tiles[2]->geometry().topLeft(), QPoint(0, 0));
    EXPECT_GT(tiles[0]->geometry().left(), 0);
    ASSERT_FALSE(tiles[1].isNull());
    EXPECT_TRUE(tiles[1]->isHidden());
    EXPECT_EQ(tiles[1]->parentWidget(), &grid) << "still the grid's until its owner deletes it";
    // Qt leaves a child added to a parent already on show hidden until it is shown explicitly, so
    // setTiles has to show a new tile as well as adopt it. Being the grid's child, it is deleted
    // with the grid.
    auto* added = new QWidget;
    grid.setTiles({tiles[2], tiles[0], added});
    EXPECT_EQ(added->parentWidget(), &grid);
    EXPECT_TRUE(added->isVisible());
}

TEST(CheckerboardPainterTest, PaintsSixPixelSquaresWhiteOnOdd)
{
    // 13 × 7 is two whole squares and one pixel across, one whole square and one pixel down, so
    // the cut squares at the right and bottom edges are covered too. The red fill is neither of
    // the pattern's colours, so a pixel left unpainted would be noticed.
    QImage canvas(13, 7, QImage::Format_RGB32);
    canvas.fill(Qt::red);
    QPainter painter(&canvas);
    CheckerboardPainter::paint(painter, QRectF(0, 0, 13, 7));
    painter.end();
    // A square's colour follows the parity of column plus row, each the coordinate divided by 6:
    // (6, 0) gives 1 + 0, odd and white, and (0, 6) gives 0 + 1, white as well.
    EXPECT_EQ(canvas.pixelColor(0, 0), QColor(0xFFBDBDBD));  // 0 + 0 even
    EXPECT_EQ(canvas.pixelColor(6, 0), QColor(Qt::white));
    EXPECT_EQ(canvas.pixelColor(12, 6), QColor(Qt::white));  // column 2, row 1: odd, drawn whole
    EXPECT_EQ(canvas.pixelColor(0, 6), QColor(Qt::white));
}

}  // namespace
}  // namespace tolvane
