/*
 * Tests the PDF split tool at two levels: plain functions that estimate file counts, word file
 * sizes and filter drops, and a whole page widget driven through loading, marking and splitting
 * sample PDFs. The page tests share a fixture that writes a ten-page and a three-page document to
 * a temporary folder and shows the page in a themed window. A typical test loads a document,
 * queues a folder in the scripted picker, runs the split to its end, then reads the page's result
 * and the feedback notifier. Loading, rendering and layout finish asynchronously, so tasks must be
 * awaited and events processed before widgets are inspected.
 */
#include "features/document_tools/presentation/pages/pdf_split/pdf_split_rules.h"
#include "features/document_tools/presentation/pages/pdf_split/page_thumbnail_tile.h"
#include "features/document_tools/presentation/pages/pdf_split/pdf_split_page.h"

#include "testing/platform_fakes/scripted_picker.h"
#include "tests/features/document_tools/pages/folder_in_sight.h"
#include "tests/features/document_tools/pages/keyboard_start.h"
#include "tests/features/document_tools/pages/run_to_end.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_document/sample_pdfs.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/themed_placement/themed_placement.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/translated_texts.h"
#include "core/theme/app_theme.h"
#include "core/i18n/i18n_service.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/tool_page/tool_run_progress.h"
#include "core/widgets/tool_page/tool_file_input.h"
#include "testing/i18n_checks/texts_follow_the_language.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

using tolvane::testing::waitForTask;

TEST(SplitRulesTest, OutputCountEstimate)
{
    struct Case {
        int pages;
        SplitMode mode;
        int perFile;
        const char* ranges;
        int expected;
    };
    // By page count the estimate rounds up: 10 pages in threes make 3+3+3+1, so 4 files. By range
    // it counts the non-blank pieces between commas without checking them against the document:
    // "1-5, 8, 10-15" is 3 although page 15 does not exist, "1-3,,5" is 2, and even "abc" is 1.
    // With no pages the estimate is 0.
    const Case cases[] = {
        {10, SplitMode::byPageCount, 3, "", 4},      {10, SplitMode::byPageCount, 10, "", 1},
        {10, SplitMode::eachPage, 1, "", 10},        {10, SplitMode::byRange, 1, "1-5, 8, 10-15", 3},
        {10, SplitMode::byRange, 1, "1-3,,5", 2},    {10, SplitMode::byRange, 1, " , ", 0},
        {10, SplitMode::byRange, 1, "", 0},          {10, SplitMode::byRange, 1, "abc", 1},
        {0, SplitMode::eachPage, 1, "1-2", 0},       {0, SplitMode::byPageCount, 3, "", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(calculateOutputFileCount(c.pages, c.mode, c.perFile, QString::fromUtf8(c.ranges)), c.expected)
            << c.pages << " " << int(c.mode) << " " << c.ranges;
    }
}

TEST(SplitRulesTest, FileSizeText)
{
    // Zero and negative sizes both read "0 B", and plain bytes are used up to 1023. Small values
    // in larger units keep one decimal (1536 / 1024 = 1.5), while 100 KB and 150 MB drop it. TB is
    // the last unit, so 5 * 1024^5 bytes read 5 * 1024 = 5120 TB; the LL suffix there keeps the
    // product from overflowing int.
    const std::vector<std::pair<qint64, const char*>> cases = {
        {0, "0 B"},
        {-5, "0 B"},
        {1023, "1023 B"},
        {1024, "1.0 KB"},
        {1536, "1.5 KB"},
        {100 * 1024, "100 KB"},
        {1024 * 1024, "1.0 MB"},
        {150LL * 1024 * 1024, "150 MB"},
        {5LL * 1024 * 1024 * 1024 * 1024 * 1024, "5120 TB"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(formatSplitFileSize(bytes), QString::fromUtf8(text)) << bytes;
    }
}

TEST(DocumentWidgetsTest, DropsAreFilteredByTheTextAfterTheLastDot)
{
    const QStringList pdf{QStringLiteral("pdf")};
    // The extension match ignores case, so Report.PDF passes. The last path has its only dot in a
    // folder name: the text after it is "old/readme", which is no accepted type. The folder
    // "archive" has no dot and is refused too.
    EXPECT_EQ(filterDroppedEntries({{"/a/Report.PDF"}, {"/a/notes.txt"}, {"/a/archive", true}, {"/data.old/readme"}}, pdf,
                                   true, false)
                  .accepted,
              QStringList{"/a/Report.PDF"});
    // An empty type list puts no condition on the extension, so the folder refused above under the
    // same flags and a text file both pass, in the order they were dropped.
    EXPECT_EQ(filterDroppedEntries({{"/a/folder", true}, {"/b/x.txt"}}, {}, true, false).accepted,
              (QStringList{"/a/folder", "/b/x.txt"}));

    // The drop callback captures these two by reference, so they are declared before the zone and
    // outlive it.
    QStringList dropped;
    int calls = 0;
    ToolFileInput zone({.look = ToolFileInput::Look::accentCard,
                        .accent = [](const ThemeData&) { return QColor(Qt::red); },
                        .title = "t",
                        .subtitle = "s",
                        .glyph = "call_split",
                        .takesFolders = false,
                        .acceptedTypes = pdf,
                        .onFilesDropped = [&](const QStringList& paths) {
                            ++calls;
                            dropped = paths;
                        }});
    // A mixed drop reports just its accepted paths, in one call. The next drop has none, so the
    // callback stays silent: the count remains 1 and the earlier list is not overwritten by an
    // empty one.
    zone.handleDroppedEntries({{"/x/a.txt"}, {"/x/b.pdf"}, {"/x/c.doc"}});
    zone.handleDroppedEntries({{"/x/a.txt"}});
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(dropped, QStringList{"/x/b.pdf"});

    // The percentage rounds as every progress block's does: a run nearly done reads 100%.
    EXPECT_EQ(ToolRunProgressBlock::percentText(0.999), QStringLiteral("100%"));
    // 99.4 rounds down to 99, whereas the 99.9 above rounds up to 100.
    EXPECT_EQ(ToolRunProgressBlock::percentText(0.994), QStringLiteral("99%"));
    EXPECT_EQ(ToolRunProgressBlock::percentText(1.0), QStringLiteral("100%"));
    EXPECT_EQ(ToolRunProgressBlock::percentText(0.0), QStringLiteral("0%"));
}

// Gives each page test its own page, picker, notifier and temporary folder, so queued folders,
// marks and messages do not carry over from one test to the next.
class SplitPageTest : public ::testing::Test {
protected:
    SplitPageTest()
    {
        // The base names matter: the split builds its output names from them, which is why later
        // tests expect files such as ten_part_1.pdf.
        ten = writeSamplePdf(dir.filePath("ten.pdf"), 10);
        three = writeSamplePdf(dir.filePath("three.pdf"), 3);
        // The fixture holds the page by raw pointer and never deletes it itself. A test that
        // builds another page must therefore replace the placement along with it, as the width
        // test does.
        page = new PDFSplitPage(feedback, picker, [] {});
        placed = std::make_unique<ThemedPlacement>(page, theme);
        placed->view()->window()->resize(1280, 900);
    }
    // Waits in two stages, because the thumbnails may still be rendering when the selection task
    // is done; the last event pass lets the widgets settle. A failed assertion here leaves only
    // this helper, not the calling test, so tests still check the state they rely on.
    void load(const QString& path)
    {
        waitForTask(page->selectFile(path));
        ASSERT_TRUE(pumpUntil([&] { return !page->isLoadingThumbnails(); }));
        QApplication::processEvents();
    }

    // Members are destroyed in reverse order: the placement goes first, while the notifier, picker
    // and theme it was set up with still exist, and the folder with the sample files goes last.
    QTemporaryDir dir;
    QString ten;
    QString three;
    AppFeedbackNotifier feedback;
    std::shared_ptr<ScriptedPicker> picker = std::make_shared<ScriptedPicker>();
    ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    PDFSplitPage* page;
    std::unique_ptr<ThemedPlacement> placed;
};

TEST_F(SplitPageTest, LoadingShowsEveryPageAndMarksOnlyChangeTheLook)
{
    load(ten);
    EXPECT_EQ(page->pageCount(), 10);
    ASSERT_EQ(page->thumbnails().size(), 10);
    EXPECT_FALSE(page->thumbnails().first().isEmpty());
    const auto tiles = page->findChildren<PageThumbnailTile*>();
    ASSERT_EQ(tiles.size(), 10);
    EXPECT_TRUE(std::all_of(tiles.begin(), tiles.end(), [](auto* tile) { return tile->isMarked() && tile->hasImage(); }));
    EXPECT_EQ(page->calculateOutputFileCount(), 10);  // one page per file
    // A fresh document has all its pages marked. The first toggle from that state narrows the
    // marks to the page itself, giving {3} rather than the other nine, and toggling the last
    // marked page off brings all ten back.
    page->togglePage(3);
    EXPECT_EQ(page->selectedPages(), QList<int>{3});
    page->togglePage(3);
    EXPECT_EQ(page->selectedPages().size(), 10);
    page->setPagesPerFile(3);
    EXPECT_EQ(page->calculateOutputFileCount(), 4);
    // Zero pages per file is ignored and the earlier 3 stays in force, so the estimate is still 4.
    page->setPagesPerFile(0);
    EXPECT_EQ(page->calculateOutputFileCount(), 4);
    QApplication::processEvents();
    EXPECT_TRUE(saveTestScreenshot(placed->frame(), QStringLiteral("document_tools_pdf_split.png")));
}

TEST_F(SplitPageTest, ANewerLoadWinsAndAClearDropsWhatArrives)
{
    // The ten-page load is requested first but awaited last, so its outcome may be seen after that
    // of the newer request. The page must go by the order of the requests, not by the order in
    // which they finish.
    auto first = page->selectFile(ten);
    waitForTask(page->selectFile(three));
    waitForTask(std::move(first));
    ASSERT_TRUE(pumpUntil([&] { return !page->isLoadingThumbnails(); }));
    EXPECT_EQ(page->chosenFile(), three);
    EXPECT_EQ(page->pageCount(), 3);
    EXPECT_EQ(page->thumbnails().size(), 3);

    // Awaits only the selection, unlike load(), so that rendering can still be under way when the
    // file is cleared.
    waitForTask(page->selectFile(ten));
    page->clearFile();
    EXPECT_FALSE(page->chosenFile());
    // The rendering of the cleared file ends unseen.
    QThreadPool::globalInstance()->waitForDone();
    // Thumbnails finished on worker threads reach the page through the event loop. Without these
    // passes after the pool has drained, late images would get no chance to arrive and the empty
    // check below would prove little. The second pass handles what the first one posted.
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(page->thumbnails().isEmpty());
    EXPECT_EQ(page->pageCount(), 0);
}

// A document whose page tree cannot be read (a /Pages node that lists itself among its kids) is
// refused where it is added, in the tables' words; the page keeps the document it showed.
TEST_F(SplitPageTest, ADocumentWhosePagesCannotBeReadIsRefusedAndThePageKeepsItsDocument)
{
    load(ten);
    const QString looping = dir.filePath("looping.pdf");
    QFile file(looping);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // References count these strings from 1, so "2 0 R" is the /Pages node and its /Kids array
    // names that node itself before the real page, object 3. Code that walks the tree without
    // noticing this would never reach an end.
    file.write(pdfOfObjects({"<< /Type /Catalog /Pages 2 0 R >>",
                             "<< /Type /Pages /Kids [2 0 R 3 0 R] /Count 2 /MediaBox [0 0 612 792] >>",
                             "<< /Type /Page /Parent 2 0 R >>"}));
    // Closing flushes the buffered bytes, so the page reads the complete file.
    file.close();
    // load() also covers the refusal: if the page stayed in its loading state after refusing a
    // file, the wait inside would fail.
    load(looping);
    EXPECT_EQ(page->chosenFile(), ten);
    EXPECT_EQ(page->pageCount(), 10);
    EXPECT_EQ(page->findChildren<PageThumbnailTile*>().size(), 10);
    ASSERT_TRUE(feedback.state().has_value());
    EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::warning);
    // Looks for the translation key behind the message instead of its wording, so the text can be
    // reworded without touching this test.
    EXPECT_TRUE(TranslatedTexts::keysOf(feedback.state()->message).contains(QStringLiteral("document_tools.result.not_a_pdf")))
        << feedback.state()->message.toStdString();

    // A refusal must not block the next choice of file.
    load(three);
    EXPECT_EQ(page->pageCount(), 3);
}

TEST_F(SplitPageTest, SplitAsksForAFolderOnceAndReportsItsOutcome)
{
    load(ten);
    // No folder is queued yet, so the picker answers as if cancelled. The run then ends quietly,
    // with neither a result nor a message.
    runToItsEnd(page->startRun(), page->run());  // the folder picker is cancelled
    EXPECT_EQ(picker->folderQuestions, 1);
    EXPECT_FALSE(page->isBusy());
    EXPECT_FALSE(page->result());
    EXPECT_FALSE(feedback.state().has_value());

    const QString out = dir.filePath("parts");
    picker->folders.append(out);
    page->setPagesPerFile(3);
    runToItsEnd(page->startRun(), page->run());
    ASSERT_TRUE(page->result());
    EXPECT_TRUE(page->result()->success);
    // This test installs no translation table, and the texts are expected in Chinese.
    EXPECT_EQ(page->result()->title, QStringLiteral("拆分完成"));
    // The whole folder, here and on its row: its last name alone ("parts") tells nothing.
    EXPECT_EQ(page->result()->message, QStringLiteral("已生成 4 个文件到 ") + QDir::toNativeSeparators(out));
    QApplication::processEvents();
    auto* folderRow = page->findChild<ElidedLabel*>(QStringLiteral("pdf_split_output_dir_path"));
    ASSERT_NE(folderRow, nullptr);
    EXPECT_EQ(folderRow->text(), QDir::toNativeSeparators(out));
    expectBothEndsInSight(folderRow, QDir::toNativeSeparators(out));
    // The result points at the first of the four files, not at the folder.
    EXPECT_EQ(page->result()->outputPath, QDir(out).filePath("ten_part_1.pdf"));
    EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::success);
    EXPECT_EQ(page->saveFolder(), out);

    page->setSplitMode(SplitMode::byRange);
    // The first range writes one file. The single number 20 is treated as the range 20-20, which
    // lies beyond page 10 and fails. One failure is enough to make success false, but because
    // something was written the message is a warning.
    page->setRangeText(QStringLiteral("1-2, 20"));
    runToItsEnd(page->startRun(), page->run());
    // One question was cancelled and one answered; this third run reuses the remembered folder and
    // asks nothing.
    EXPECT_EQ(picker->folderQuestions, 2);  // the chosen folder stays
    EXPECT_FALSE(page->result()->success);
    EXPECT_EQ(page->result()->title, QStringLiteral("部分拆分完成"));
    EXPECT_EQ(page->result()->message, QStringLiteral("已生成 1 个文件，1 项失败：范围 20-20 没有有效页面"));
    EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::warning);

    // The run finds no usable range in this text, although the estimate counts an unreadable piece
    // as one file. Nothing is written, so the result carries no output folder.
    page->setRangeText(QStringLiteral("x"));
    runToItsEnd(page->startRun(), page->run());
    EXPECT_EQ(page->result()->title, QStringLiteral("拆分失败"));
    EXPECT_EQ(page->result()->message, QStringLiteral("未指定页面范围"));
    EXPECT_FALSE(page->result()->outputDir);
    EXPECT_EQ(feedback.state()->message, QStringLiteral("拆分失败：未指定页面范围"));
}

// Qt PDF leaves what a page does not paint transparent; the tiles show the pages on white paper
// under either theme, here at the blank left margin of page 1.
TEST_F(SplitPageTest, PagesAreDrawnOnWhitePaperInBothThemes)
{
    load(ten);
    // The document is loaded once and the theme changes around it, so the same tile has to look
    // right under both.
    for (const ThemeData& shown : {AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor),
                                   AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor)}) {
        SCOPED_TRACE(shown.brightness() == Brightness::dark ? "dark" : "light");
        placed->setTheme(shown);
        auto* tile = page->findChild<PageThumbnailTile*>(QStringLiteral("pdf_split_page_tile_1"));
        ASSERT_NE(tile, nullptr);
        // Makes sure the colour below is sampled from a rendered page and not from a tile still
        // waiting for its image.
        ASSERT_TRUE(tile->hasImage());
        EXPECT_EQ(placed->colourAt(tile, QPoint(4, 68)), QColor(Qt::white));
    }
}

// The pages-per-file numbers take the theme they are shown in, the dark one included: numbers
// worded in the default theme's dark ink were unreadable on the dark card.
TEST_F(SplitPageTest, PagesPerFileNumbersTakeTheShownTheme)
{
    // The fixture shows the page in the light theme, so starting with dark forces a real change,
    // and the second round checks the way back.
    for (const ThemeData& shown : {AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor),
                                   AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor)}) {
        SCOPED_TRACE(shown.brightness() == Brightness::dark ? "dark" : "light");
        placed->setTheme(shown);
        QApplication::processEvents();
        auto* five = page->findChild<QPushButton*>(QStringLiteral("pdf_split_pages_5"));
        ASSERT_NE(five, nullptr);
        EXPECT_TRUE(five->styleSheet().contains(QStringLiteral("color: ") + shown.colorScheme.onSurface.name()))
            << five->styleSheet().toStdString();
    }
}

// At the widths a window that is not maximised gives the page, the settings fit their column: no
// sideways scrolling, and every mode's title and description are shown whole inside its option.
TEST_F(SplitPageTest, TheSettingsFitTheirColumnAtEveryWidth)
{
    // The English descriptions are the longer ones: they wrap onto a second line at 1024.
    setEffectiveTranslationTable(waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    // The translation table is shared by the whole process. The destructor restores it even when
    // an assertion leaves the test early; otherwise later tests would run in English.
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    // The fixture's page was built before the English table was in force, so a new page is built,
    // with a new placement to match.
    page = new PDFSplitPage(feedback, picker, [] {});
    placed = std::make_unique<ThemedPlacement>(page, theme);
    load(ten);
    for (const int width : {1280, 1024, 960}) {
        SCOPED_TRACE(width);
        placed->view()->window()->resize(width, 900);
        QApplication::processEvents();
        // A resize can post further layout work, for instance when a label wraps at its new width;
        // the second pass lets that finish before anything is measured.
        QApplication::processEvents();
        for (QScrollArea* area : page->findChildren<QScrollArea*>()) {
            // The settings column is recognised as the visible scroll area that contains a line
            // edit, which leaves out other scroll areas on the page.
            if (area->isVisible() && area->widget() && area->widget()->findChild<QLineEdit*>()) {
                // A scroll bar maximum of 0 means the content is no wider than its viewport.
                EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0) << "the settings scroll sideways";
            }
        }
        for (int mode = 0; mode < 3; ++mode) {
            auto* option = page->findChild<QPushButton*>(QStringLiteral("pdf_split_mode_%1").arg(mode));
            ASSERT_NE(option, nullptr);
            const QList<ElidedLabel*> labels = option->findChildren<ElidedLabel*>();
            ASSERT_EQ(labels.size(), 2);
            for (ElidedLabel* label : labels) {
                const QRect shown = label->geometry();
                // geometry() is in the coordinates of the label's parent, so comparing it with the
                // option's rect() holds while the labels are direct children of the option.
                EXPECT_TRUE(option->rect().contains(shown)) << label->text().toStdString() << " cut by its option";
                // A label can lie inside its option and still lose its second line, so its height
                // is also compared with what the wrapped text needs at that width.
                EXPECT_GE(shown.height(), label->heightForWidth(shown.width())) << label->text().toStdString() << " cut short";
            }
        }
    }
}

// The hint names the files as the split then writes them, in each mode.
TEST_F(SplitPageTest, TheOutputHintNamesTheFilesAsTheyAreWritten)
{
    load(ten);
    const QString out = dir.filePath("named");
    // One queued folder serves the three runs, since the page keeps the folder after the first.
    picker->folders.append(out);
    const struct {
        SplitMode mode;
        const char* ranges;
        const char* pattern;
        const char* written;
    } cases[] = {{SplitMode::byPageCount, "", "源文件名_part_份号.pdf", "ten_part_1.pdf"},
                 {SplitMode::byRange, "2-3", "源文件名_起始页-结束页.pdf", "ten_2-3.pdf"},
                 {SplitMode::eachPage, "", "源文件名_page_页码.pdf", "ten_page_1.pdf"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        page->setSplitMode(c.mode);
        page->setRangeText(QString::fromUtf8(c.ranges));
        // The hint is read after the mode changes and before the run, so it is checked as a
        // promise that the written name then has to keep. For "2-3" the start and end pages in the
        // pattern become ten_2-3.pdf.
        auto* hint = page->findChild<QLabel*>(QStringLiteral("pdf_split_output_names"));
        ASSERT_NE(hint, nullptr);
        EXPECT_TRUE(hint->text().contains(QString::fromUtf8(c.pattern))) << hint->text().toStdString();
        runToItsEnd(page->startRun(), page->run());
        ASSERT_TRUE(page->result() && page->result()->success);
        EXPECT_EQ(page->result()->outputPath, QDir(out).filePath(QString::fromUtf8(c.written)));
    }
}

// The start button is disabled while the split runs, so Qt moved its focus on to Reselect, and a
// Space press then dropped the document. After the run the focus is on the result's folder button.
TEST_F(SplitPageTest, ARunStartedFromTheButtonLeavesTheFocusOnTheResultsFolder)
{
    load(ten);
    picker->folders.append(dir.filePath("focus"));
    QPushButton* start = startFromTheKeyboard(page, QStringLiteral("pdf_split_start"));
    ASSERT_NE(start, nullptr);
    // Waits for both conditions, since a result alone does not show that the run has finished and
    // the controls are released.
    ASSERT_TRUE(pumpUntil([&] { return page->result().has_value() && !page->isBusy(); }));
    auto* card = page->findChild<QWidget*>(QStringLiteral("pdf_split_result_card"));
    ASSERT_NE(card, nullptr);
    auto* folder = card->findChild<QAbstractButton*>(QStringLiteral("document_tools_result_folder"));
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), folder)
        << focusedName();
}

// Started with the mouse after a press on Reselect, the split ended with the focus still there,
// and a Space press then dropped the document: the focus goes to the result's folder button.
TEST_F(SplitPageTest, ARunStartedWithTheMouseLeavesTheFocusOnTheResultsFolder)
{
    load(ten);
    picker->folders.append(dir.filePath("mouse"));
    // Handed to the mouse helper and kept on the test's stack, so it still exists when the focus
    // is checked.
    QWidget elsewhere;
    QPushButton* start = startWithTheMouse(page, QStringLiteral("pdf_split_start"),
        QStringLiteral("pdf_split_reselect"), elsewhere);
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return page->result().has_value() && !page->isBusy(); }));
    auto* card = page->findChild<QWidget*>(QStringLiteral("pdf_split_result_card"));
    ASSERT_NE(card, nullptr);
    // Asks the page's own window which widget holds its focus. Unlike QApplication::focusWidget(),
    // this does not need the window to be the active one.
    EXPECT_EQ(page->window()->focusWidget(), card->findChild<QAbstractButton*>(QStringLiteral("document_tools_result_folder")))
        << windowFocusName(page);
}

// The split's controls that show their texts as labels inside them, or only as a field's hint,
// are named for a screen reader, in the language in force.
TEST(SplitPageNamesTest, ModesFolderAndFieldsAreNamedInTheChosenLanguage)
{
    AppFeedbackNotifier feedback;
    // Builds a new page on each call, so the names come from the language in force at that moment.
    // That is why the lambda itself, not a finished list, goes to the language check at the end.
    const auto names = [&] {
        PDFSplitPage page(feedback, std::make_shared<ScriptedPicker>(), [] {});
        const auto name = [&](const QString& key) {
            auto* widget = page.findChild<QWidget*>(key);
            // A widget that is not found yields a marker instead of a null dereference, and the
            // check below prints the whole list, showing which name is absent.
            return widget ? widget->accessibleName() : QStringLiteral("<missing>");
        };
        QStringList texts;
        for (int mode = 0; mode < 3; ++mode) {
            texts << QStringLiteral("mode %1 -> ").arg(mode) + name(QStringLiteral("pdf_split_mode_%1").arg(mode));
        }
        texts << QStringLiteral("folder -> ") +
                     name(QStringLiteral("pdf_split_pick_output_dir"));
        texts << QStringLiteral("pages per file -> ") +
                     name(QStringLiteral("pdf_split_pages_per_file"));
        // The pages-per-file field is looked up in the mode the page starts with; the range field
        // is looked up after switching to the mode that uses it.
        page.setSplitMode(SplitMode::byRange);
        texts << QStringLiteral("ranges -> ") +
                     name(QStringLiteral("pdf_split_page_range"));
        return texts;
    };
    const QStringList chinese = names();
    EXPECT_FALSE(chinese.join(QString()).contains(QStringLiteral("<missing>"))) << chinese.join(QLatin1Char('\n')).toStdString();
    expectTextsFollowTheLanguage(names);
}

}  // namespace
}  // namespace tolvane::test
