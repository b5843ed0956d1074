#include "features/convert/presentation/batch_image_convert/batch_image_convert_page.h"

#include "testing/coro/run_to_end.h"
#include "testing/platform_fakes/scripted_picker.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/themed_placement/themed_placement.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/i18n_service.h"
#include "core/theme/app_theme.h"
#include "core/widgets/tool_page/file_drop_target.h"
#include "core/widgets/focus/focus_order.h"
#include "core/widgets/tool_page/tool_file_input.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/file_tiles/file_tile_view.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

using tolvane::testing::runToEnd;
using tolvane::testing::waitForTask;

// Answers every WebP call with success (writing the file) and runs `onCall` with the call's number.
class CountingExecutor : public AdvancedImageConvertExecutor {
public:
    // Runs after the count has gone up and before the output is written, so the first call is
    // number 1 and whatever the callback does happens while that file is still in progress.
    std::function<void(int)> onCall;
    int calls = 0;

    bool isAvailable() const override { return true; }
    QCoro::Task<AdvancedImageConvertResult> convertImage(QString, QString output, int, QString) override
    {
        ++calls;
        if (onCall) {
            onCall(calls);
        }
        QFile file(output);
        file.open(QIODevice::WriteOnly);
        file.write("webp");
        co_return AdvancedImageConvertResult{true, std::nullopt, std::nullopt};
    }
};

// The page takes the feedback, picker and executor from the fixture, so a test can script or
// inspect them from outside. The placement is declared last and therefore destroyed first, while
// those three are still alive.
class BatchImageConvertPageTest : public ::testing::Test {
protected:
    // Lays out five images, one of them a folder deeper with an upper-case extension, and a text
    // file that a scan has to pass over.
    BatchImageConvertPageTest()
    {
        QDir(dir.path()).mkpath("in/sub");
        QImage image(4, 3, QImage::Format_RGB888);
        image.fill(Qt::blue);
        for (const char* name : {"in/a.png", "in/b.png", "in/sub/C.JPG", "in/d.png", "in/e.png"}) {
            // The format is given explicitly, so C.JPG really holds JPEG data and the other four
            // hold PNG.
            image.save(dir.filePath(name), QByteArray(name).endsWith("JPG") ? "JPEG" : "PNG");
        }
        QFile notes(dir.filePath("in/notes.txt"));
        notes.open(QIODevice::WriteOnly);
        // The link in/sub/loop points back to in, which makes a cycle: a scan that followed links
        // would meet the same images again under longer paths.
        QFile::link(dir.filePath("in"), dir.filePath("in/sub/loop"));
        page = new BatchImageConvertPage(feedback, picker, executor, {});
        placed = std::make_unique<ThemedPlacement>(page, theme);
    }

    // Names come in list order, so comparing them checks the order as well as the content.
    QStringList names() const
    {
        QStringList out;
        for (const BatchImageFile& file : page->files()) {
            out.append(file.name);
        }
        return out;
    }

    QPushButton* button(const char* key) const { return page->findChild<QPushButton*>(key); }

    QTemporaryDir dir;
    AppFeedbackNotifier feedback;
    std::shared_ptr<ScriptedPicker> picker = std::make_shared<ScriptedPicker>();
    std::shared_ptr<CountingExecutor> executor = std::make_shared<CountingExecutor>();
    ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    BatchImageConvertPage* page;
    std::unique_ptr<ThemedPlacement> placed;
};

TEST_F(BatchImageConvertPageTest, PickingReplacesScanningAndDroppingAppendWithoutRepeats)
{
    picker->folders.append(dir.filePath("in"));
    waitForTask(page->pickFolder());
    QStringList scanned = names();
    // The order of a folder scan is not part of what is tested, so the names are sorted first. The
    // comparison is by character code, which puts the upper-case C.JPG ahead of a.png.
    scanned.sort();
    EXPECT_EQ(scanned, QStringList({"C.JPG", "a.png", "b.png", "d.png", "e.png"}));  // the link is not followed
    // Of the three, a.png is already listed and notes.txt is no image, so only x.webp joins and
    // five files become six. No such file exists on disk, which shows that dropping does not ask
    // for it to be there.
    page->addDroppedFiles({dir.filePath("in/a.png"), dir.filePath("in/notes.txt"), dir.filePath("x.webp")});
    EXPECT_EQ(page->files().size(), 6);
    // The same path twice in one pick counts once, and the pick replaces the six files listed
    // before.
    picker->files.append({dir.filePath("in/a.png"), dir.filePath("in/a.png")});
    waitForTask(page->pickFiles());
    EXPECT_EQ(names(), QStringList({"a.png"}));

    picker->folders.append(dir.filePath("in/sub/loop/sub/none"));
    QDir(dir.path()).mkpath("empty");
    picker->folders.clear();
    picker->folders.append(dir.filePath("empty"));
    waitForTask(page->pickFolder());
    // A folder without images gives a message and leaves the list as it was, with a.png still in
    // it.
    EXPECT_EQ(feedback.state()->message, QStringLiteral("文件夹中没有找到支持的图片文件"));
    EXPECT_EQ(page->files().size(), 1);
}

// A cleared list keeps no room for the thousands of files it may have held.
TEST_F(BatchImageConvertPageTest, AClearKeepsNoRoomForTheFiles)
{
    page->addDroppedFiles({dir.filePath("in/a.png"), dir.filePath("in/b.png")});
    page->addDroppedFiles({dir.filePath("in/d.png"), dir.filePath("in/e.png")});
    ASSERT_EQ(page->files().size(), 4);
    page->clear();
    EXPECT_EQ(page->files().size(), 0);
    // QList::clear() on an unshared list keeps its capacity, so a size of 0 alone would not show
    // that the memory was given back.
    EXPECT_EQ(page->files().capacity(), 0);
}

TEST_F(BatchImageConvertPageTest, RunNeedsAFolderAndReportsItsOutcome)
{
    // gone.png is not on disk. It is accepted into the list all the same and fails only when the
    // run reaches it.
    page->addDroppedFiles({dir.filePath("in/a.png"), dir.filePath("in/b.png"), dir.filePath("in/gone.png")});
    // Without an output folder the start is turned down at once: it returns false, says why and
    // leaves the files idle, so there is no run to wait for.
    EXPECT_FALSE(page->startConvert());
    EXPECT_EQ(feedback.state()->message, QStringLiteral("请先选择输出目录"));
    EXPECT_EQ(page->files()[0].status, BatchImageStatus::idle);

    // Neither out nor out/deep exists yet; the run makes the whole path.
    picker->folders.append(dir.filePath("out/deep"));
    waitForTask(page->pickOutputDir());
    page->setTargetFormat("JPG");
    ASSERT_TRUE(page->startConvert());
    ASSERT_TRUE(runToEnd(page->run()));
    EXPECT_EQ(page->files()[0].status, BatchImageStatus::completed);
    EXPECT_EQ(page->files()[0].outputPath, dir.filePath("out/deep/a_converted.jpg"));
    EXPECT_EQ(page->files()[2].status, BatchImageStatus::failed);
    // One failing file does not stop the others: a.png and b.png succeed and gone.png fails, which
    // gives 2 and 1 in the message.
    EXPECT_EQ(feedback.state()->message, QStringLiteral("批量转换完成：成功 2 个，失败 1 个"));
    EXPECT_TRUE(page->showsResults());

    // The same names again: new files beside the first ones, never over them.
    ASSERT_TRUE(page->startConvert());
    ASSERT_TRUE(runToEnd(page->run()));
    // Files already completed are converted again by a second run. Since a_converted.jpg is taken
    // by then, the output gets the suffix _1.
    EXPECT_EQ(page->files()[0].outputPath, dir.filePath("out/deep/a_converted_1.jpg"));

    page->clear();
    // Clearing forgets the output folder along with the files, so it has to be picked again before
    // the next start.
    EXPECT_FALSE(page->outputDir());
    page->addDroppedFiles({dir.filePath("in/gone.png")});
    picker->folders.append(dir.filePath("out"));
    waitForTask(page->pickOutputDir());
    ASSERT_TRUE(page->startConvert());
    ASSERT_TRUE(runToEnd(page->run()));
    // When no file succeeds the message is a different one, without counts.
    EXPECT_EQ(feedback.state()->message, QStringLiteral("批量转换失败，请检查文件格式"));
}

// An output folder that cannot be made (a file stands in its path) ends the run failed with the
// reason, converts nothing and leaves the page ready for another folder.
TEST_F(BatchImageConvertPageTest, AnOutputFolderThatCannotBeMadeFailsTheRunWithItsReason)
{
    page->addDroppedFiles({dir.filePath("in/a.png")});
    picker->folders.append(dir.filePath("in/a.png/out"));
    waitForTask(page->pickOutputDir());
    // The start succeeds because a folder has been chosen; that it cannot be made comes out only
    // during the run.
    ASSERT_TRUE(page->startConvert());
    ASSERT_TRUE(runToEnd(page->run()));
    EXPECT_EQ(page->run().status().phase, ToolRunPhase::failed);
    EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::error);
    EXPECT_EQ(feedback.state()->message, QStringLiteral("无法创建输出目录: ") + dir.filePath("in/a.png/out"));
    // The file stays idle rather than failed, since the run ended before reaching it, and there
    // are no results to show.
    EXPECT_EQ(page->files()[0].status, BatchImageStatus::idle);
    EXPECT_FALSE(page->showsResults());
    auto* start = page->findChild<QPushButton*>("convert_lite_batch_start_convert");
    ASSERT_TRUE(start);
    EXPECT_TRUE(start->isEnabled());
}

TEST_F(BatchImageConvertPageTest, CancelStopsAfterTheFileInProgress)
{
    picker->folders.append(dir.filePath("in"));
    waitForTask(page->pickFolder());
    picker->folders.append(dir.filePath("out"));
    waitForTask(page->pickOutputDir());
    // WEBP is the format that goes through the executor, so its callback can act in the middle of
    // the run.
    page->setTargetFormat("WEBP");
    // The cancel arrives during the second call, before that file's output is written. The file is
    // still finished and counted, and the third call does not come.
    executor->onCall = [this](int call) {
        if (call == 2) {
            page->cancelConvert();
        }
    };
    ASSERT_TRUE(page->startConvert());
    ASSERT_TRUE(runToEnd(page->run()));
    EXPECT_EQ(executor->calls, 2);
    int idle = 0;
    for (const BatchImageFile& file : page->files()) {
        idle += file.status == BatchImageStatus::idle ? 1 : 0;
    }
    // Five files were scanned and two were converted, so 5 - 2 = 3 were not touched and keep their
    // idle status.
    EXPECT_EQ(idle, 3);
    EXPECT_EQ(feedback.state()->message, QStringLiteral("已取消批量转换，完成 2 个文件"));
}

// The cancel button shows beside the start one only while the run goes; pressed, it warns that the
// file under way finishes first, reads "取消中..." and takes no second press, and the run stops
// after that file.
TEST_F(BatchImageConvertPageTest, TheCancelButtonStopsTheRunAfterTheFileUnderWay)
{
    picker->folders.append(dir.filePath("in"));
    waitForTask(page->pickFolder());
    picker->folders.append(dir.filePath("out"));
    waitForTask(page->pickOutputDir());
    page->setTargetFormat("WEBP");  // through the executor, which tells each call
    ASSERT_TRUE(button("convert_lite_batch_cancel_convert"));
    EXPECT_TRUE(button("convert_lite_batch_cancel_convert")->isHidden()) << "no run, no cancel";
    QString textWhileCancelling;
    // Starts as true, and the text above starts empty, so the checks after the run fail if the
    // callback was not reached.
    bool enabledWhileCancelling = true;
    // Captures the test's locals by reference, which holds because the run ends before the test
    // returns. An ASSERT in here leaves only the callback, not the test.
    executor->onCall = [&](int call) {
        if (call != 1) {
            return;
        }
        QPushButton* cancel = button("convert_lite_batch_cancel_convert");
        ASSERT_TRUE(cancel);
        EXPECT_FALSE(cancel->isHidden());
        EXPECT_TRUE(cancel->isEnabled());
        EXPECT_EQ(cancel->text(), QStringLiteral("取消"));
        EXPECT_FALSE(button("convert_lite_batch_start_convert")->isEnabled());
        cancel->click();
        // Has to be read right after the click, as the end of the run replaces this message with
        // the final one.
        EXPECT_EQ(feedback.state()->message, QStringLiteral("正在取消，当前文件处理完成后停止"));
        textWhileCancelling = cancel->text();
        enabledWhileCancelling = cancel->isEnabled();
    };
    // Started through the button rather than startConvert(), so the button's own connection is
    // tested too.
    button("convert_lite_batch_start_convert")->click();
    ASSERT_TRUE(runToEnd(page->run()));
    EXPECT_EQ(textWhileCancelling, QStringLiteral("取消中..."));
    EXPECT_FALSE(enabledWhileCancelling);
    EXPECT_EQ(executor->calls, 1);
    EXPECT_EQ(feedback.state()->message, QStringLiteral("已取消批量转换，完成 1 个文件"));
    EXPECT_TRUE(button("convert_lite_batch_cancel_convert")->isHidden());
    EXPECT_TRUE(button("convert_lite_batch_start_convert")->isEnabled());
}

// Files dragged over the page light its drop area and are taken where they are dropped: the
// accepted images join the batch; other files and folders (never opened) are left out.
TEST_F(BatchImageConvertPageTest, FilesDroppedOnThePageJoinTheBatch)
{
    auto* target = page->findChild<FileDropTarget*>();
    ASSERT_TRUE(target);
    // The drag and drop events only point to this data, so it has to outlive all of them.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(dir.filePath("in/a.png")), QUrl::fromLocalFile(dir.filePath("in/notes.txt")),
                  QUrl::fromLocalFile(dir.filePath("in/sub/C.JPG")), QUrl::fromLocalFile(dir.filePath("in/sub"))});
    // Events are sent straight to the drop target, without a real pointer drag. The enter event
    // comes first and lights the area, as it would on a desktop.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QApplication::processEvents();
    EXPECT_TRUE(textsShown(page).contains(QStringLiteral("松开以添加文件")));
    // The area holding the list is built once: the drag, the drop and the list are shown on it.
    const QPointer<ToolFileInput> held = page->findChild<ToolFileInput*>(QStringLiteral("convert_lite_batch_drop_area"));
    // Reads the guarded pointer anew each time, so if the area were rebuilt the checks below would
    // see null instead of a stale widget.
    const auto area = [&held] { return held.data(); };
    ASSERT_TRUE(area());
    EXPECT_TRUE(area()->isDragging());
    // The point lies in the middle of the top edge, where the frame is drawn. The same point is
    // sampled after the drop to show that the highlight has gone.
    EXPECT_EQ(placed->colourAt(area(), QPoint(area()->width() / 2, 0)), theme.colorScheme.primary) << "its frame is lit";
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &drop);
    // Four paths were dropped. The text file and the folder are left out, and the two images keep
    // the order in which they were dropped.
    EXPECT_EQ(names(), QStringList({"a.png", "C.JPG"}));
    QApplication::processEvents();
    EXPECT_FALSE(textsShown(page).contains(QStringLiteral("松开以添加文件")));
    ASSERT_TRUE(area());
    EXPECT_FALSE(area()->isDragging());
    EXPECT_NE(placed->colourAt(area(), QPoint(area()->width() / 2, 0)), theme.colorScheme.primary);
    ASSERT_NE(area()->findChild<FileTileView*>(), nullptr) << "the area holds the tiles";
    EXPECT_EQ(area()->findChild<FileTileView*>()->tiles()->count(), 2);
    EXPECT_EQ(area()->focusPolicy(), Qt::NoFocus) << "the area itself picks nothing";

    // A drag that enters and leaves again must not upset a later drop. The same drop is then sent
    // a second time, and both of its images are already listed.
    QDragEnterEvent again(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &again);
    QDragLeaveEvent leave;
    QApplication::sendEvent(target, &leave);
    QApplication::sendEvent(target, &drop);
    EXPECT_EQ(names(), QStringList({"a.png", "C.JPG"})) << "a second drop adds no repeats";
}

// The page's parts are built once: choosing files, a drag, a folder, a run and its end are shown
// on them in place. Each file keeps its row while it is listed (its status set on it), a file that
// joins gets a row of its own, the list is reached by Tab before the run's buttons, and clearing
// takes the files away and leaves the area.
TEST_F(BatchImageConvertPageTest, EachFileKeepsItsTileAndThePartsStayWhileThePageChanges)
{
    placed->view()->window()->resize(1280, 900);
    // A QPointer turns null when its widget is destroyed, so the later checks that these are still
    // set prove that the parts were kept and not built again.
    const QPointer<QWidget> area = page->findChild<ToolFileInput*>(QStringLiteral("convert_lite_batch_drop_area"));
    const QPointer<QPushButton> pickFiles = button("convert_lite_batch_pick_files");
    const QPointer<QPushButton> start = button("convert_lite_batch_start_convert");
    const QPointer<FileTileView> view = page->findChild<FileTileView*>(QStringLiteral("convert_lite_batch_tiles"));
    ASSERT_TRUE(area && pickFiles && start && view);
    auto* tiles = dynamic_cast<FileTiles<BatchImageFile>*>(view->tiles());
    ASSERT_NE(tiles, nullptr);
    const auto names = [tiles] {
        QStringList listed;
        for (const BatchImageFile& file : tiles->items()) {
            listed << file.name;
        }
        return listed;
    };
    // Collects removed rows and model resets, either of which would mean that a file lost its row.
    // Added rows are not recorded, as a new file is expected to bring one.
    QStringList goneOrAnew;
    QObject::connect(tiles, &QAbstractItemModel::rowsRemoved, page, [&goneOrAnew](const QModelIndex&, int first) {
        goneOrAnew << QStringLiteral("removed %1").arg(first);
    });
    QObject::connect(tiles, &QAbstractItemModel::modelReset, page, [&goneOrAnew] { goneOrAnew << QStringLiteral("reset"); });
    picker->files.append({dir.filePath("in/a.png"), dir.filePath("in/b.png")});
    waitForTask(page->pickFiles());
    ASSERT_EQ(names(), QStringList({"a.png", "b.png"}));
    // Counted with two files listed. Tiles are painted by the view and are not widgets, so the
    // third file must leave this number unchanged.
    const int widgets = int(page->findChildren<QWidget*>().size());
    page->addDroppedFiles({dir.filePath("in/d.png")});
    // A pick replaces the list, yet this one names exactly the files already there. The model has
    // to match them to their rows instead of emptying and refilling, which would show up as a
    // removal or a reset.
    picker->files.append({dir.filePath("in/a.png"), dir.filePath("in/b.png"), dir.filePath("in/d.png")});
    waitForTask(page->pickFiles());
    ASSERT_EQ(names(), QStringList({"a.png", "b.png", "d.png"}));
    EXPECT_EQ(goneOrAnew, QStringList()) << "picked again, a file keeps its row";
    EXPECT_EQ(batchImageStatusText(tiles->at(2).status), QStringLiteral("等待转换"));
    EXPECT_EQ(int(page->findChildren<QWidget*>().size()), widgets) << "a file listed made a widget";
    // Shown once the page's layouts have placed the list.
    EXPECT_TRUE(test::pumpUntil([this] { return textsShown(page).contains(QStringLiteral("等待转换")); })) << "the tiles show what they paint";

    picker->folders.append(dir.filePath("out"));
    waitForTask(page->pickOutputDir());
    ASSERT_TRUE(page->startConvert());
    ASSERT_TRUE(runToEnd(page->run()));
    QApplication::processEvents();
    EXPECT_EQ(goneOrAnew, QStringList()) << "the run sets each file's status on its row";
    // Gathers the widgets in the order Tab reaches them, for the comparison with the start button
    // below.
    const QList<QWidget*> stops = tabStopsBySection({page});
    for (int row = 0; row < tiles->count(); ++row) {
        EXPECT_EQ(tiles->at(row).status, BatchImageStatus::completed);
        // Once a file is completed its tile has an area to press, and the tip for that area says
        // that it opens the output.
        EXPECT_TRUE(tiles->actionAreaAt(FileTileAction::press, row, QRectF(view->visualRect(tiles->index(row)))))
            << "an output on show opens from its tile";
        EXPECT_EQ(tiles->actionTipAt(FileTileAction::press, row), QStringLiteral("打开输出文件"));
    }
    // indexOf gives -1 for a widget that is not in the list, and -1 would pass the comparison
    // below, so its presence is checked first.
    EXPECT_GE(stops.indexOf(view.data()), 0);
    EXPECT_LT(stops.indexOf(view.data()), stops.indexOf(start.data())) << "the list is reached before the start button";
    EXPECT_EQ(stops.count(view.data()), 1);
    EXPECT_TRUE(area && pickFiles && start) << "the area, the header and the run's buttons stay";
    EXPECT_TRUE(textsShown(page).contains(QStringLiteral("完成：3，失败：0")));
    EXPECT_TRUE(textsShown(page).contains(QStringLiteral("已完成")));

    button("convert_lite_batch_clear")->click();
    // Objects passed to deleteLater() go only when this event is delivered, and processEvents()
    // does not see to that here. Without this step a part the page had thrown away would still
    // look alive to its QPointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Rows do go here, so the record of removals is not compared again after the clear.
    EXPECT_EQ(tiles->count(), 0) << "a file cleared takes its tile away";
    EXPECT_TRUE(area && pickFiles && start && view);
    EXPECT_TRUE(textsShown(page).contains(QStringLiteral("暂无文件")));
    EXPECT_FALSE(textsShown(page).contains(QStringLiteral("完成：3，失败：0")));
}

// The header's buttons (scan, pick, output, clear) stand whole at every page width: where one
// line cannot hold them they wrap, instead of each being cut to a part of its words.
TEST_F(BatchImageConvertPageTest, TheHeadersButtonsStandWholeAtEveryWidth)
{
    picker->folders.append(dir.filePath("in"));
    waitForTask(page->pickFolder());
    const QList<const char*> keys = {"convert_lite_batch_pick_folder", "convert_lite_batch_pick_files",
                                     "convert_lite_batch_pick_output_dir", "convert_lite_batch_clear"};
    // From a wide window down to a narrow one, on the same page, so each step also tests that the
    // header lays itself out again after a resize.
    for (const int width : {1280, 1024, 900, 760}) {
        SCOPED_TRACE(width);
        placed->view()->window()->resize(width, 900);
        QApplication::processEvents();
        for (const char* key : keys) {
            SCOPED_TRACE(key);
            QWidget* button = page->findChild<QWidget*>(QString::fromLatin1(key));
            ASSERT_NE(button, nullptr);
            ASSERT_TRUE(button->isVisible());
            // The size hint is the width the button needs for its whole text, so anything narrower
            // would cut the words.
            EXPECT_GE(button->width(), button->sizeHint().width());
        }
    }
}

TEST_F(BatchImageConvertPageTest, Screenshot)
{
    picker->folders.append(dir.filePath("in"));
    waitForTask(page->pickFolder());
    picker->folders.append(dir.filePath("out"));
    waitForTask(page->pickOutputDir());
    // No target format is set, so the picture shows the page after a run with its default one.
    ASSERT_TRUE(page->startConvert());
    ASSERT_TRUE(runToEnd(page->run()));
    placed->view()->window()->resize(1280, 900);
    QApplication::processEvents();
    EXPECT_TRUE(saveTestScreenshot(placed->frame(), QStringLiteral("convert_batch_image.png")));
}

// In English the page reads in English with no file and after a run: header, buttons, the drop
// area, the file tiles with their states, the summary and the settings panel.
TEST_F(BatchImageConvertPageTest, InEnglishThePageShowsNoChineseText)
{
    // Set before the page below is made, because the fixture's own page was built without a table
    // and carries Chinese texts. That is why this test makes a second page.
    setEffectiveTranslationTable(waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    // Resets the table in a destructor, so it is also taken away when an ASSERT leaves the test
    // early. It is declared before the placement and so runs after the English page has gone.
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    // Shares the picker, executor and feedback with the fixture's page; the answers appended below
    // are used by this page, as only its picks are called.
    auto* english = new BatchImageConvertPage(feedback, picker, executor, {});
    ThemedPlacement shown(english, theme);
    shown.view()->window()->resize(1280, 900);
    QApplication::processEvents();
    // Compares the joined texts with an empty string instead of counting them, so a failure prints
    // the very words that were left in Chinese.
    EXPECT_EQ(chineseTextsShown(english).join(QStringLiteral(" | ")).toStdString(), "") << "without a file";
    picker->folders.append(dir.filePath("in"));
    waitForTask(english->pickFolder());
    picker->folders.append(dir.filePath("out"));
    waitForTask(english->pickOutputDir());
    ASSERT_TRUE(english->startConvert());
    ASSERT_TRUE(runToEnd(english->run()));
    QApplication::processEvents();
    // Checked again because the run brings texts that an empty page does not have, such as the
    // states on the tiles and the summary.
    EXPECT_EQ(chineseTextsShown(english).join(QStringLiteral(" | ")).toStdString(), "") << "after the run";
    EXPECT_TRUE(saveTestScreenshot(shown.frame(), QStringLiteral("convert_batch_image_en.png")));
}

}  // namespace
}  // namespace tolvane::test
