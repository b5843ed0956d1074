/*
 * Runs the split, crop, rotate, speed, filter and colour pages from choosing a file to the request
 * that is sent, and checks what they draw on the way. A test that needs a certain length or frame
 * size queues the metadata answer first, then selects a file, sets values through the page or its
 * widgets and runs it. Requests are read from recording services. Pages replace some of their
 * blocks when a value changes, so old widgets must be deleted before a test searches for one by
 * type or name.
 */
#include "features/video/presentation/pages/video_color_adjust/video_color_adjust_page.h"
#include "features/video/presentation/pages/video_crop/crop_preview_frame.h"
#include "features/video/presentation/pages/video_crop/video_crop_page.h"
#include "features/video/presentation/pages/video_filter/filter_tile_grid.h"
#include "features/video/presentation/pages/video_filter/video_filter_page.h"
#include "features/video/presentation/pages/video_rotate/transform_preview.h"
#include "features/video/presentation/pages/video_rotate/video_rotate_page.h"
#include "features/video/presentation/pages/video_speed/video_speed_page.h"
#include "features/video/presentation/pages/video_split/split_marker_strip.h"
#include "features/video/presentation/pages/video_split/video_split_page.h"

#include "features/video/domain/video_format_utils.h"
#include "features/video/presentation/widgets/video_preview_boxes.h"
#include "core/widgets/tool_page/tool_page_frame.h"
#include "core/widgets/text/elided_label.h"
#include "video_page_fixture.h"

#include "core/widgets/feedback/button_busy_icon.h"
#include "core/theme/theme_style_sheet.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/tool_page/tool_run_button.h"
#include "core/widgets/theme/scheme_color_of.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSlider>
#include <QTest>

namespace tolvane {
namespace {

using namespace std::chrono;
using tolvane::testing::waitForTask;
namespace vd = brivanta::facade::video;

class VideoEditPagesTest : public test::VideoPageFixture {
protected:
    // The next GetVideoInfo answer: a length in milliseconds and a frame size.
    void describeNext(qint64 milliseconds, int width = 1920, int height = 1080)
    {
        // Queued for the next request, so this goes before selectFile. The length is split as the
        // message wants it: 125700 ms becomes 125 s and 700,000,000 ns.
        vd::GetVideoInfoResponse reply;
        reply.set_success(true);
        reply.mutable_info()->mutable_duration()->set_seconds(milliseconds / 1000);
        reply.mutable_info()->mutable_duration()->set_nanos(int(milliseconds % 1000) * 1000000);
        reply.mutable_info()->mutable_video()->set_width(width);
        reply.mutable_info()->mutable_video()->set_height(height);
        convert.videoInfo.getVideoInfo.pushSuccess(reply);
    }
    // Needs at least one finished run, as back() on an empty list is undefined. It returns a copy,
    // so a kept result does not change with later runs.
    vd::TranscodeRequest lastTranscode() const { return video.transcode.transcode.requests().back(); }
    QString named(const std::string& path) const { return QFileInfo(QString::fromStdString(path)).fileName(); }
};

TEST_F(VideoEditPagesTest, SplitSendsThePlanIntoAFreeFolderAndCountsThePieces)
{
    auto* page = place(new VideoSplitPage(context()));
    describeNext(150000);
    const QString clip = input();
    waitForTask(page->selectFile(clip));
    page->setMode(QStringLiteral("custom"));
    // Each new point stands 60 s after the last one: 60, then 120, then 180, which a length of 150
    // s refuses.
    page->addSplitPoint();
    page->addSplitPoint();
    page->addSplitPoint();  // 180 s is past the end: nothing
    EXPECT_EQ(page->splitPoints().size(), 2);
    EXPECT_EQ(page->estimatedSegments(), 3);
    // The markers stand along the strip by their share of the length: 60 s and 120 s of 150 s.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the strips of earlier states
    auto* strip = page->findChild<SplitMarkerStrip*>();
    ASSERT_NE(strip, nullptr);
    // 16 of the width is held back, leaving 300 to spread over the length: 300 * 60 / 150 = 120. A
    // time past the end stops at 300, and a strip narrower than 16 or a zero length gives 0.
    EXPECT_DOUBLE_EQ(SplitMarkerStrip::markerOffset(316, seconds(60), seconds(150)), 120);
    EXPECT_DOUBLE_EQ(SplitMarkerStrip::markerOffset(316, seconds(200), seconds(150)), 300);
    EXPECT_DOUBLE_EQ(SplitMarkerStrip::markerOffset(10, seconds(60), seconds(150)), 0);
    EXPECT_DOUBLE_EQ(SplitMarkerStrip::markerOffset(316, seconds(60), seconds(0)), 0);
    // Marker names count from 0, so this is the point at 120 s. Clicking a marker removes its
    // point.
    auto* second = strip->findChild<QAbstractButton*>(QStringLiteral("video_split_point_1"));
    ASSERT_NE(second, nullptr);
    second->click();
    EXPECT_EQ(page->splitPoints(), QList<VideoSplitPage::Micros>{seconds(60)});
    // Puts the point at 120 s back, 60 s after the one that is left, so the run below has three
    // pieces again.
    page->addSplitPoint();
    QDir().mkpath(dir.filePath(QStringLiteral("split_output")));  // taken by an earlier split
    runOnce(page);

    const auto sent = video.transcode.splitVideo.requests().at(0);
    // An existing folder is not written into; the name gets the first free number.
    EXPECT_EQ(sent.output_dir(), dir.filePath(QStringLiteral("split_output_1")).toStdString());
    EXPECT_EQ(sent.output_ext(), "mp4");
    ASSERT_EQ(sent.segments_size(), 3);
    const std::vector<std::pair<double, double>> expected{{0, 60}, {60, 60}, {120, 30}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(sent.segments(i).start_seconds(), expected[i].first);
        EXPECT_DOUBLE_EQ(sent.segments(i).duration_seconds(), expected[i].second);
    }
    EXPECT_EQ(message(), QStringLiteral("Generated 3 segments"));

    // By duration on 125.7 s: the last piece reaches the exact end.
    describeNext(125700);
    // This name has no extension, so the request falls back to mp4 instead of sending an empty
    // one.
    waitForTask(page->selectFile(input(QStringLiteral("long"))));
    page->setMode(QStringLiteral("duration"));
    EXPECT_EQ(page->estimatedSegments(), 3);
    runOnce(page);
    const auto longer = video.transcode.splitVideo.requests().at(1);
    EXPECT_EQ(longer.output_ext(), "mp4");
    ASSERT_EQ(longer.segments_size(), 3);
    EXPECT_DOUBLE_EQ(longer.segments(1).start_seconds(), 60);
    EXPECT_DOUBLE_EQ(longer.segments(2).start_seconds(), 120);
    EXPECT_NEAR(longer.segments(2).duration_seconds(), 5.7, 1e-9);
}

TEST_F(VideoEditPagesTest, CropSendsThePresetRectangleAndKeepsTypedValuesInsideTheFrame)
{
    auto* page = place(new VideoCropPage(context()));
    describeNext(10000, 1920, 1080);
    waitForTask(page->selectFile(input()));
    // The rectangle starts as the whole frame, so running without a choice would cut nothing off.
    EXPECT_EQ(page->rect(), (video_tools::CropRect{0, 0, 1920, 1080}));
    page->applyAspectRatio(QStringLiteral("9:16"));
    runOnce(page);
    const auto crop = lastTranscode().crop();
    EXPECT_EQ(std::tuple(crop.x(), crop.y(), crop.width(), crop.height()), std::tuple(656, 0, 608, 1080));
    EXPECT_EQ(named(lastTranscode().output_file()), QStringLiteral("clip_cropped.mp4"));
    // The drawn box follows the rectangle at the picture's scale (480 / 1920 on both axes).
    ASSERT_NE(page->preview(), nullptr);
    EXPECT_EQ(page->preview()->heightForWidth(480), 270);
    page->preview()->resize(480, 270);
    // At a quarter of the size, x 656 becomes 164 and the width 608 becomes 152.
    EXPECT_EQ(page->preview()->cropBox(), QRectF(164, 0, 152, 270));

    // Switching to custom keeps the 9:16 rectangle as the starting point, which is why the width
    // is still 608 below.
    page->applyAspectRatio(QStringLiteral("custom"));
    EXPECT_TRUE(page->setCustomValue(video_tools::CropField::x, 100));
    page->preview()->resize(480, 270);
    // 100 / 4 = 25: a typed value moves the drawn box as well.
    EXPECT_EQ(page->preview()->cropBox().left(), 25);
    // x is 100 now, and 100 + 1900 is past the right edge at 1920. The refused value changes
    // nothing.
    EXPECT_FALSE(page->setCustomValue(video_tools::CropField::width, 1900));
    EXPECT_EQ(page->rect().width, 608);

    // A video whose frame size is unknown is refused.
    vd::GetVideoInfoResponse sizeless;
    // This answer succeeds and has a length but no video part, so it is the size that fails, not
    // the request.
    sizeless.set_success(true);
    sizeless.mutable_info()->mutable_duration()->set_seconds(5);
    convert.videoInfo.getVideoInfo.pushSuccess(sizeless);
    const auto before = page->chosenFile();
    waitForTask(page->selectFile(input(QStringLiteral("other.mp4"))));
    EXPECT_EQ(message(), QStringLiteral("无法读取视频分辨率，请确认本地处理服务可用后重试"));
    // The refused file does not replace the one chosen before it.
    EXPECT_EQ(page->chosenFile(), before);
}

// A size typed in a custom field is what the caption and the output card tell, as it is what the
// request sends; a value the field refuses leaves them, and the field typed in is the same one,
// never rebuilt under the typing.
TEST_F(VideoEditPagesTest, CropTextsFollowEachTypedSize)
{
    auto* page = place(new VideoCropPage(context()));
    describeNext(10000, 1920, 1080);
    waitForTask(page->selectFile(input()));
    page->applyAspectRatio(QStringLiteral("custom"));
    // The blocks before the custom fields go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Looks the widget up by name on each call, so a field that had been rebuilt would come back
    // as a different pointer.
    const auto field = [&](const char* id) { return page->findChild<QLineEdit*>(QStringLiteral("video_crop_") + QString::fromLatin1(id)); };
    const auto caption = [&] { return page->findChild<ElidedLabel*>(QStringLiteral("video_crop_caption"))->text(); };
    const auto output = [&] { return page->findChild<QLabel*>(QStringLiteral("video_crop_output"))->text(); };
    const struct {
        const char* field;
        const char* typed;
        int width;
        int height;
    } steps[] = {
        {"width", "1000", 1000, 1080},
        {"height", "500", 1000, 500},
        {"width", "0", 1000, 500},     // refused: the texts stay
        {"height", "x", 1000, 500},    // no number: ignored
        {"width", "1920", 1920, 500},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.field) + " " + step.typed);
        // Turns null if the field is deleted, which a plain pointer would not show.
        const QPointer<QLineEdit> edit = field(step.field);
        ASSERT_TRUE(edit);
        edit->setFocus();
        // With the old text selected, the first key replaces it. The keys then arrive one by one,
        // so the page also sees 1, 19 and 192 on the way to 1920.
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(step.typed));
        QCoreApplication::processEvents();
        // Deletes any widget the page has replaced, so that a rebuilt field is really gone when
        // the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(edit);
        EXPECT_EQ(field(step.field), edit.data());
        EXPECT_EQ(std::pair(page->rect().width, page->rect().height), std::pair(step.width, step.height));
        const QString size = QStringLiteral("%1 × %2 像素").arg(step.width).arg(step.height);
        EXPECT_EQ(output(), size);
        EXPECT_EQ(caption(), QStringLiteral("原始: 1920.00×1080.00 → 裁剪后: %1.00×%2.00").arg(step.width).arg(step.height));
    }
    runOnce(page);
    // The request carries the last accepted size, not the refused 0 or the ignored letter.
    EXPECT_EQ(std::pair(lastTranscode().crop().width(), lastTranscode().crop().height()), std::pair(1920, 500));
}

TEST_F(VideoEditPagesTest, RotateNamesTheTransformAndHasNothingToDoWithoutOne)
{
    // The two flags are the flips the page starts with, horizontal first.
    auto* page = place(new VideoRotatePage(context(), false, false));
    waitForTask(page->selectFile(input()));
    EXPECT_FALSE(videoProcessButton(*page)->isEnabled());
    EXPECT_EQ(page->transformDescription(), QStringLiteral("无变换"));
    // Running without a transform is harmless: no request goes out, so the list stays empty.
    runOnce(page);
    EXPECT_TRUE(video.transcode.transcode.requests().empty());

    page->setRotation(270);
    page->setFlipHorizontal(true);
    page->setFlipVertical(true);
    EXPECT_TRUE(videoProcessButton(*page)->isEnabled());
    EXPECT_EQ(page->transformDescription(), QStringLiteral("旋转 270° + 水平翻转 + 垂直翻转"));
    runOnce(page);
    // The file name tells of one flip only, while the request carries the vertical one too.
    EXPECT_EQ(named(lastTranscode().output_file()), QStringLiteral("clip_rotate270_hflip.mp4"));
    EXPECT_EQ(lastTranscode().rotate_flip().angle(), 270);
    EXPECT_TRUE(lastTranscode().rotate_flip().flip_vertical());

    // The flip card opens with the horizontal mirror on.
    auto* flip = new VideoRotatePage(context(), true, false);
    EXPECT_TRUE(flip->flipHorizontal());
    // This page was never placed in a window, so the test deletes it itself.
    delete flip;
}

// The "after" frame is drawn as the transcode will turn the picture: mirrored first, then turned
// clockwise, so its "TOP" tag shows where the picture's top edge ends up.
TEST_F(VideoEditPagesTest, RotatePreviewTurnsTheAfterFrameAsTheVideoWillTurn)
{
    auto* page = place(new VideoRotatePage(context(), false, false));
    EXPECT_EQ(page->findChild<VideoTransformPreview*>(), nullptr);  // only once a video is chosen
    waitForTask(page->selectFile(input()));
    // The side of the drawn frame on which the picture's own top edge must appear.
    enum class Side { top, right, bottom, left };
    struct Case {
        int rotation;
        bool h, v;
        double aspect;
        Side tag;
    };
    // The order of the two steps shows in the last case: the vertical mirror sends the top to the
    // bottom, and a clockwise quarter turn then brings it to the left. Turning first would leave
    // it on the right. Quarter turns also invert the aspect, from 2/3 to 1.5.
    for (const Case& c : {Case{0, false, false, 2.0 / 3.0, Side::top}, Case{90, false, false, 1.5, Side::right},
                          Case{180, false, false, 2.0 / 3.0, Side::bottom}, Case{270, true, false, 1.5, Side::left},
                          Case{0, false, true, 2.0 / 3.0, Side::bottom}, Case{90, false, true, 1.5, Side::left}}) {
        page->setRotation(c.rotation);
        page->setFlipHorizontal(c.h);
        page->setFlipVertical(c.v);
        // The replaced blocks go at the next turn of the loop; drop them now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        auto* preview = page->findChild<VideoTransformPreview*>();
        ASSERT_NE(preview, nullptr);
        // The "before" frame stays as it is in every case; only the other one may turn.
        EXPECT_FALSE(preview->original()->params().transform);
        EXPECT_DOUBLE_EQ(preview->original()->params().aspect, 2.0 / 3.0);
        VideoFrameBox* after = preview->transformed();
        EXPECT_DOUBLE_EQ(after->params().aspect, c.aspect) << c.rotation;
        // The box is laid out around its own origin, so mapping (0, 0) gives its centre in the
        // widget. The tag is measured from there, and with y growing downwards a negative y means
        // the top.
        const QPointF centre = after->boxTransform().map(QPointF(0, 0));
        const QPointF tag = after->tagCentre() - centre;
        switch (c.tag) {
        case Side::top:
            EXPECT_LT(tag.y(), -10) << c.rotation;
            EXPECT_NEAR(tag.x(), 0, 0.01) << c.rotation;
            break;
        case Side::right:
            EXPECT_GT(tag.x(), 10) << c.rotation;
            EXPECT_NEAR(tag.y(), 0, 0.01) << c.rotation;
            break;
        case Side::bottom:
            EXPECT_GT(tag.y(), 10) << c.rotation << c.v;
            break;
        case Side::left:
            EXPECT_LT(tag.x(), -10) << c.rotation;
            EXPECT_NEAR(tag.y(), 0, 0.01) << c.rotation;
            break;
        }
        // The turned box stays inside the frame's own height.
        const QRectF drawn = after->boxTransform().mapRect(after->boxRect());
        // Half a pixel is allowed for rounding. A turned box that kept its old scale could stick
        // out at the top or bottom.
        EXPECT_GE(drawn.top(), -0.5) << c.rotation;
        EXPECT_LE(drawn.bottom(), after->height() + 0.5) << c.rotation;
    }
    auto* description = page->findChild<QLabel*>(QStringLiteral("video_rotate_description"));
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description->text(), QStringLiteral("旋转 90° + 垂直翻转"));
    // Six changes leave one preview: each rebuild removed the one before it.
    EXPECT_EQ(page->findChildren<VideoTransformPreview*>().size(), 1);

    // Side by side from 600, stacked below it.
    for (const auto& [width, side] : {std::pair{700, true}, std::pair{500, false}}) {
        VideoTransformPreview alone(fixedColor(Qt::blue), 90, false, false);
        alone.resize(width, 400);
        alone.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(alone.sideBySide(), side) << width;
    }
}

// The untouched frame takes the secondary text colour of the theme it is shown in, also when the
// theme changes while it is shown.
TEST_F(VideoEditPagesTest, RotatePreviewsOriginalFrameFollowsTheTheme)
{
    const ThemeData dark = AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    const ThemeData light = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    // If both themes had the same colour, the check below would pass even for a frame that ignores
    // the change.
    ASSERT_NE(semanticColorsOf(dark).textSecondary, semanticColorsOf(light).textSecondary);
    // Set before the page is placed, so that the page is first shown in the dark theme.
    theme = dark;
    auto* page = place(new VideoRotatePage(context(), false, false));
    waitForTask(page->selectFile(input()));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    auto* preview = page->findChild<VideoTransformPreview*>();
    ASSERT_NE(preview, nullptr);
    VideoFrameBox* original = preview->original();
    // Inside the box, clear of its rounded corners, the centred sign and the "TOP" tag.
    const QRectF box = original->boxTransform().mapRect(original->boxRect());
    ASSERT_GT(box.width(), 40);
    // 12 in from the left and bottom edges. The width check above keeps this point away from the
    // middle.
    const QPoint inside = QPointF(box.left() + 12, box.bottom() - 12).toPoint();
    // Dark is the theme the page opened in, and light is then a change while it is shown.
    for (const auto& [name, shown] : {std::pair{"dark", &dark}, std::pair{"light", &light}}) {
        placed->setTheme(*shown);
        EXPECT_EQ(placed->colourAt(original, inside), semanticColorsOf(*shown).textSecondary) << name;
    }
}

TEST_F(VideoEditPagesTest, SpeedNamesTheFactorAndShowsTheNewLength)
{
    // New lengths are whole milliseconds: 10000 / 3 = 3333.3 gives 3333, and 10000 / 0.75 =
    // 13333.3 gives 13333.
    EXPECT_EQ(VideoSpeedPage::newDurationOf(milliseconds(10000), 3), VideoSpeedPage::Micros(milliseconds(3333)));
    EXPECT_EQ(VideoSpeedPage::newDurationOf(milliseconds(10000), 0.75), VideoSpeedPage::Micros(milliseconds(13333)));
    auto* page = place(new VideoSpeedPage(context()));
    // 3630 s at double speed is 1815 s, which reads 30m 15s.
    describeNext(3630000);
    waitForTask(page->selectFile(input()));
    page->setSpeed(2.0);
    EXPECT_EQ(page->speedLabelText(), QStringLiteral("快进 2.0x"));
    EXPECT_EQ(video_tools::formatDurationCompact(page->newDuration()), QStringLiteral("30m 15s"));
    // The accent follows the speed: success at exactly 1, info below, warning above.
    const StatusVisualTheme& status = statusVisualOf(themeOf(page));
    // 0.95 and 1.05 lie close to 1 on either side, so a loose comparison that took them for normal
    // speed would fail.
    for (const auto& [speed, colour, label] : {std::tuple(1.0, status.success, QStringLiteral("正常速度")),
                                               std::tuple(0.95, status.info, QStringLiteral("慢速 0.95x")),
                                               std::tuple(1.05, status.warning, QStringLiteral("快进 1.05x"))}) {
        page->setSpeed(speed);
        EXPECT_EQ(page->accent(), colour) << speed;
        EXPECT_EQ(page->frame()->accent(), colour) << speed;  // the header's badge and description
        EXPECT_EQ(page->speedLabelText(), label);
        // The colour is searched for in the style sheet text, so it has to be written there in the
        // form cssColor gives.
        EXPECT_TRUE(page->findChild<QLabel*>(QStringLiteral("video_speed_value"))->styleSheet().contains(cssColor(colour))) << speed;
    }
    page->setSpeed(1.5);
    runOnce(page);
    EXPECT_EQ(named(lastTranscode().output_file()), QStringLiteral("clip_speed1.5x.mp4"));
    EXPECT_EQ(lastTranscode().speed(), 1.5);
    // Nothing on the page was set for this: the pitch is kept by default.
    EXPECT_TRUE(lastTranscode().preserve_pitch());
}

TEST_F(VideoEditPagesTest, FilterAndColourWriteIntoTheChosenFolderWithoutAskingForMetadata)
{
    auto* filter = place(new VideoFilterPage(context()));
    const QString clip = input(QStringLiteral("clip.mov"));
    waitForTask(filter->selectFile(clip));
    // No metadata answer is queued in this test, since these pages need neither length nor frame
    // size to build their request.
    EXPECT_TRUE(convert.videoInfo.getVideoInfo.requests().empty());
    runOnce(filter);
    // Grayscale is the filter in force before any tile is chosen.
    EXPECT_EQ(lastTranscode().video_filter().filter_type(), vd::VideoFilterParams_FilterType_FILTER_GRAYSCALE);
    EXPECT_EQ(lastTranscode().output_file(), dir.filePath(QStringLiteral("clip_filtered.mov")).toStdString());
    const QString out = dir.filePath(QStringLiteral("out"));
    QDir().mkpath(out);
    // The answer for the folder dialog, which pickOutputDir takes in place of a real one. Later
    // runs write there instead of beside the input.
    picker->folders = {out};
    waitForTask(filter->pickOutputDir());
    filter->selectFilter(vd::VideoFilterParams_FilterType_FILTER_VIGNETTE);
    runOnce(filter);
    EXPECT_EQ(lastTranscode().output_file(), QDir(out).filePath(QStringLiteral("clip_filtered.mov")).toStdString());
    EXPECT_EQ(lastTranscode().video_filter().filter_type(), vd::VideoFilterParams_FilterType_FILTER_VIGNETTE);

    // One column below 600 available, two from 600, never more.
    auto* grid = filter->findChild<FilterTileGrid*>();
    ASSERT_NE(grid, nullptr);
    auto* layout = qobject_cast<QGridLayout*>(grid->layout());
    // Four tiles make four rows in one column and two rows in two. 599 and 600 stand on either
    // side of the change, and 1400 shows that a wide page adds no third column.
    for (const auto& [width, columns, rows] : {std::tuple(599, 1, 4), std::tuple(600, 2, 2), std::tuple(1400, 2, 2)}) {
        grid->resize(width, 500);
        EXPECT_EQ(grid->columnCount(), columns) << width;
        // The last used row is worked out from the items, because QGridLayout does not lower
        // rowCount() when rows fall empty.
        int lastRow = 0;
        for (int i = 0; i < layout->count(); ++i) {
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            layout->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            lastRow = std::max(lastRow, row);
        }
        EXPECT_EQ(lastRow + 1, rows) << width;
    }

    auto* colour = place(new VideoColorAdjustPage(context()));
    waitForTask(colour->selectFile(clip));
    // The order is brightness, contrast, saturation. A saturation of 0 is a real value and has to
    // reach the request.
    colour->setValues(0.3, 1.5, 0);
    runOnce(colour);
    const auto adjust = lastTranscode().color_adjust();
    EXPECT_EQ(std::tuple(adjust.brightness(), adjust.contrast(), adjust.saturation()), std::tuple(0.3, 1.5, 0.0));
    EXPECT_EQ(named(lastTranscode().output_file()), QStringLiteral("clip_adjusted.mov"));
    EXPECT_EQ(feedback.state()->title, QStringLiteral("颜色调整完成"));
}

// The sliders show the page's values: a preset pressed after a drag moves the dragged slider to
// the preset's value, the same value the slider stood at before the drag included.
TEST_F(VideoEditPagesTest, ColourSlidersFollowAPresetPressedAfterADrag)
{
    auto* colour = place(new VideoColorAdjustPage(context()));
    waitForTask(colour->selectFile(input(QStringLiteral("clip.mov"))));
    auto* brightness = colour->findChild<QSlider*>(QStringLiteral("video_color_brightness"));
    ASSERT_NE(brightness, nullptr);
    EXPECT_EQ(brightness->value(), 0);
    // The slider counts in thousandths, so 500 stands for 0.5.
    brightness->setValue(500);  // where a drag leaves it
    EXPECT_DOUBLE_EQ(colour->brightness(), 0.5);
    // The first preset is the 0 the page had before the drag, so it must still bring the slider
    // back from 500. The repeated 0.3 checks that setting the same value again moves nothing.
    for (const auto& [value, steps] : {std::pair(0.0, 0), std::pair(0.3, 300), std::pair(0.3, 300)}) {
        colour->setValues(value, 1, 1);
        EXPECT_EQ(brightness->value(), steps) << value;
        EXPECT_DOUBLE_EQ(colour->brightness(), value);
    }
}

}  // namespace
}  // namespace tolvane
