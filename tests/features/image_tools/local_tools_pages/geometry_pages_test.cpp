/*
 * Drives the crop, rotate and resize editors without a user and checks their state, the feedback
 * they leave and the files they write. A test puts a picture into a temporary folder, waits until
 * the page has decoded it, changes settings, then starts a run and waits for its end before
 * looking at results. That order matters: choosing a picture resets the rotation and sets the
 * resize target, so settings made earlier would be lost. The return value of startRun tells only
 * whether a run began; what came of it is read from the feedback and the folder. File and folder
 * dialogs are answered by a scripted picker, which also records what it was asked.
 */
#include "features/image_tools/presentation/navigation/image_tools_page.h"
#include "features/image_tools/presentation/pages/local_tools/common/info_card.h"
#include "features/image_tools/presentation/pages/local_tools/crop/crop_area.h"
#include "features/image_tools/presentation/pages/local_tools/crop/image_crop_page.h"
#include "features/image_tools/presentation/pages/local_tools/resize/image_resize_page.h"
#include "features/image_tools/presentation/pages/local_tools/rotate/image_rotate_page.h"
#include "features/image_tools/presentation/widgets/single_image_parts.h"

#include "../pages/image_files.h"
#include "chosen_image.h"
#include "testing/platform_fakes/scripted_picker.h"
#include "testing/coro/run_to_end.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/widgets/tool_page/tool_file_input.h"
#include "core/widgets/tool_page/tool_page_frame.h"
#include "core/widgets/tool_page/tool_run_bar.h"

#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace tolvane {
namespace {

using test::chooseImage;
using test::pumpUntil;
using test::writeImage;
using tolvane::testing::runToEnd;
using tolvane::testing::waitForTask;

// googletest builds a new fixture for each test, so folder, feedback and picker never carry over
// from one test to the next. The pages are locals of the test bodies and are therefore gone before
// the members they were given.
class GeometryPagesTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    // Lists plain files of the top folder only, sorted by name. Subfolders and what lies in them
    // do not show, which lets a test write to "out" and still expect nothing but the photo here.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }
    static QPushButton* primary(ToolPageFrame* layout)
    {
        // Without a bottom bar, or with one of another type, the cast gives null and so does the
        // method. A frame has no bar while no picture is chosen, so ask only after chooseImage.
        auto* bar = qobject_cast<ToolRunBar*>(layout->bottomBar());
        return bar ? bar->startButton() : nullptr;
    }

    // Declared first, so destroyed last: the folder and its contents outlive the feedback and the
    // picker.
    QTemporaryDir dir;
    AppFeedbackNotifier feedback;
    // Shared with the pages, while the test keeps its own hold to script answers beforehand and to
    // count the questions afterwards.
    std::shared_ptr<test::ScriptedPicker> picker = std::make_shared<test::ScriptedPicker>();
};

TEST_F(GeometryPagesTest, CatalogueOpensTheThreeTools)
{
    ImageToolsPage tools(feedback, picker, {});
    ASSERT_TRUE(tools.navigateToTool("resize"));
    // The cast is null for a page of any other class, so this checks which tool was opened and not
    // just that something was.
    EXPECT_NE(qobject_cast<ImageResizePage*>(tools.topPage()), nullptr);
    ASSERT_TRUE(tools.navigateToTool("crop"));
    EXPECT_NE(qobject_cast<ImageCropPage*>(tools.topPage()), nullptr);
    ASSERT_TRUE(tools.navigateToTool("rotate"));
    EXPECT_NE(qobject_cast<ImageRotatePage*>(tools.topPage()), nullptr);
}

TEST_F(GeometryPagesTest, RotateStepsDescribeAndSave)
{
    // The upper-case ending is deliberate input: the saved name below must keep it as "PNG".
    const QString photo = writeImage(path("photo.PNG"), 40, 30);
    ImageRotatePage page(feedback, picker, {});
    EXPECT_NE(page.findChild<ToolFileInput*>(), nullptr);
    chooseImage(page, photo);
    ASSERT_TRUE(page.source().decoded());
    EXPECT_FALSE(primary(page.frame())->isEnabled());  // nothing to do yet
    page.rotate(-90);
    // The angle wraps into one turn: 0 - 90 is kept as 270, and 270 + 90 comes back to 0. The four
    // further quarter turns make 360 and must end at 0 as well.
    EXPECT_EQ(page.state().rotation, 270);
    page.rotate(90);
    for (int i = 0; i < 4; ++i) {
        page.rotate(90);
    }
    EXPECT_EQ(page.state().rotation, 0);
    page.rotate(90);
    page.toggleFlip(true);
    EXPECT_EQ(ImageRotatePage::transformDescription(page.state()), QStringLiteral("旋转90° + 水平翻转"));
    // A quarter turn swaps the sides, so the 40 × 30 picture becomes 30 wide and 40 high. The flip
    // does not change the size.
    EXPECT_EQ(page.state().outputWidth(), 30);
    EXPECT_TRUE(primary(page.frame())->isEnabled());
    ASSERT_TRUE(page.startRun());
    ASSERT_TRUE(runToEnd(page.run()));
    EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::success);
    EXPECT_EQ(feedback.state()->message, QStringLiteral("已保存到 photo_rotated.PNG"));
    EXPECT_EQ(QImage(path("photo_rotated.PNG")).size(), QSize(30, 40));

    // A second image resets the transform but keeps quality and output choice.
    const QString other = writeImage(path("other.jpg"), 10, 10);
    page.toggleFlip(false);
    chooseImage(page, other);
    EXPECT_EQ(page.state().rotation, 0);
    EXPECT_FALSE(page.state().flipHorizontal || page.state().flipVertical);
}

// An editor refuses a file it cannot decode: the error is told, the drop zone comes back with no
// run bar, and nothing of the file stays to be started.
template <class Editor>
void expectRefused(const QString& file, const std::shared_ptr<test::ScriptedPicker>& picker)
{
    // A notifier of its own for each call. With the fixture's one, the error left by the first
    // editor would satisfy the checks for the next.
    AppFeedbackNotifier told;
    Editor page(told, picker, {});
    chooseImage(page, file);
    EXPECT_FALSE(page.chosenFile());
    ASSERT_TRUE(told.state());
    EXPECT_EQ(told.state()->severity, AppFeedbackSeverity::error);
    EXPECT_EQ(told.state()->message, QStringLiteral("无法解析图片"));
    EXPECT_NE(page.template findChild<ToolFileInput*>(), nullptr);
    EXPECT_EQ(page.frame()->bottomBar(), nullptr);
    EXPECT_FALSE(page.startRun());
}

// Resize too: it no longer takes such a file at a made-up size.
TEST_F(GeometryPagesTest, UndecodableImageReturnsToTheDropZoneWithAnError)
{
    // The name ends like a picture, so only the content can get it refused. Closing the file
    // flushes the text to disk before an editor reads it.
    QFile junk(path("broken.jpg"));
    junk.open(QIODevice::WriteOnly);
    junk.write("no image here");
    junk.close();
    expectRefused<ImageRotatePage>(path("broken.jpg"), picker);
    expectRefused<ImageCropPage>(path("broken.jpg"), picker);
    expectRefused<ImageResizePage>(path("broken.jpg"), picker);
}

// The file dialog of an editor hands on the first file chosen only; a cancelled one keeps it.
TEST_F(GeometryPagesTest, TheDialogHandsOnTheFirstFileChosenOnly)
{
    // One entry for each dialog, used in order: the first answers with two files, the second is
    // empty and stands for a cancelled dialog.
    picker->files = {{writeImage(path("a.png"), 20, 10), writeImage(path("b.png"), 10, 20)}, {}};
    ImageCropPage page(feedback, picker, {});
    waitForTask(page.pickFile());
    waitForTask(page.pickFile());  // cancelled
    EXPECT_EQ(page.chosenFile(), path("a.png"));
    // Two equal entries, one for each dialog opened: the cancelled one was offered the same
    // formats as the first.
    EXPECT_EQ(picker->askedExtensions, QList<QStringList>(2, kit::oneImageFormats().extensions()));
}

TEST_F(GeometryPagesTest, CustomFolderCancelledSavesNothing)
{
    const QString photo = writeImage(path("p.png"), 20, 20);
    ImageRotatePage page(feedback, picker, {});
    chooseImage(page, photo);
    page.rotate(90);
    // The page hands its state out as const. The cast sets the location directly, without going
    // through the panel's controls.
    auto& state = const_cast<ImageRotatePageState&>(page.state());
    state.outputLocation = QStringLiteral("custom");
    // The start itself is accepted; the folder question comes during the run. With no folder
    // scripted the run still ends, but writes nothing and tells neither success nor error.
    ASSERT_TRUE(page.startRun());
    ASSERT_TRUE(runToEnd(page.run()));
    EXPECT_EQ(picker->folderQuestions, 1);
    EXPECT_EQ(files(), QStringList({"p.png"}));
    EXPECT_FALSE(feedback.state().has_value());
}

// Starts `page` twice, each run to its end.
void startTwice(OneFileToolPage& page)
{
    // The first run must have ended before the second start. A failed assertion leaves only this
    // function, so the caller goes on and its own checks run too.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(page.startRun()) << "start " << i;
        ASSERT_TRUE(runToEnd(page.run())) << "start " << i;
    }
}

// On the "custom" location with no folder chosen ahead, the first start asks for the folder once
// and writes there, the page keeps the answer, and the second start asks nothing.
TEST_F(GeometryPagesTest, AStartWithoutAFolderAsksOnceAndKeepsTheAnswer)
{
    const QString photo = writeImage(path("p.png"), 40, 40);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("out")));
    const QString out = path("out");
    // The editors keep the folder under different names in their states, customFolder for rotate
    // and outputDirectory for the others, so each entry returns its own. The value is read while
    // the page still lives.
    const struct {
        const char* name;
        // A new editor on the photo set to "custom" without a folder, started twice; the folder it kept.
        std::function<QString()> startTwiceWithoutAFolder;
    } editors[] = {
        {"crop",
         [&] {
             ImageCropPage page(feedback, picker, {});
             chooseImage(page, photo);
             const_cast<ImageCropPageState&>(page.state()).outputLocation = QStringLiteral("custom");
             startTwice(page);
             return page.state().outputDirectory;
         }},
        {"rotate",
         [&] {
             ImageRotatePage page(feedback, picker, {});
             chooseImage(page, photo);
             page.rotate(90);
             const_cast<ImageRotatePageState&>(page.state()).outputLocation = QStringLiteral("custom");
             startTwice(page);
             return page.state().customFolder;
         }},
        {"resize",
         [&] {
             ImageResizePage page(feedback, picker, {});
             chooseImage(page, photo);
             const_cast<ImageResizePageState&>(page.state()).outputLocation = QStringLiteral("custom");
             startTwice(page);
             return page.state().outputDirectory;
         }},
    };
    for (const auto& editor : editors) {
        SCOPED_TRACE(editor.name);
        // Emptied for each editor, so that a file found in it afterwards was written by this
        // editor and not by the one before.
        QDir(out).removeRecursively();
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("out")));
        *picker = test::ScriptedPicker();
        // The second folder is a trap: if the second start asked again, the count would be 2.
        picker->folders = {out, QStringLiteral("/not/asked")};
        EXPECT_EQ(editor.startTwiceWithoutAFolder(), out);
        EXPECT_EQ(picker->folderQuestions, 1);
        EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::success) << feedback.state()->message.toStdString();
        EXPECT_FALSE(QDir(out).isEmpty());
        EXPECT_EQ(files(), QStringList({"p.png"}));
    }
}

TEST_F(GeometryPagesTest, CropRatioCardsDragAndSave)
{
    const QString photo = writeImage(path("square.JPG"), 1000, 1000);
    ImageCropPage page(feedback, picker, {});
    chooseImage(page, photo);
    ASSERT_TRUE(page.source().decoded());
    page.setAspectRatio("16:9");
    // The starting rectangle runs from 0.1 to 0.9 on both axes, 800 × 800 pixels here. At 16:9 the
    // width stays 800 and the height becomes 800 * 9 / 16 = 450, or 0.45 of the image. Centred on
    // 0.5 that gives 0.5 - 0.225 = 0.275 and 0.5 + 0.225 = 0.725.
    EXPECT_NEAR(page.state().cropRect.top, 0.275, 1e-9);
    EXPECT_NEAR(page.state().cropRect.bottom, 0.725, 1e-9);
    auto* card = page.findChild<InfoCard*>(QStringLiteral("image_crop_area_card"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->valueAt(0), QStringLiteral("800 × 450"));
    EXPECT_EQ(card->valueAt(1), QStringLiteral("(100, 275)"));
    page.setAspectRatio("free");
    EXPECT_NEAR(page.state().cropRect.top, 0.275, 1e-9);  // free keeps the rectangle
    page.setAspectRatio("4:3");
    page.resetCrop();
    EXPECT_EQ(page.state().aspectRatioId, "free");
    EXPECT_EQ(page.state().cropRect, CropRect{});

    // A drag on the bottom-right handle of the shown image.
    CropArea* area = page.cropArea();
    area->resize(500, 500);
    // Points are worked out from where the picture is drawn inside the widget, so the drag hits
    // the handle whatever margin surrounds it. The reset has put the bottom-right corner back at
    // (0.9, 0.9).
    const QRectF box = area->pictureBox();
    area->panStart(box.topLeft() + QPointF(0.9 * box.width(), 0.9 * box.height()));
    area->panUpdate(box.topLeft() + QPointF(0.5 * box.width(), 0.6 * box.height()));
    area->panEnd();
    EXPECT_NEAR(page.state().cropRect.right, 0.5, 1e-6);
    EXPECT_NEAR(page.state().cropRect.bottom, 0.6, 1e-6);
    card = page.findChild<InfoCard*>(QStringLiteral("image_crop_area_card"));  // the panel was rebuilt by the reset
    ASSERT_NE(card, nullptr);
    // The left and top edges stay at 0.1, so the sides are (0.5 - 0.1) * 1000 = 400 and (0.6 -
    // 0.1) * 1000 = 500.
    EXPECT_EQ(card->valueAt(0), QStringLiteral("400 × 500"));

    ASSERT_TRUE(page.startRun());
    ASSERT_TRUE(runToEnd(page.run()));
    EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::success);
    EXPECT_EQ(feedback.state()->title, QStringLiteral("裁剪完成: 400x500"));
    EXPECT_EQ(QImage(path("square_cropped.JPG")).size(), QSize(400, 500));
    // The same crop once more: its name is taken by the first run, so the second file gets "_1"
    // and the first is kept.
    ASSERT_TRUE(page.startRun());
    ASSERT_TRUE(runToEnd(page.run()));
    EXPECT_TRUE(files().contains("square_cropped_1.JPG"));
}

// The crop rectangle from the keyboard: a Tab stop named for the screen reader, the arrows move it
// a hundredth of the image (stopping at the edge), Shift with an arrow moves its right or bottom
// edge, a fixed ratio is kept while it grows and shrinks, and the page's size card follows.
TEST_F(GeometryPagesTest, CropRectangleMovesAndSizesFromTheKeyboard)
{
    const QString photo = writeImage(path("wide.JPG"), 1000, 500);
    ImageCropPage page(feedback, picker, {});
    chooseImage(page, photo);
    ASSERT_TRUE(page.source().decoded());
    CropArea* area = page.cropArea();
    ASSERT_NE(area, nullptr);
    // A bit test and not an equality, because Qt's StrongFocus and WheelFocus contain TabFocus
    // too.
    EXPECT_TRUE(area->focusPolicy() & Qt::TabFocus);
    EXPECT_EQ(area->accessibleName(), QStringLiteral("裁剪区域"));
    EXPECT_FALSE(area->accessibleDescription().isEmpty());

    // The steps build on one another, so their order counts. Twenty presses of Left start at 0.11:
    // eleven reach the edge, the rest do nothing, and the width stays 0.8. A hundred of Shift+Left
    // narrow 0.83 down to the least width, 0.05.
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int presses;
        CropRect expected;
    } cases[] = {
        {"right moves", Qt::Key_Right, Qt::NoModifier, 1, {0.11, 0.1, 0.91, 0.9}},
        {"up moves", Qt::Key_Up, Qt::NoModifier, 2, {0.11, 0.08, 0.91, 0.88}},
        {"left stops at the edge", Qt::Key_Left, Qt::NoModifier, 20, {0.0, 0.08, 0.8, 0.88}},
        {"shift right widens", Qt::Key_Right, Qt::ShiftModifier, 3, {0.0, 0.08, 0.83, 0.88}},
        {"shift up lowers the bottom", Qt::Key_Up, Qt::ShiftModifier, 1, {0.0, 0.08, 0.83, 0.87}},
        {"shift left keeps the smallest side", Qt::Key_Left, Qt::ShiftModifier, 100, {0.0, 0.08, 0.05, 0.87}},
    };
    for (const auto& step : cases) {
        for (int i = 0; i < step.presses; ++i) {
            QTest::keyClick(area, step.key, step.modifiers);
        }
        const CropRect& got = page.state().cropRect;
        EXPECT_NEAR(got.left, step.expected.left, 1e-9) << step.name;
        EXPECT_NEAR(got.top, step.expected.top, 1e-9) << step.name;
        EXPECT_NEAR(got.right, step.expected.right, 1e-9) << step.name;
        EXPECT_NEAR(got.bottom, step.expected.bottom, 1e-9) << step.name;
        // The widget and the page each give out a rectangle; after a key both must agree.
        EXPECT_EQ(area->rect(), got) << step.name;
    }

    // 16:9 on a 2:1 image: Shift+Right grows both sides, Shift+Up shrinks both, and the ratio holds.
    page.resetCrop();
    page.setAspectRatio("16:9");
    area = page.cropArea();
    // A copy, since the next key changes the state. The same holds for the two rectangles taken
    // below.
    const CropRect ratioStart = page.state().cropRect;
    QTest::keyClick(area, Qt::Key_Right, Qt::ShiftModifier);
    const CropRect grown = page.state().cropRect;
    EXPECT_GT(grown.width(), ratioStart.width());
    EXPECT_GT(grown.height(), ratioStart.height());
    // The rectangle is in fractions of the image, so the ratio holds only in pixels. On 1000 × 500
    // a height of 0.8 is 400 pixels and needs a width of about 0.711, not 0.8 * 16 / 9.
    EXPECT_NEAR(grown.width() * 1000 / (grown.height() * 500), 16.0 / 9.0, 1e-9);
    QTest::keyClick(area, Qt::Key_Up, Qt::ShiftModifier);
    QTest::keyClick(area, Qt::Key_Up, Qt::ShiftModifier);
    const CropRect shrunk = page.state().cropRect;
    EXPECT_LT(shrunk.height(), grown.height());
    EXPECT_NEAR(shrunk.width() * 1000 / (shrunk.height() * 500), 16.0 / 9.0, 1e-9);
    auto* card = page.findChild<InfoCard*>(QStringLiteral("image_crop_area_card"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->valueAt(0), QStringLiteral("%1 × %2").arg(qRound(shrunk.width() * 1000)).arg(qRound(shrunk.height() * 500)));

    // Keys it does not use go on to the page.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Qt offers a key that a widget leaves unaccepted to its parents in turn. Still unaccepted at
    // the end, it was used by neither the area nor a widget above it.
    QCoreApplication::sendEvent(area, &escape);
    EXPECT_FALSE(escape.isAccepted());
}

TEST_F(GeometryPagesTest, ResizeFieldsPresetsWindowAndApply)
{
    ImageResizePage page(feedback, picker, {});
    page.setUnit("%");
    page.setScalePercent(50);  // no image yet: 1 × 1
    EXPECT_EQ(page.state().targetWidth, 1);
    page.setUnit("px");
    const QString photo = writeImage(path("wide.jpg"), 1920, 1080);
    chooseImage(page, photo);
    EXPECT_EQ(page.state().targetWidth, 1920);
    EXPECT_EQ(page.state().targetHeight, 1080);
    EXPECT_EQ(page.state().scaleLabel(), QStringLiteral("100%"));
    // Switches the lock on: from here a new width sets the height, 960 * 1080 / 1920 = 540.
    page.toggleAspectRatioLock();
    page.handleWidthChanged("960");
    EXPECT_EQ(page.state().targetHeight, 540);
    EXPECT_EQ(page.state().scaleLabel(), QStringLiteral("50%"));
    page.handleWidthChanged("0");  // ignored
    page.handleWidthChanged("");
    EXPECT_EQ(page.state().targetWidth, 960);
    // Too large a number is cut to 999999, while zero and empty text above leave the last width
    // standing.
    page.handleWidthChanged("2000000");
    EXPECT_EQ(page.state().targetWidth, 999999);
    page.setPreset("avatar");
    EXPECT_EQ(page.state().targetWidth, 400);
    auto* avatar = page.findChild<QPushButton*>(QStringLiteral("image_resize_preset_avatar"));
    EXPECT_TRUE(avatar->isChecked());
    EXPECT_FALSE(avatar->icon().isNull()) << "the preset chosen carries the check mark";
    EXPECT_TRUE(page.findChild<QPushButton*>(QStringLiteral("image_resize_preset_hd"))->icon().isNull());

    page.setLimitFileSize(true);
    // With the limit on and neither bound filled in, the start is refused with a warning and no
    // file is written.
    EXPECT_FALSE(page.startRun());
    EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::warning);
    EXPECT_EQ(feedback.state()->message, QStringLiteral("请填写有效的文件体积范围，且最小值不能大于最大值"));
    EXPECT_EQ(files(), QStringList({"wide.jpg"}));

    // One bound is enough. It is taken in KiB, and the file written must have exactly 30 * 1024 =
    // 30720 bytes. The height follows from the 400 of the preset: 400 * 1080 / 1920 = 225.
    page.setMinimumFileSize("30");
    ASSERT_TRUE(page.startRun());
    ASSERT_TRUE(runToEnd(page.run()));
    ASSERT_EQ(feedback.state()->severity, AppFeedbackSeverity::success) << feedback.state()->message.toStdString();
    EXPECT_EQ(feedback.state()->title, QStringLiteral("图片调整完成"));
    EXPECT_EQ(feedback.state()->message, QStringLiteral("输出尺寸 400×225，文件体积 30.0 KiB"));
    EXPECT_EQ(QFile(path("wide_resized.jpg")).size(), 30 * 1024);
}

TEST_F(GeometryPagesTest, ResizeRefusesASuffixThatLeavesTheFolder)
{
    ImageResizePage page(feedback, picker, {});
    chooseImage(page, writeImage(path("wide.jpg"), 320, 180));
    auto* suffix = page.findChild<QLineEdit*>(QStringLiteral("image_resize_suffix"));
    ASSERT_NE(suffix, nullptr);
    // Put between "wide" and ".jpg", this suffix would make the path climb out of "wide", then out
    // of the folder, and end as "escaped.jpg" beside it.
    suffix->setText(QStringLiteral("/../../escaped"));
    // setText does not emit textEdited, which Qt keeps for edits by the user, so the signal is
    // sent by hand to bring the text to the page.
    Q_EMIT suffix->textEdited(suffix->text());
    EXPECT_FALSE(page.startRun());
    ASSERT_TRUE(feedback.state());
    EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::error);
    EXPECT_EQ(feedback.state()->message, QStringLiteral("文件名后缀不能包含 / 或 \\"));
    EXPECT_FALSE(page.isBusy());
    EXPECT_EQ(files(), QStringList({"wide.jpg"}));
}

TEST_F(GeometryPagesTest, ResizeDropsSkipOtherFilesAndSearchFolders)
{
    QDir(dir.path()).mkpath("shots");
    writeImage(path("shots/b.png"), 30, 20);
    QFile notes(path("notes.txt"));
    notes.open(QIODevice::WriteOnly);
    notes.close();
    ImageResizePage page(feedback, picker, {});
    // A drop with no picture in it is answered with a message. In the second drop the same text
    // file is passed over, and the picture is found inside the folder dropped with it.
    waitForTask(page.handleDroppedFiles({path("notes.txt")}));
    EXPECT_EQ(feedback.state()->message, QStringLiteral("没有找到支持的图片文件"));
    waitForTask(page.handleDroppedFiles({path("notes.txt"), path("shots")}));
    // The decode may land after the drop's task has ended, and the source width checked below is
    // that of the decoded picture.
    ASSERT_TRUE(pumpUntil([&page] { return page.source().decoded(); }));
    EXPECT_EQ(page.chosenFile(), path("shots/b.png"));
    EXPECT_EQ(page.state().sourceWidth, 30);
}

}  // namespace
}  // namespace tolvane
