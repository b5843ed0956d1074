/*
 * Drives the image compress page and the metadata removal page from end to end on real files in a
 * temporary folder, then checks their state, their widgets, the feedback given and the files
 * written. Files go in by a drop, a scripted folder picker or a direct add call, each a task that
 * waitForTask finishes. startCompress or processFiles then accepts or refuses a run, and runToEnd
 * carries page.run() to its end; between those two calls a test can look at the busy state or
 * cancel. The translation table is set outside the pages and outlasts them, so tests that load one
 * put null back; with none loaded the texts expected are Chinese.
 */
#include "features/image_tools/presentation/navigation/image_tools_page.h"
#include "features/image_tools/presentation/pages/local_tools/compress/image_compress_page.h"
#include "features/image_tools/presentation/pages/local_tools/metadata/image_metadata_remove_page.h"
#include "features/image_tools/presentation/pages/local_tools/metadata/metadata_file_tile.h"
#include "features/image_tools/presentation/widgets/batch_result_card.h"
#include "features/image_tools/presentation/widgets/image_grid_tile.h"
#include "features/image_tools/presentation/widgets/select_setting_tile.h"
#include "features/image_tools/presentation/widgets/slider_setting_tile.h"
#include "core/widgets/input/switch_setting_tile.h"
#include "core/widgets/tool_page/output_location_row.h"
#include "core/widgets/tool_page/tool_run_bar.h"
#include "core/widgets/file_tiles/file_tile_view.h"

#include "../pages/image_files.h"
#include "testing/platform_fakes/scripted_picker.h"
#include "testing/coro/run_to_end.h"
#include "testing/coro/wait_for_task.h"
#include "testing/memory_maps/memory_maps.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "features/image_tools/local_tools/optimization/compress_actions.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::writeImage;
using tolvane::testing::runToEnd;
using tolvane::testing::waitForTask;

// GoogleTest makes a new fixture for each test, so each starts with an empty folder, no feedback
// and no scripted answers. Pages are locals of the test body and are gone before these members are
// destroyed.
class BatchPagesTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    // Writes a file whose name may end like a picture's but whose bytes cannot be decoded. A page
    // lists it by its name and the failure comes in the run. QFile closes in its destructor, so
    // the text is on disk by the time the caller has the path.
    QString junk(const QString& name) const
    {
        QFile file(path(name));
        file.open(QIODevice::WriteOnly);
        file.write("not an image");
        return path(name);
    }

    // Removed with all its content when the fixture is destroyed, so outputs written beside the
    // inputs need no clean-up.
    QTemporaryDir dir;
    AppFeedbackNotifier feedback;
    // Shared with the pages under test: a test appends answers to its folders before the page
    // asks, and a page finds them through the same object.
    std::shared_ptr<test::ScriptedPicker> picker = std::make_shared<test::ScriptedPicker>();
};

TEST_F(BatchPagesTest, CatalogueOpensCompressAndMetadataUnderBothIds)
{
    // One tools page serves all four ids, so the metadata ids must bring their page to the top
    // over the compress page opened before.
    ImageToolsPage tools(feedback, picker, {});
    for (const char* id : {"compress", "batch_compress"}) {
        ASSERT_TRUE(tools.navigateToTool(id));
        // qobject_cast gives null for a page of another class as well as for no page, so this one
        // check covers both.
        EXPECT_NE(qobject_cast<ImageCompressPage*>(tools.topPage()), nullptr) << id;
    }
    for (const char* id : {"strip_exif", "metadata_remove"}) {
        ASSERT_TRUE(tools.navigateToTool(id));
        EXPECT_NE(qobject_cast<ImageMetadataRemovePage*>(tools.topPage()), nullptr) << id;
    }
}

TEST_F(BatchPagesTest, CompressRunsEveryFileAndReportsMixedResults)
{
    QDir(dir.path()).mkpath("in/sub");
    // The upper-case ending and the subfolder matter: the drop must match endings without regard
    // to case and search below the folder to reach a count of three.
    writeImage(path("in/a.JPG"), 400, 300);
    writeImage(path("in/sub/c.webp"), 200, 100);
    // Listed with the two pictures, since its content is not looked at when it is added; it
    // supplies the one failure of the run.
    junk("in/broken.png");
    ImageCompressPage page(feedback, picker, {});
    waitForTask(page.handleDroppedFiles({path("in")}));
    ASSERT_EQ(page.state().files.size(), 3);
    waitForTask(page.handleDroppedFiles({path("in")}));  // already listed: nothing new, no message
    EXPECT_EQ(page.state().files.size(), 3);
    EXPECT_FALSE(feedback.state().has_value());
    // The estimate takes the quality as a percentage of the size: 10485760 * 80 / 100 = 8388608.
    EXPECT_EQ(ImageCompressPage::estimatedBytes(10485760, 80), 8388608);

    ASSERT_TRUE(page.startCompress());
    ASSERT_TRUE(runToEnd(page.run()));
    EXPECT_TRUE(page.state().resultsShown);
    // One failure among three files still counts as a success; the error severity is kept for a
    // batch in which nothing succeeded, as the next test shows.
    EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::success);
    EXPECT_EQ(feedback.state()->message, QStringLiteral("压缩完成！成功 2 个，失败 1 个"));
    // Both outputs land beside their own source, the one from the subfolder included, and both end
    // in .jpg: a.JPG gets the lower-case ending and c.webp changes its format.
    EXPECT_TRUE(QFile::exists(path("in/a_compressed.jpg")));
    EXPECT_TRUE(QFile::exists(path("in/sub/c_compressed.jpg")));
    ASSERT_EQ(page.state().failedItems.size(), 1);
    EXPECT_TRUE(page.state().failedItems.first().startsWith("broken.png: "));
    EXPECT_NE(page.findChild<ToolResultCard*>(), nullptr);
}

TEST_F(BatchPagesTest, CompressWhereEveryFileFailsEndsWithAnError)
{
    ImageCompressPage page(feedback, picker, {});
    // The arguments are made before addPaths is called, so all three files exist when the page
    // looks at them.
    waitForTask(page.addPaths({junk("x.jpg"), junk("y.png"), junk("z.gif")}));
    ASSERT_TRUE(page.startCompress());
    ASSERT_TRUE(runToEnd(page.run()));
    EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::error);
    EXPECT_EQ(feedback.state()->message, QStringLiteral("批量压缩失败：3 个文件未处理"));
    // The label is found by its object name, so renaming it in the page breaks this test and the
    // others that look for compress_failed_items.
    const QLabel* items = page.findChild<QLabel*>(QStringLiteral("compress_failed_items"));
    ASSERT_NE(items, nullptr);
    EXPECT_TRUE(items->text().contains("z.gif"));
}

// A text file named like a picture fails with the tables' words after its name, in the language
// of the tables: the decoder's own English never reaches the failed-items line.
TEST_F(BatchPagesTest, CompressNamesAFileThatIsNoPictureInTheTablesWords)
{
    // A guard object, because a failed ASSERT returns from the test at once: the destructor still
    // puts the null table back, and later tests that expect the Chinese defaults are not given
    // English.
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    const QString photo = writeImage(path("photo.jpg"), 120, 80);
    const QString broken = junk("broken.png");
    const std::pair<Language, const char*> languages[] = {
        {brivanta::common::LANGUAGE_ZH_CN, "失败项: broken.png: 无法解析图片"},
        {brivanta::common::LANGUAGE_EN_US, "Failed: broken.png: The image cannot be read"},
    };
    for (const auto& [language, line] : languages) {
        SCOPED_TRACE(line);
        // The table is in force before the page of this round is built, so both its fixed labels
        // and the words made during the run come from it.
        setEffectiveTranslationTable(waitForTask(I18nService::load(language)));
        ImageCompressPage page(feedback, picker, {});
        waitForTask(page.addPaths({photo, broken}));
        ASSERT_TRUE(page.startCompress());
        ASSERT_TRUE(runToEnd(page.run()));
        ASSERT_EQ(page.state().failedItems.size(), 1);
        const QLabel* items = page.findChild<QLabel*>(QStringLiteral("compress_failed_items"));
        ASSERT_NE(items, nullptr);
        EXPECT_EQ(items->text(), QString::fromUtf8(line));
        // Holds for both languages, so the decoder's sentence may not be tacked on after the
        // translated words either.
        EXPECT_FALSE(items->text().contains(QStringLiteral("Cannot parse"), Qt::CaseInsensitive));
    }
}

// A cancel clicked once the first file is under way lets it finish and starts no other; clicked
// before the run's first turn, it compresses nothing.
TEST_F(BatchPagesTest, CompressCancelStopsBetweenFiles)
{
    ImageCompressPage page(feedback, picker, {});
    QStringList inputs;
    for (int i = 0; i < 4; ++i) {
        inputs << writeImage(path(QStringLiteral("p%1.png").arg(i)), 50, 50);
    }
    waitForTask(page.addPaths(inputs));
    // The order of the rounds counts, as both use the same page. The first leaves file 0
    // completed; the second expects it pending again, so it also shows that a new run does not
    // carry over the status of the one before.
    for (const bool atOnce : {false, true}) {
        SCOPED_TRACE(atOnce ? "at once" : "after the first turn");
        ASSERT_TRUE(page.startCompress());
        if (atOnce) {
            page.cancel();
        } else {
            // Queued, so the call waits in the event queue and is made only when events are
            // processed, after the run has had its first turn. A direct call here would be the
            // same as the other case.
            QMetaObject::invokeMethod(&page, [&page] { page.cancel(); }, Qt::QueuedConnection);
        }
        ASSERT_TRUE(runToEnd(page.run()));
        EXPECT_EQ(page.run().status().phase, ToolRunPhase::cancelled);
        EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::warning);
        // Cancelled later, file 0 was already being compressed and is finished; cancelled at once,
        // not even that one is begun. Files 1 to 3 stay pending in both rounds.
        EXPECT_EQ(page.state().files.first().status, atOnce ? CompressStatus::pending : CompressStatus::completed);
        EXPECT_EQ(page.state().files[1].status, CompressStatus::pending);
        EXPECT_EQ(page.state().files.last().status, CompressStatus::pending);
    }
}

// A picked folder or a drop that holds no image the page takes adds nothing; compress tells why,
// and neither page adds anything once it has closed during the search.
TEST_F(BatchPagesTest, FoldersAndDropsWithoutImagesAddNothing)
{
    QDir(dir.path()).mkpath("empty");
    junk("empty/notes.txt");
    writeImage(path("a.jpg"), 60, 40);
    // One way of adding nothing. The function starts it on the given page and hands back the
    // page's own task, so the lambdas are no coroutines and their captures are not needed once
    // they have returned.
    struct Case {
        const char* name;
        std::function<QCoro::Task<void>(ImageCompressPage&)> add;
        // Whether a warning is expected: yes when a folder or drop was searched in vain, no when
        // the user backed out of the picker.
        bool told;
    };
    const Case cases[] = {
        {"folder", [this](ImageCompressPage& page) {
             picker->folders.append(path("empty"));
             return page.pickFolder();
         }, true},
        {"drop", [this](ImageCompressPage& page) { return page.handleDroppedFiles({path("empty"), path("empty/notes.txt")}); }, true},
        {"cancelled folder", [this](ImageCompressPage& page) {
             // An empty optional is the scripted answer for a dialog closed without a choice.
             picker->folders.append(std::nullopt);
             return page.pickFolder();
         }, false},
    };
    for (const Case& c : cases) {
        // A notifier for each case, so that a warning from the case before cannot be taken for
        // this one's, and the fixture's own stays empty for the check at the end.
        AppFeedbackNotifier told;
        ImageCompressPage page(told, picker, {});
        waitForTask(c.add(page));
        EXPECT_TRUE(page.state().files.isEmpty()) << c.name;
        ASSERT_EQ(told.state().has_value(), c.told) << c.name;
        if (c.told) {
            EXPECT_EQ(told.state()->severity, AppFeedbackSeverity::warning) << c.name;
        }
    }

    auto metadata = std::make_unique<ImageMetadataRemovePage>(feedback, picker, std::function<void()>());
    waitForTask(metadata->handleDroppedFiles({path("empty")}));
    EXPECT_TRUE(metadata->state().files.isEmpty());
    // a.jpg is a real picture the page would list if it lived. The task is kept in a variable so
    // that it outlasts the page and can still be waited for.
    QCoro::Task<void> dropping = metadata->handleDroppedFiles({path("a.jpg")});
    metadata.reset();  // closed while the drop is searched on a worker
    // Waiting here lets the coroutine resume after its page is gone; it has to end without
    // touching it.
    waitForTask(std::move(dropping));

    auto compress = std::make_unique<ImageCompressPage>(feedback, picker, std::function<void()>());
    // The whole temporary folder, which holds a.jpg, so the search has something to find when the
    // page is already destroyed.
    picker->folders.append(dir.path());
    QCoro::Task<void> picking = compress->pickFolder();
    compress.reset();
    waitForTask(std::move(picking));
    // Covers all that used the fixture's notifier: the metadata page says nothing about a folder
    // without images, and neither closed page reports anything afterwards.
    EXPECT_FALSE(feedback.state().has_value());
}

// Both batch pages' output choice: "custom" shows the folder row, the folder its button is given
// is kept and shown, and the run writes into it.
TEST_F(BatchPagesTest, ACustomOutputFolderIsAskedKeptAndWrittenInto)
{
    QDir(dir.path()).mkpath("in");
    QDir(dir.path()).mkpath("out");
    writeImage(path("in/a.jpg"), 60, 40);
    // Works on either page, as their object names differ only in the prefix. A failed ASSERT
    // inside leaves just this lambda, and the test goes on after the call.
    const auto chooseFolder = [this](QWidget& page, const QString& prefix) {
        auto* location = page.findChild<SelectSettingTile*>(prefix + "_output_location");
        ASSERT_NE(location, nullptr) << prefix.toStdString();
        // The row exists from the start and is only hidden. isVisibleTo is asked because the page
        // itself is not shown here, which would make isVisible false for each child.
        EXPECT_FALSE(page.findChild<OutputLocationRow*>(prefix + "_output_folder")->isVisibleTo(&page)) << prefix.toStdString();
        location->chips().at(1)->click();  // "custom"
        auto* row = page.findChild<OutputLocationRow*>(prefix + "_output_folder");
        ASSERT_TRUE(row->isVisibleTo(&page)) << prefix.toStdString();
        // The answer must be in place before the click, since the click asks the picker straight
        // away and the next line reads the result without waiting.
        picker->folders.append(path("out"));
        row->click();  // the row is its own pick button
        EXPECT_EQ(page.findChild<OutputLocationRow*>(prefix + "_output_folder")->shownText(), path("out")) << prefix.toStdString();
    };

    ImageCompressPage compress(feedback, picker, {});
    waitForTask(compress.handleDroppedFiles({path("in")}));
    chooseFolder(compress, "compress");
    EXPECT_EQ(compress.state().outputMode, "custom");
    EXPECT_EQ(compress.state().outputFolder, path("out"));
    ASSERT_TRUE(compress.startCompress());
    ASSERT_TRUE(runToEnd(compress.run()));
    EXPECT_TRUE(QFile::exists(path("out/a_compressed.jpg")));

    ImageMetadataRemovePage metadata(feedback, picker, {});
    // The compress run wrote into "out", so "in" still holds the single file a.jpg for the second
    // page.
    waitForTask(metadata.handleDroppedFiles({path("in")}));
    chooseFolder(metadata, "metadata");
    EXPECT_EQ(metadata.state().outputFolder, path("out"));
    ASSERT_TRUE(metadata.processFiles());
    ASSERT_TRUE(runToEnd(metadata.run()));
    EXPECT_TRUE(QFile::exists(path("out/a_clean.jpg")));
    // One question for each page's row. A run that asked again would raise the count to three or
    // more.
    EXPECT_EQ(picker->folderQuestions, 2);  // the rows' only: the runs asked for none
}

TEST_F(BatchPagesTest, MetadataSelectionDrivesTheRunAndMessage)
{
    QDir(dir.path()).mkpath("shots/sub");
    writeImage(path("shots/a.jpg"), 60, 40);
    writeImage(path("shots/b.PNG"), 60, 40);
    writeImage(path("shots/c.gif"), 60, 40);
    writeImage(path("shots/sub/d.webp"), 60, 40);
    ImageMetadataRemovePage page(feedback, picker, {});
    waitForTask(page.handleDroppedFiles({path("shots")}));
    // Four files lie in the folder but the GIF is not taken by this page, which leaves a.jpg,
    // b.PNG and d.webp, all selected as they are added.
    ASSERT_EQ(page.state().files.size(), 3);
    EXPECT_EQ(page.state().selection.size(), 3);
    EXPECT_FALSE(page.state().files.first().hasMetadata);
    // Takes b.PNG out of the selection, so the button's number falls from 3 to 2 while the file
    // stays in the list.
    page.toggleSelection(path("shots/b.PNG"));
    EXPECT_EQ(page.findChild<QPushButton*>(QStringLiteral("metadata_start"))->text(), QStringLiteral("开始处理 (2)"));
    ASSERT_TRUE(page.processFiles());
    ASSERT_TRUE(runToEnd(page.run()));
    EXPECT_EQ(page.state().successCount, 2);
    EXPECT_TRUE(QFile::exists(path("shots/a_clean.jpg")));
    // A WebP source comes out as PNG, while a.jpg keeps its format.
    EXPECT_TRUE(QFile::exists(path("shots/sub/d_clean.png")));
    // b.PNG was listed but not selected, so no output may exist for it.
    EXPECT_FALSE(QFile::exists(path("shots/b_clean.png")));
    EXPECT_EQ(feedback.state()->title, QStringLiteral("元数据清理完成"));
    // The message names the first output only; a.jpg stands first in the list, so its path is the
    // one expected.
    EXPECT_EQ(feedback.state()->message, QStringLiteral("成功 2 个，失败 0 个；首个输出：") + path("shots/a_clean.jpg"));

    ImageMetadataRemovePage broken(feedback, picker, {});
    waitForTask(broken.addFile(junk("bad.jpg")));
    ASSERT_TRUE(broken.processFiles());
    ASSERT_TRUE(runToEnd(broken.run()));
    // The same notifier still held the success of the first page, so the error severity can only
    // come from this run, in which the one file failed.
    EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::error);
}

TEST_F(BatchPagesTest, MetadataCompletedLineKeepsItsOwnTextInEveryTable)
{
    // The batch watermark's completed line reads differently; the two must not share one entry.
    const struct {
        brivanta::common::Language language;
        QString expected;
    } cases[] = {
        {brivanta::common::LANGUAGE_ZH_CN, QStringLiteral("完成: 成功 1, 失败 0")},
        {brivanta::common::LANGUAGE_ZH_TW, QStringLiteral("完成: 成功 1, 失敗 0")},
        {brivanta::common::LANGUAGE_EN_US, QStringLiteral("Done: 1 succeeded, 0 failed")},
    };
    writeImage(path("a.jpg"), 30, 20);
    for (const auto& c : cases) {
        // Each round loads its table before building its page. From the second round on,
        // a_clean.jpg is already in the folder from the round before, and the file must still
        // count as one success.
        setEffectiveTranslationTable(waitForTask(I18nService::load(c.language)));
        ImageMetadataRemovePage page(feedback, picker, {});
        waitForTask(page.addFile(path("a.jpg")));
        ASSERT_TRUE(page.processFiles());
        ASSERT_TRUE(runToEnd(page.run()));
        auto* status = page.findChild<QLabel*>(QStringLiteral("metadata_status"));
        // The language is printed as its number to tell which row of the table failed.
        ASSERT_NE(status, nullptr) << int(c.language);
        EXPECT_EQ(status->text(), c.expected) << int(c.language);
    }
    setEffectiveTranslationTable(nullptr);
}

TEST_F(BatchPagesTest, MetadataFileCountSaysOneFileInEnglish)
{
    setEffectiveTranslationTable(waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    writeImage(path("a.jpg"), 30, 20);
    writeImage(path("b.jpg"), 30, 20);
    ImageMetadataRemovePage page(feedback, picker, {});
    // Looks the label up on each call, so the check holds whether the page keeps it or makes it
    // anew. With no label it gives an empty string, which fails the comparison instead of
    // crashing.
    const auto shownCount = [&] {
        auto* count = page.findChild<QLabel*>(QStringLiteral("metadata_file_count"));
        return count ? count->text() : QString();
    };
    waitForTask(page.addFile(path("a.jpg")));
    EXPECT_EQ(shownCount(), "1 file");
    waitForTask(page.addFile(path("b.jpg")));
    EXPECT_EQ(shownCount(), "2 files");
    setEffectiveTranslationTable(nullptr);
}

// The shown tile list of the page (the listed files' or the results').
FileTileView* shownList(QWidget& page)
{
    // A page has more than one list, and the one that does not fit its state is hidden; the first
    // visible one is taken, and null is given when none is.
    for (FileTileView* view : page.findChildren<FileTileView*>()) {
        if (view->isVisibleTo(&page)) {
            return view;
        }
    }
    return nullptr;
}

// The pictures the shown list's tiles show, in its order.
QStringList shownPictures(QWidget& page)
{
    QStringList pictures;
    if (FileTileView* view = shownList(page)) {
        // Read from the list's model, since the tiles are painted and have no widgets to ask. With
        // no list shown the result is empty, just as for a list without files.
        for (int row = 0; row < view->tiles()->count(); ++row) {
            pictures << view->tiles()->picturePathAt(row);
        }
    }
    return pictures;
}

// A click at a point of the shown list's tile at `row`, given in the tile's own coordinates.
void clickTile(QWidget& page, int row, const std::function<QPointF(const QRectF&)>& at)
{
    FileTileView* view = shownList(page);
    ASSERT_NE(view, nullptr);
    // visualRect is in the coordinates of the viewport, so the click goes to the viewport and not
    // to the view around it.
    const QRectF tile(view->visualRect(view->tiles()->index(row)));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at(tile).toPoint());
}

// An absent label and a hidden one both give an empty string, so comparing with QString() means
// "not shown to the user".
QString shownText(QWidget& page, const char* key)
{
    auto* label = page.findChild<QLabel*>(QString::fromLatin1(key));
    return label && label->isVisibleTo(&page) ? label->text() : QString();
}

// A file listed keeps its row while others come and go and no file makes a widget; each batch's
// results are its own: a failure of the batch before, its files and its counts are not shown with
// the next one.
TEST_F(BatchPagesTest, CompressKeepsEachFilesTileAndShowsEachBatchOnItsOwn)
{
    const QString a = writeImage(path("a.jpg"), 60, 40);
    const QString b = writeImage(path("b.png"), 60, 40);
    const QString broken = junk("broken.jpg");
    ImageCompressPage page(feedback, picker, {});
    // The page is given a size and shown so that the tiles have real places for the clicks to land
    // on.
    page.resize(1200, 800);
    page.show();
    const auto bar = [&page] { return page.findChild<ToolRunBar*>(); };

    waitForTask(page.addPaths({a, broken}));
    // The baseline is taken with two files listed; adding a third and removing it again must come
    // back to the same number.
    const int widgets = int(page.findChildren<QWidget*>().size());
    EXPECT_EQ(shownPictures(page), (QStringList{a, broken}));
    waitForTask(page.addPaths({b}));
    EXPECT_EQ(shownPictures(page), (QStringList{a, broken, b}));
    EXPECT_TRUE(shownText(page, "file_list_count").startsWith(QStringLiteral("3 ")));
    // Row 2 is b.png, added last, so its removal leaves the first two rows as they were.
    clickTile(page, 2, [](const QRectF& tile) { return ImageGridTile::removeArea(tile).center(); });
    EXPECT_EQ(shownPictures(page), (QStringList{a, broken}));
    EXPECT_TRUE(shownText(page, "file_list_count").startsWith(QStringLiteral("2 ")));
    // Widgets given to deleteLater stay children until this event is handled. Without the flush
    // they would be counted although they are on their way out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(int(page.findChildren<QWidget*>().size()), widgets) << "a file added or removed made or took a widget";

    ASSERT_TRUE(page.startCompress());
    ASSERT_TRUE(runToEnd(page.run()));
    EXPECT_FALSE(bar()->isVisibleTo(&page));
    EXPECT_TRUE(shownText(page, "compress_failed_items").contains(QStringLiteral("broken.jpg")));
    // The failed file has no output, so its tile falls back to the source picture and keeps its
    // place in the order.
    EXPECT_EQ(shownPictures(page), (QStringList{path("a_compressed.jpg"), broken})) << "a result tile shows its output";
    // One success out of two files.
    EXPECT_TRUE(page.findChild<ToolResultCard*>()->content().detail.startsWith(QStringLiteral("1/2 ")));

    page.findChild<QPushButton*>(QStringLiteral("compress_continue"))->click();
    EXPECT_TRUE(shownPictures(page).isEmpty());
    EXPECT_FALSE(bar()->isVisibleTo(&page));
    // Looks at the hidden lists too: an emptied screen is not enough, as a list out of sight could
    // still keep the old batch.
    for (FileTileView* view : page.findChildren<FileTileView*>()) {
        EXPECT_EQ(view->tiles()->count(), 0) << "a list put away still holds its files";
    }
    waitForTask(page.addPaths({b}));
    EXPECT_EQ(shownPictures(page), QStringList{b});
    EXPECT_TRUE(bar()->isVisibleTo(&page));
    EXPECT_TRUE(shownText(page, "file_list_count").startsWith(QStringLiteral("1 ")));
    EXPECT_EQ(shownText(page, "compress_total"), QStringLiteral("原始大小 ") + CompressActions::formatBytes(QFileInfo(b).size()));
    ASSERT_TRUE(page.startCompress());
    ASSERT_TRUE(runToEnd(page.run()));
    EXPECT_EQ(shownText(page, "compress_failed_items"), QString()) << "the batch before's failure";
    ASSERT_EQ(shownPictures(page).size(), 1);
    // The ending is left open here, as only the name and the suffix matter to this check.
    EXPECT_TRUE(shownPictures(page).first().startsWith(path("b_compressed."))) << "only this batch's output";
    EXPECT_TRUE(page.findChild<ToolResultCard*>()->content().detail.startsWith(QStringLiteral("1/1 ")));
}

// A long list's records are made on the UI thread, whose heap gives its room back once they go,
// and a clear leaves no room kept for them: made on a worker, they would be freed into its arena.
TEST_F(BatchPagesTest, CompressKeepsItsRecordsOnTheUiThreadsHeapAndNoRoomAfterAClear)
{
    QStringList paths;
    for (int index = 0; index < 300; ++index) {
        // Plain text is enough, as adding a file does not decode it, and 300 of them are quick to
        // write.
        QFile file(path(QStringLiteral("photo_%1.jpg").arg(index)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not decoded here");
        paths.append(file.fileName());
    }
    ImageCompressPage page(feedback, picker, {});
    waitForTask(page.addPaths(paths));
    ASSERT_EQ(page.state().files.size(), 300);
    // glibc's cache of small blocks each thread keeps may hand the UI thread a few blocks it freed
    // from a worker's arena: at most 7 of a size, and the names and extensions here come in three.
    constexpr int kHandedBackAtMost = 3 * 7;
    int elsewhere = 0;
    // Two strings are looked at for each file, 600 in all, by the address of their characters.
    // Records made on a worker would put far more than the allowed 21 elsewhere.
    for (const CompressFile& file : page.state().files) {
        elsewhere += test::isOnTheMainHeap(file.name.constData()) ? 0 : 1;
        elsewhere += test::isOnTheMainHeap(file.extension.constData()) ? 0 : 1;
    }
    // The rule on arenas is glibc's own, so with another allocator only the capacity below is
    // checked.
    if (test::kHeapIsGlibcs) {
        EXPECT_LE(elsewhere, kHandedBackAtMost);
    }
    page.clearFiles();
    // The capacity is asked and not the size, because QList::clear may empty a list and still keep
    // its memory.
    EXPECT_EQ(page.state().files.capacity(), 0);
}

// While a run compresses the list no tile offers its removal; each file's tile tells its status as
// the run reaches it, and the others stay as they were.
TEST_F(BatchPagesTest, CompressTellsEachFilesStatusOnItsOwnTileAndRemovesNothingDuringARun)
{
    const QString a = writeImage(path("a.jpg"), 60, 40);
    const QString b = writeImage(path("b.jpg"), 60, 40);
    ImageCompressPage page(feedback, picker, {});
    page.resize(1200, 800);
    page.show();
    waitForTask(page.addPaths({a, b}));
    FileTileView* view = shownList(page);
    ASSERT_NE(view, nullptr);
    QStringList told;
    // Connected after the files were added, so the first entry comes from the start of the run and
    // not from filling the list.
    QObject::connect(view->tiles(), &QAbstractItemModel::dataChanged, &page,
                     [&told](const QModelIndex& from, const QModelIndex& to) { told << QStringLiteral("%1..%2").arg(from.row()).arg(to.row()); });
    ASSERT_TRUE(page.startCompress());
    // startCompress alone must already lock the list; the run has not been carried on yet at this
    // point.
    EXPECT_FALSE(view->tiles()->actionAreaAt(FileTileAction::remove, 0, QRectF(view->visualRect(view->tiles()->index(0)))));
    // Clicks the spot where the remove mark would stand, to show that the mark is inactive as well
    // as not offered.
    clickTile(page, 1, [](const QRectF& tile) { return ImageGridTile::removeArea(tile).center(); });
    EXPECT_EQ(page.state().files.size(), 2);
    ASSERT_TRUE(runToEnd(page.run()));
    EXPECT_EQ(page.state().files.size(), 2);
    // The phase told every tile at the start; then each file its own tile, as it began and ended.
    EXPECT_EQ(told.mid(0, 1), QStringList{"0..1"}) << told.join(' ').toStdString();
    EXPECT_TRUE(told.contains("0..0") && told.contains("1..1")) << told.join(' ').toStdString();
}

// A page built in Chinese and switched to English says its run's busy words in English.
TEST_F(BatchPagesTest, MetadataSaysItsBusyWordsInTheLanguageInForce)
{
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    setEffectiveTranslationTable(waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    const QString a = writeImage(path("a.jpg"), 60, 40);
    ImageMetadataRemovePage page(feedback, picker, {});
    waitForTask(page.addFiles({a}));
    // Switched after the page was built and its file listed, so a busy text fixed at construction
    // would still be Chinese.
    setEffectiveTranslationTable(waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    ASSERT_TRUE(page.processFiles());
    EXPECT_EQ(page.findChild<QPushButton*>(QStringLiteral("metadata_start"))->text(),
              tr(QStringLiteral("image_tools.layout.processing"), QStringLiteral("处理中...")));
    // The comparison above would also hold if both sides fell back to the Chinese text; this one
    // rules that out.
    EXPECT_FALSE(page.findChild<QPushButton*>(QStringLiteral("metadata_start"))->text().contains(QStringLiteral("处理中")));
    ASSERT_TRUE(runToEnd(page.run()));
}

// The selection, the counts and the start are shown on the parts the list was given, a press on a
// tile toggles its file's selection, and a list cleared and given again shows no count of the run
// before.
TEST_F(BatchPagesTest, MetadataShowsTheSelectionAndTheRunOnThePartsItKeeps)
{
    const QString a = writeImage(path("a.jpg"), 60, 40);
    const QString b = writeImage(path("b.jpg"), 60, 40);
    ImageMetadataRemovePage page(feedback, picker, {});
    page.resize(1200, 800);
    page.show();
    waitForTask(page.addFiles({a, b}));
    // A QPointer turns null when its widget is destroyed, so the later comparison after the run
    // shows that the button was kept and not built again.
    const QPointer<QPushButton> start = page.findChild<QPushButton*>(QStringLiteral("metadata_start"));
    auto* selectAll = page.findChild<QPushButton*>(QStringLiteral("metadata_select_all"));
    FileTileView* view = shownList(page);
    ASSERT_TRUE(start && selectAll && view);
    // The typed model gives access to each file's record by row, which the general tile list does
    // not offer.
    auto* tiles = dynamic_cast<FileTiles<MetadataImageFile>*>(view->tiles());
    ASSERT_NE(tiles, nullptr);
    const int widgets = int(page.findChildren<QWidget*>().size());
    const auto pressA = [&page] { clickTile(page, 0, [](const QRectF& tile) { return tile.center(); }); };

    struct Step {
        const char* what;
        std::function<void()> act;
        QString selected;  // the "selected" count shown; empty: none shown
        QString selectAllText;
        QString startText;
        bool startEnabled;
    };
    // The steps build on each other. Both files begin selected, so pressing a leaves b (1), the
    // first click on the button selects both (2), the second clears them (0, start disabled), and
    // pressing a selects it alone for the run below.
    const Step steps[] = {
        {"a deselected", pressA, "已选 1", "全选", "开始处理 (1)", true},
        {"all selected", [&] { selectAll->click(); }, "已选 2", "取消全选", "开始处理 (2)", true},
        {"none selected", [&] { selectAll->click(); }, QString(), "全选", "开始处理 (0)", false},
        {"a selected", pressA, "已选 1", "全选", "开始处理 (1)", true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(shownText(page, "metadata_selected_count"), step.selected);
        EXPECT_EQ(selectAll->text(), step.selectAllText);
        EXPECT_EQ(start->text(), step.startText);
        EXPECT_EQ(start->isEnabled(), step.startEnabled);
    }
    EXPECT_TRUE(page.state().selection.contains(a));
    EXPECT_FALSE(page.state().selection.contains(b));
    EXPECT_EQ(int(page.findChildren<QWidget*>().size()), widgets) << "a selection made or took a widget";

    ASSERT_TRUE(page.processFiles());
    EXPECT_EQ(start->text(), QStringLiteral("处理中..."));
    // Asks the model directly with a tile rectangle of its own, so the answer depends on the run
    // and not on where the view has placed the tile.
    EXPECT_FALSE(tiles->actionAreaAt(FileTileAction::remove, 0, QRectF(0, 0, 180, 212))) << "no removal during a run";
    ASSERT_TRUE(runToEnd(page.run()));
    EXPECT_EQ(page.findChild<QPushButton*>(QStringLiteral("metadata_start")), start);
    // The selection survives the run, so the button goes back to its count of one.
    EXPECT_EQ(start->text(), QStringLiteral("开始处理 (1)"));
    EXPECT_EQ(shownText(page, "metadata_status"), QStringLiteral("完成: 成功 1, 失败 0"));
    EXPECT_EQ(tiles->at(0).status, MetadataFileStatus::success);
    // b was not selected, so the run leaves its status untouched.
    EXPECT_EQ(tiles->at(1).status, MetadataFileStatus::pending);
    EXPECT_TRUE(tiles->actionAreaAt(FileTileAction::remove, 0, QRectF(0, 0, 180, 212)));

    // Its remove mark takes the file off the list.
    clickTile(page, 1, [](const QRectF& tile) { return MetadataFileTile::removeArea(tile).center(); });
    EXPECT_EQ(page.state().files.size(), 1);
    page.findChild<QPushButton*>(QStringLiteral("metadata_clear"))->click();
    // The model fetched before the run is still the one in use; a clear empties it and does not
    // replace it.
    EXPECT_EQ(tiles->count(), 0);
    waitForTask(page.addFiles({b}));
    EXPECT_EQ(shownText(page, "metadata_status"), QString()) << "the run before's count";
    EXPECT_EQ(shownText(page, "metadata_file_count"), QStringLiteral("1 个文件"));
    ASSERT_EQ(tiles->count(), 1);
    EXPECT_EQ(tiles->at(0).name, QStringLiteral("b.jpg"));
    EXPECT_EQ(tiles->at(0).status, MetadataFileStatus::pending);
}

// Files are read a few at once and listed in the order they were given, with what each holds.
TEST_F(BatchPagesTest, MetadataListsManyFilesInTheirOrderWithWhatEachHolds)
{
    QStringList paths;
    for (int index = 0; index < 40; ++index) {
        // Padded to two digits, p00 to p39, so the names sort in the order they are given.
        paths << writeImage(path(QStringLiteral("p%1.jpg").arg(index, 2, 10, QLatin1Char('0'))), 30, 20);
    }
    // Placed in the middle, between p06 and p07. It fails to be read, and must neither lose its
    // place nor shift the files after it.
    paths.insert(7, junk("broken.jpg"));
    ImageMetadataRemovePage page(feedback, picker, {});
    // The first path is given a second time at the end: 42 go in, and the 41 different ones must
    // come out, each at its first place.
    waitForTask(page.addFiles(paths + QStringList{paths.first()}));
    QStringList listed;
    for (const MetadataImageFile& file : page.state().files) {
        listed << file.path;
    }
    EXPECT_EQ(listed, paths);
    EXPECT_EQ(page.state().selection.size(), paths.size());
    // The size comes from the file itself, so it is known even for one that is no picture.
    EXPECT_EQ(page.state().files.at(7).size, QFileInfo(paths.at(7)).size());
    EXPECT_FALSE(page.state().files.at(7).hasMetadata);
}

// A cleared metadata list keeps no room for its thousands of files and their selection.
TEST_F(BatchPagesTest, MetadataClearKeepsNoRoomForItsFiles)
{
    QStringList paths;
    for (int index = 0; index < 40; ++index) {
        paths << writeImage(path(QStringLiteral("q%1.jpg").arg(index)), 30, 20);
    }
    ImageMetadataRemovePage page(feedback, picker, {});
    // Added in two parts, 15 and then 25, so the list also grows by a later add before it is
    // cleared.
    waitForTask(page.addFiles(paths.mid(0, 15)));
    waitForTask(page.addFiles(paths.mid(15)));
    ASSERT_EQ(page.state().files.size(), paths.size());
    page.clearFiles();
    EXPECT_EQ(page.state().files.size(), 0);
    EXPECT_EQ(page.state().files.capacity(), 0);
    // The selection is a container of its own and has to give its memory back separately from the
    // files.
    EXPECT_EQ(page.state().selection.capacity(), 0);
}

// The stops of a shown page in Tab order, by their names.
QStringList tabStops(QWidget& page)
{
    QStringList stops;
    // Qt's focus chain is a ring through the window's widgets, hidden and disabled ones included,
    // so the walk ends when it is back at the page.
    for (QWidget* w = page.nextInFocusChain(); w != &page; w = w->nextInFocusChain()) {
        // Keeps what a Tab press could stop at. isVisible is true only when the page is shown, so
        // callers must show it first; widgets without a name are left out.
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty()) {
            stops << w->objectName();
        }
    }
    return stops;
}

// Tab reads each state's work area (the list's buttons, the results' actions) before the settings
// beside it, and the results' actions in the order they stand, batch after batch.
TEST_F(BatchPagesTest, TabReadsTheWorkAreaBeforeTheSettingsInEachState)
{
    const QString a = writeImage(path("a.jpg"), 60, 40);
    // True when the names appear in this order, with other stops allowed between them. A missing
    // name has index -1, which is never above last, so it fails as well: for stops x, y and names
    // y, x the places are 1 and 0, and 0 <= 1 gives false.
    const auto inOrder = [](const QStringList& stops, const QStringList& names) {
        qsizetype last = -1;
        for (const QString& name : names) {
            const qsizetype at = stops.indexOf(name);
            if (at <= last) {
                return false;
            }
            last = at;
        }
        return true;
    };
    ImageCompressPage compress(feedback, picker, {});
    compress.resize(1200, 800);
    compress.show();
    // The second round shows that going from the list to the results and back leaves the order as
    // it was.
    for (int batch = 0; batch < 2; ++batch) {
        SCOPED_TRACE(batch);
        waitForTask(compress.addPaths({a}));
        EXPECT_TRUE(inOrder(tabStops(compress), {"file_list_add", "file_list_clear", "compress_file_tiles", "compress_suffix", "compress_start"}))
            << tabStops(compress).join(' ').toStdString();
        ASSERT_TRUE(compress.startCompress());
        ASSERT_TRUE(runToEnd(compress.run()));
        EXPECT_TRUE(inOrder(tabStops(compress), {"process_result_open_folder", "compress_result_tiles", "compress_continue", "compress_suffix"}))
            << tabStops(compress).join(' ').toStdString();
        // Brings the page back to its empty state, so the next round can add the same file again.
        compress.findChild<QPushButton*>(QStringLiteral("compress_continue"))->click();
    }

    ImageMetadataRemovePage metadata(feedback, picker, {});
    metadata.resize(1200, 800);
    metadata.show();
    waitForTask(metadata.addFiles({a}));
    EXPECT_TRUE(inOrder(tabStops(metadata), {"metadata_select_all", "metadata_add_more", "metadata_file_tiles", "metadata_suffix", "metadata_start"}))
        << tabStops(metadata).join(' ').toStdString();
}

// A setting given by the page's own calls shows on its control as one the user gave there does.
TEST_F(BatchPagesTest, ASettingGivenByThePageShowsOnItsControl)
{
    const QString a = writeImage(path("a.jpg"), 60, 40);
    ImageCompressPage compress(feedback, picker, {});
    waitForTask(compress.addPaths({a}));
    compress.setQuality(50);
    compress.setSizeLimit(true);
    EXPECT_EQ(compress.findChild<SliderSettingTile*>(QStringLiteral("compress_quality"))->badgeText(), QStringLiteral("50%"));
    // The badge shows the share saved, 100 - 50, and not the quality itself.
    EXPECT_EQ(shownText(compress, "compress_estimate_badge"), QStringLiteral("-50%"));
    EXPECT_TRUE(compress.findChild<SwitchSettingTile*>()->value());
    // The width field belongs to the size limit and is visible only while that is on; the page is
    // not shown, hence isVisibleTo.
    EXPECT_TRUE(compress.findChild<QLineEdit*>(QStringLiteral("compress_max_width"))->isVisibleTo(&compress));

    ImageMetadataRemovePage metadata(feedback, picker, {});
    // No file is added first: the setting and its control work on an empty page too.
    metadata.setKeepOrientation(false);
    EXPECT_FALSE(metadata.findChild<SwitchSettingTile*>()->value());
}

// Typed into the form as a user would: the run is refused with the reason and nothing is written.
void typeInto(QWidget& page, const char* key, const QString& text)
{
    auto* edit = page.findChild<QLineEdit*>(QString::fromLatin1(key));
    ASSERT_NE(edit, nullptr) << key;
    edit->setText(text);
    // setText does not send textEdited, which QLineEdit keeps for changes by the user, so it is
    // sent by hand for the page to take the text as typed.
    Q_EMIT edit->textEdited(text);
}

TEST_F(BatchPagesTest, SuffixesThatLeaveTheFolderAreRefusedInTheFormWithTheirReason)
{
    // Two levels deep, so that an output climbing out would still land inside the temporary
    // folder, where the checks at the end can find it: a/b/photo/../../escaped comes down to
    // a/escaped.
    QDir(dir.path()).mkpath("a/b");
    const QString photo = writeImage(path("a/b/photo.png"), 60, 40);
    // Each suffix is paired with its own reason. The first holds both slashes and "..", and the
    // reason about the slashes is the one given.
    const std::pair<QString, QString> cases[] = {
        {"/../../escaped", "文件名后缀不能包含 / 或 \\"},
        {"..", "文件名后缀不能包含“..”"},
        {"_a\tb", "文件名后缀不能包含控制字符"},
    };
    for (const auto& [suffix, reason] : cases) {
        ImageCompressPage compress(feedback, picker, {});
        waitForTask(compress.addPaths({photo}));
        typeInto(compress, "compress_suffix", suffix);
        // The refusal comes from the start call itself, so there is no run to carry to its end.
        EXPECT_FALSE(compress.startCompress());
        ASSERT_TRUE(feedback.state());
        EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::error);
        EXPECT_EQ(feedback.state()->message, reason) << suffix.toStdString();

        // Overwrites the message left by the compress page; without it the metadata check below
        // would pass on that old text, as both expect the same reason.
        feedback.info(QString());
        ImageMetadataRemovePage metadata(feedback, picker, {});
        waitForTask(metadata.addFile(photo));
        typeInto(metadata, "metadata_suffix", suffix);
        EXPECT_FALSE(metadata.processFiles());
        ASSERT_TRUE(feedback.state());
        EXPECT_EQ(feedback.state()->message, reason) << suffix.toStdString();
    }
    // Only files are listed, so the folder "a" does not count. Together the three checks cover
    // each level an output could have reached.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
    EXPECT_EQ(QDir(path("a")).entryList(QDir::Files), QStringList());
    EXPECT_EQ(QDir(path("a/b")).entryList(QDir::Files), QStringList{"photo.png"});
}

}  // namespace
}  // namespace tolvane
