#include "features/image_tools/presentation/pages/image_batch_watermark/image_batch_watermark_page.h"
#include "features/image_tools/presentation/pages/image_batch_watermark/watermark_actions.h"
#include "features/image_tools/presentation/pages/image_batch_watermark/watermark_file_tile.h"
#include "features/image_tools/presentation/pages/watermark_common/watermark_settings_panel.h"
#include "features/image_tools/presentation/pages/watermark_common/watermark_type_tabs.h"
#include "features/image_tools/presentation/widgets/controlled_setting_text_field.h"

#include "features/image_tools/presentation/widgets/select_setting_tile.h"

#include "image_files.h"
#include "testing/platform_fakes/scripted_picker.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/widgets/file_tiles/file_tile_view.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::pumpUntil;
using test::writeImage;
using tolvane::testing::waitForTask;

class BatchWatermarkPageTest : public ::testing::Test {
protected:
    BatchWatermarkPageTest() : picker(std::make_shared<test::ScriptedPicker>()), page(feedback, picker, {})
    {
        // A folder with a subfolder, an odd size, an undecodable file, formats the page never takes
        // and a link back to its parent.
        QDir(dir.path()).mkpath("sub");
        writeImage(path("a.jpg"), 64, 48);
        writeImage(path("b.png"), 64, 48);
        writeImage(path("sub/c.png"), 64, 48);
        writeImage(path("sub/d.jpg"), 80, 48);
        QFile bad(path("bad.jpg"));
        bad.open(QIODevice::WriteOnly);
        bad.write("not a picture");
        bad.close();
        writeImage(path("e.gif"), 64, 48);
        writeImage(path("f.bmp"), 64, 48);
        QFile::link(dir.path(), path("sub/loop"));
        page.resize(1280, 900);
    }

    QString path(const QString& name) const { return dir.filePath(name); }
    QStringList names() const
    {
        QStringList list;
        for (const BatchWatermarkFile& file : page.files()) {
            list.append(file.name);
        }
        return list;
    }
    QPushButton* startButton() const { return page.findChild<QPushButton*>("batch_watermark_start"); }
    FileTileView* tiles() const { return page.findChild<FileTileView*>(QStringLiteral("batch_watermark_grid")); }
    // The tiles shown, in the list's order, by the name each is read by.
    QStringList shownTiles() const
    {
        QStringList shown;
        FileTileView* view = tiles();
        if (view == nullptr || !view->isVisibleTo(&page)) {
            return shown;
        }
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            shown << view->model()->index(row, 0).data(Qt::AccessibleTextRole).toString();
        }
        return shown;
    }
    // A click on the remove mark of the tile at `row`.
    void clickRemoveOf(int row) const
    {
        FileTileView* view = tiles();
        const QRectF mark = WatermarkFileTile::removeArea(QRectF(view->visualRect(view->model()->index(row, 0))));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, mark.center().toPoint());
    }
    void runToEnd()
    {
        ASSERT_TRUE(page.startBatchWatermark());
        ASSERT_TRUE(pumpUntil([this] { return page.run().status().isOver(); }));
    }

    QTemporaryDir dir;
    AppFeedbackNotifier feedback;
    std::shared_ptr<test::ScriptedPicker> picker;
    ImageBatchWatermarkPage page;
};

TEST_F(BatchWatermarkPageTest, FolderScanFollowsLinksOnceAndKeepsOnlyDecodableImages)
{
    const QStringList scanned = WatermarkActions::scanDirectoryForImagesNow(dir.path());
    EXPECT_EQ(scanned.size(), 5);  // a, b, bad, c, d: each once despite the loop
    picker->folders.append(dir.path());
    waitForTask(page.selectFolder());
    QStringList sorted = names();
    sorted.sort();
    EXPECT_EQ(sorted, QStringList({"a.jpg", "b.png", "c.png", "d.jpg"}));

    EXPECT_TRUE(page.hasSizeMismatch());
    EXPECT_FALSE(page.canProcess());
    EXPECT_FALSE(startButton()->isEnabled());
    page.removeInvalidFiles();
    EXPECT_EQ(page.files().size(), 3);
    EXPECT_FALSE(page.hasSizeMismatch());
    EXPECT_TRUE(startButton()->isEnabled());

    // The same images again keep one entry each.
    waitForTask(page.addFiles({path("a.jpg"), path("b.png")}));
    EXPECT_EQ(page.files().size(), 3);
}

TEST_F(BatchWatermarkPageTest, RemovingTheOddFirstImageMovesTheReference)
{
    waitForTask(page.addFiles({path("sub/d.jpg"), path("a.jpg")}));
    EXPECT_EQ(page.referenceSize(), QSize(80, 48));
    EXPECT_TRUE(page.hasSizeMismatch());
    page.removeFile(0);
    EXPECT_EQ(page.referenceSize(), QSize(64, 48));
    EXPECT_FALSE(page.hasSizeMismatch());
    page.clearAll();
    EXPECT_FALSE(page.referenceSize().has_value());
}

TEST_F(BatchWatermarkPageTest, RunMarksEachFileAndGoesOnAfterAFailure)
{
    waitForTask(page.addFiles({path("a.jpg"), path("sub/c.png"), path("b.png")}));
    ASSERT_EQ(page.files().size(), 3);
    QFile::remove(path("sub/c.png"));  // gone by the time the run reaches it

    runToEnd();
    EXPECT_FALSE(page.isProcessing());
    EXPECT_EQ(page.processedCount(), 3);
    EXPECT_EQ(page.successCount(), 2);
    EXPECT_EQ(page.failedCount(), 1);
    EXPECT_EQ(page.files()[0].status, "success");
    EXPECT_EQ(page.files()[1].status, "failed");
    EXPECT_EQ(page.files()[2].status, "success");
    ASSERT_EQ(page.failedItems().size(), 1);
    EXPECT_EQ(page.failedItems()[0], "c.png: 输入文件不存在: " + path("sub/c.png"));
    EXPECT_TRUE(QFile::exists(path("a_watermarked.jpg")));
    EXPECT_TRUE(QFile::exists(path("b_watermarked.png")));
    ASSERT_TRUE(feedback.state().has_value());
    EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::success);
    EXPECT_EQ(feedback.state()->message, "成功: 2, 失败: 1");
    EXPECT_EQ(page.failedItemsText(), "失败项: c.png: 输入文件不存在: " + path("sub/c.png"));
}

// Every file failing is an error, and the summary with the failed files stays beside the button.
TEST_F(BatchWatermarkPageTest, WhenEveryFileFailsTheSummaryStaysWithTheError)
{
    waitForTask(page.addFiles({path("a.jpg"), path("b.png")}));
    QFile::remove(path("a.jpg"));
    QFile::remove(path("b.png"));
    runToEnd();
    ASSERT_TRUE(feedback.state().has_value());
    EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::error);
    EXPECT_EQ(feedback.state()->message, "批量水印失败: 2 个文件未处理");
    EXPECT_EQ(page.failedCount(), 2);
    auto* summary = page.findChild<QLabel*>("batch_watermark_result_message");
    ASSERT_NE(summary, nullptr);
    EXPECT_FALSE(summary->isHidden());
    EXPECT_EQ(summary->text(), "成功: 0, 失败: 2");
    auto* failed = page.findChild<QLabel*>("batch_watermark_result_detail");
    ASSERT_NE(failed, nullptr);
    EXPECT_TRUE(failed->text().startsWith("失败项: a.jpg: "));
}

// A cancel clicked once the run has begun on its first file lets that file finish and starts no
// other; clicked before the run's first turn, it stops the run before any file.
TEST_F(BatchWatermarkPageTest, CancelStopsBeforeTheNextFile)
{
    waitForTask(page.addFiles({path("a.jpg"), path("b.png"), path("sub/c.png")}));
    ASSERT_TRUE(page.startBatchWatermark());
    ASSERT_TRUE(page.isProcessing());
    // Every file waits its turn of the event loop; a click handled after the first turn finds the
    // first file under way.
    EXPECT_EQ(page.files()[0].status, "pending");
    QMetaObject::invokeMethod(
        &page,
        [this] {
            EXPECT_NE(page.files()[0].status, "pending");
            page.cancelBatchWatermark();
        },
        Qt::QueuedConnection);
    ASSERT_TRUE(pumpUntil([this] { return page.run().status().isOver(); }));
    EXPECT_EQ(page.processedCount(), 1);
    EXPECT_EQ(page.files()[0].status, "success");
    EXPECT_EQ(page.files()[1].status, "pending");
    EXPECT_EQ(page.files()[2].status, "pending");
    EXPECT_EQ(feedback.state()->message, "已取消批量水印，已处理 1 个文件");
    EXPECT_FALSE(QFile::exists(path("b_watermarked.png")));

    ASSERT_TRUE(page.startBatchWatermark());
    page.cancelBatchWatermark();
    ASSERT_TRUE(pumpUntil([this] { return page.run().status().isOver(); }));
    EXPECT_EQ(page.processedCount(), 0);
    EXPECT_EQ(page.files()[0].status, "pending");
    EXPECT_EQ(feedback.state()->message, "已取消批量水印，已处理 0 个文件");
    EXPECT_FALSE(QFile::exists(path("b_watermarked.png")));
}

// The list cleared while the run waits a turn before its next file: the run stops there instead of
// reading a file the list no longer holds, and says nothing of files it never reached.
TEST_F(BatchWatermarkPageTest, ClearingTheListWhileARunWaitsEndsTheRunThere)
{
    waitForTask(page.addFiles({path("a.jpg"), path("b.png")}));
    ASSERT_TRUE(page.startBatchWatermark());
    page.clearAll();
    ASSERT_TRUE(pumpUntil([this] { return page.run().status().isOver(); }));
    EXPECT_EQ(page.run().status().phase, ToolRunPhase::done);
    EXPECT_EQ(page.processedCount(), 0);
    EXPECT_FALSE(feedback.state().has_value());
    EXPECT_FALSE(QFile::exists(path("a_watermarked.jpg")));
    EXPECT_TRUE(startButton() != nullptr && !startButton()->isEnabled());
}

TEST_F(BatchWatermarkPageTest, CustomOutputAsksForTheFolderFirst)
{
    waitForTask(page.addFiles({path("a.jpg")}));
    // "custom" without a folder: the dialog opens; cancelled, nothing runs.
    auto* mode = page.findChild<SelectSettingTile*>("watermark_output_mode");
    ASSERT_NE(mode, nullptr);
    mode->chips()[1]->click();
    EXPECT_EQ(page.settings().outputMode, "custom");
    runToEnd();
    EXPECT_EQ(picker->folderQuestions, 1);
    EXPECT_FALSE(page.isProcessing());
    EXPECT_EQ(page.processedCount(), 0);

    QDir(dir.path()).mkpath("out");
    picker->folders.append(path("out"));
    runToEnd();
    EXPECT_TRUE(QFile::exists(path("out/a_watermarked.jpg")));
}

// A tile's remove mark, clicked after the list before it changed, removes its own file; the size
// band tells the list as it stands, and no removal takes a widget with it.
TEST_F(BatchWatermarkPageTest, EachTileRemovesItsOwnFileAndTheListMakesNoWidgetForAFile)
{
    page.show();
    const int widgets = int(page.findChildren<QWidget*>().size());
    waitForTask(page.addFiles({path("sub/d.jpg"), path("a.jpg"), path("b.png"), path("sub/c.png")}));
    EXPECT_EQ(shownTiles(), QStringList({"d.jpg", "a.jpg", "b.png", "c.png"}));
    EXPECT_EQ(int(page.findChildren<QWidget*>().size()), widgets) << "a file listed made a widget";
    auto* band = page.findChild<QWidget*>("batch_watermark_size_band");
    auto* unmatched = page.findChild<QPushButton*>("batch_watermark_remove_unmatched");
    ASSERT_TRUE(band && unmatched);
    EXPECT_TRUE(unmatched->isVisibleTo(&page));

    clickRemoveOf(0);  // the odd first: the reference moves to 64 x 48
    EXPECT_EQ(names(), QStringList({"a.jpg", "b.png", "c.png"}));
    EXPECT_FALSE(unmatched->isVisibleTo(&page));
    EXPECT_EQ(page.findChild<QWidget*>("batch_watermark_size_status")->property("text").toString(), "图片尺寸: 64 x 48，共 3 张");
    EXPECT_EQ(page.findChild<QLabel*>("batch_watermark_total")->text(), "共 3 张图片");
    EXPECT_EQ(shownTiles(), QStringList({"a.jpg", "b.png", "c.png"}));

    clickRemoveOf(2);
    EXPECT_EQ(names(), QStringList({"a.jpg", "b.png"}));
    EXPECT_EQ(shownTiles(), QStringList({"a.jpg", "b.png"}));
    // From the keyboard: the list is one stop, and Delete removes the file its current tile shows.
    tiles()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tiles(), Qt::Key_Right);
    QTest::keyClick(tiles(), Qt::Key_Delete);
    EXPECT_EQ(names(), QStringList({"a.jpg"}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(int(page.findChildren<QWidget*>().size()), widgets) << "a removal took a widget";

    page.clearAll();
    EXPECT_FALSE(band->isVisibleTo(&page));
    EXPECT_TRUE(shownTiles().isEmpty());
}

// While a run goes no tile offers its removal, neither to a click nor to the keyboard.
TEST_F(BatchWatermarkPageTest, NoFileIsRemovedDuringARun)
{
    page.show();
    waitForTask(page.addFiles({path("a.jpg"), path("b.png")}));
    ASSERT_TRUE(page.startBatchWatermark());
    clickRemoveOf(1);
    tiles()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tiles(), Qt::Key_Delete);
    EXPECT_EQ(names(), QStringList({"a.jpg", "b.png"}));
    ASSERT_TRUE(pumpUntil([this] { return page.run().status().isOver(); }));
    clickRemoveOf(1);
    EXPECT_EQ(names(), QStringList({"a.jpg"}));
}

// The watermark type shows the panel made for it: going back to a type shows the panel it had,
// with what was typed into it, and the settings of the other type read the page's.
TEST_F(BatchWatermarkPageTest, EachWatermarkTypeKeepsItsPanel)
{
    const QPointer<WatermarkSettingsPanel> text = page.settingsPanel();
    ASSERT_TRUE(text);
    QLineEdit* suffix = text->suffixField()->lineEdit();
    suffix->setText("_mark");
    Q_EMIT suffix->textEdited(suffix->text());
    text->typeTabs()->tab(1)->click();
    EXPECT_EQ(page.settings().type, "image");
    WatermarkSettingsPanel* image = page.settingsPanel();
    ASSERT_NE(image, text.data());
    EXPECT_TRUE(image->isVisibleTo(&page));
    EXPECT_FALSE(text->isVisibleTo(&page));
    EXPECT_EQ(image->typeTabs()->currentIndex(), 1);
    EXPECT_EQ(image->suffixField()->lineEdit()->text(), "_mark");

    image->typeTabs()->tab(0)->click();
    EXPECT_EQ(page.settings().type, "text");
    EXPECT_EQ(page.settingsPanel(), text.data());
    EXPECT_TRUE(text->isVisibleTo(&page));
    EXPECT_EQ(page.settings().suffix, "_mark");
    image->typeTabs()->tab(1)->click();
    EXPECT_EQ(page.settingsPanel(), image);
}

// Files added to a list already shown join its one stop, reached by Tab within the work area
// before the settings beside it, as the first ones are.
TEST_F(BatchWatermarkPageTest, FilesAddedLaterAreReachedByTabWithTheList)
{
    page.show();
    waitForTask(page.addFiles({path("a.jpg")}));
    waitForTask(page.addFiles({path("b.png")}));
    QStringList stops;
    for (QWidget* w = page.nextInFocusChain(); w != &page; w = w->nextInFocusChain()) {
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty()) {
            stops << w->objectName();
        }
    }
    const qsizetype firstSetting = stops.indexOf("watermark_type_text");
    ASSERT_GE(firstSetting, 0) << stops.join(' ').toStdString();
    EXPECT_EQ(stops.mid(firstSetting - 1, 1), QStringList({"batch_watermark_grid"})) << stops.join(' ').toStdString();
    EXPECT_EQ(stops.count("batch_watermark_grid"), 1) << "one stop for the whole list";
}

}  // namespace
}  // namespace tolvane
