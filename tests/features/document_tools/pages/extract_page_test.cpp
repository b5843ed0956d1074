/*
 * Drives the PDF extract page through its public methods and checks that the range text, the
 * selected pages, the thumbnails and the written file agree. The page tests share a fixture that
 * writes a ten-page and a three-page sample into a temporary directory and shows the page in a
 * themed window. A document is loaded and its thumbnails awaited before pages are chosen, then a
 * run is started and pumped to its end. Answers to the save dialog are queued in the scripted
 * picker before the run that needs them, and a run that finds none counts as cancelled.
 */
#include "features/document_tools/presentation/pages/pdf_extract/pdf_extract_page.h"
#include "features/document_tools/presentation/pages/pdf_split/page_thumbnail_tile.h"

#include "testing/platform_fakes/scripted_picker.h"
#include "../pdf/pdf_inspection.h"
#include "../shipped_chinese.h"
#include "tests/features/document_tools/pages/run_to_end.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_document/sample_pdfs.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/themed_placement/themed_placement.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/tr.h"
#include "core/theme/app_theme.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

using tolvane::testing::waitForTask;

TEST(ExtractOutputPathTest, NamesAreForcedToPdf)
{
    // Just the last suffix is replaced, so a.b.c becomes a.b.pdf. A suffix that is already pdf in
    // either case stays as typed, and a blank name falls back to extracted_pages.pdf in the same
    // folder.
    const std::pair<const char*, const char*> cases[] = {
        {"/o/out", "/o/out.pdf"},          {"/o/out.txt", "/o/out.pdf"},     {"/o/out.PDF", "/o/out.PDF"},
        {"/o/a.b.c", "/o/a.b.pdf"},        {"/o/report.pdf", "/o/report.pdf"}, {"/o/ ", "/o/extracted_pages.pdf"},
    };
    for (const auto& [chosen, expected] : cases) {
        EXPECT_EQ(PDFExtractPage::normalizePdfOutputPath(QString::fromUtf8(chosen)), QString::fromUtf8(expected)) << chosen;
    }
}

class ExtractPageTest : public ::testing::Test {
protected:
    ExtractPageTest()
    {
        ten = writeSamplePdf(dir.filePath("ten.pdf"), 10, {612, 792}, 1);
        three = writeSamplePdf(dir.filePath("three.pdf"), 3);
        page = new PDFExtractPage(feedback, picker, [] {});
        placed = std::make_unique<ThemedPlacement>(page, theme);
        placed->view()->window()->resize(1280, 900);
    }
    // Choosing a file ends before its thumbnails are drawn, so both are waited for, and the last
    // call lets pending events reach the widgets. A timeout fails the test but returns from this
    // helper alone; the calling test goes on.
    void load(const QString& path)
    {
        waitForTask(page->selectFile(path));
        ASSERT_TRUE(pumpUntil([&] { return !page->isLoadingThumbnails(); }));
        QApplication::processEvents();
    }
    QString selectAllLabel() const
    {
        auto* button = page->findChild<QPushButton*>(QStringLiteral("document_tool_extract_pdf_pages_action_select_all"));
        // A missing button gives a text that no label matches, so the comparison fails with a
        // readable message in place of a null dereference.
        return button ? button->text() : QStringLiteral("<none>");
    }

    QTemporaryDir dir;
    QString ten;
    QString three;
    AppFeedbackNotifier feedback;
    // Shared with the page, so that a test can queue answers and read the questions asked while
    // the page uses the same picker.
    std::shared_ptr<ScriptedPicker> picker = std::make_shared<ScriptedPicker>();
    ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    PDFExtractPage* page;
    // Declared last and so destroyed first, while the theme, picker and feedback that the placed
    // page was built with still exist.
    std::unique_ptr<ThemedPlacement> placed;
};

TEST_F(ExtractPageTest, TypedTextSelectsWhileTilesAndQuickSelectionsRewriteIt)
{
    load(ten);
    EXPECT_EQ(page->thumbnails().size(), 10);
    const QLabel* unavailable = page->findChild<QLabel*>(QStringLiteral("pdf_preview_unavailable"));
    // The notice may never have been made or may exist hidden; either will do.
    EXPECT_TRUE(unavailable == nullptr || unavailable->isHidden()) << "the thumbnails were drawn";
    // The good parts select their pages although two other parts are wrong, and both errors are
    // reported in the order typed.
    page->setRangeText(QStringLiteral("1-3, 5, 8-6, x"));
    EXPECT_EQ(page->selectedPages(), (QList<int>{1, 2, 3, 5}));
    EXPECT_EQ(page->rangeError(), QStringLiteral("\"8-6\" starts after it ends；\"x\" is not a valid number"));
    EXPECT_TRUE(page->canStart());  // the button stays enabled, the run refuses

    page->setRangeText(QStringLiteral("3, 1, 2"));
    EXPECT_EQ(page->rangeText(), QStringLiteral("3, 1, 2"));  // typing never rewrites the field
    // A toggle, unlike typing, writes the field anew from the selection: pages 1, 2 and 3 with 7
    // and 8 become sorted runs.
    page->togglePage(7);
    page->togglePage(8);
    EXPECT_EQ(page->rangeText(), QStringLiteral("1-3, 7-8"));
    page->togglePage(8);
    EXPECT_EQ(page->rangeText(), QStringLiteral("1-3, 7"));
    const auto tiles = page->findChildren<PageThumbnailTile*>();
    // Pages 1, 2, 3 and 7 are selected at this point, so four tiles carry the mark.
    EXPECT_EQ(std::count_if(tiles.begin(), tiles.end(), [](auto* tile) { return tile->isMarked(); }), 4);

    EXPECT_EQ(selectAllLabel(), QStringLiteral("Select all"));
    // With four of ten pages selected the first toggle completes the selection; it clears only
    // when every page is already in.
    page->toggleSelectAll();
    EXPECT_EQ(page->rangeText(), QStringLiteral("1-10"));
    EXPECT_EQ(selectAllLabel(), QStringLiteral("Deselect all"));
    page->toggleSelectAll();
    EXPECT_EQ(page->rangeText(), QString());

    // With three pages, the first five and the last five are both cut down to the whole document.
    load(three);
    const std::pair<PDFExtractPage::QuickSelection, const char*> quick[] = {
        {PDFExtractPage::QuickSelection::first5, "1-3"},
        {PDFExtractPage::QuickSelection::last5, "1-3"},
        {PDFExtractPage::QuickSelection::odd, "1, 3"},
        {PDFExtractPage::QuickSelection::even, "2"},
    };
    for (const auto& [which, text] : quick) {
        // Page 9 is beyond the three pages, which guarantees an error to clear before each quick
        // selection.
        page->setRangeText(QStringLiteral("9"));  // an error that a quick selection removes
        page->quickSelect(which);
        EXPECT_EQ(page->rangeText(), QString::fromUtf8(text));
        EXPECT_FALSE(page->rangeError());
    }
}

TEST_F(ExtractPageTest, ExtractionAsksForItsFileOnceAndNeverOverwrites)
{
    load(ten);
    // This text still selects pages 1 to 3, yet its error alone must stop the run, and before the
    // save dialog is shown.
    page->setRangeText(QStringLiteral("0-3"));
    runToItsEnd(page->startRun(), page->run());
    ASSERT_TRUE(page->result());
    EXPECT_EQ(page->result()->title, QStringLiteral("Page range is invalid"));
    EXPECT_EQ(page->result()->message, QStringLiteral("Page number cannot be less than 1"));
    EXPECT_TRUE(picker->saveQuestions.isEmpty());

    // Typed out of order on purpose: the file written further down holds the pages as 2, 4, 9.
    page->setRangeText(QStringLiteral("9, 2, 4"));
    runToItsEnd(page->startRun(), page->run());  // the save dialog is cancelled
    ASSERT_EQ(picker->saveQuestions.size(), 1);
    EXPECT_EQ(picker->saveQuestions[0].suggestedName, QStringLiteral("ten_pages.pdf"));
    EXPECT_EQ(picker->saveQuestions[0].folder, QFileInfo(ten).path());
    EXPECT_EQ(picker->saveQuestions[0].extensions, QStringList{"pdf"});
    // A cancelled dialog leaves no path behind, so the next run asks again.
    EXPECT_FALSE(page->savePath());
    EXPECT_FALSE(page->isBusy());

    picker->saves.append(dir.filePath("out.txt"));
    runToItsEnd(page->startRun(), page->run());
    EXPECT_EQ(page->savePath(), dir.filePath("out.pdf"));
    ASSERT_TRUE(page->result());
    EXPECT_TRUE(page->result()->success);
    EXPECT_EQ(page->result()->message, QStringLiteral("Extracted 3 pages to out.pdf"));
    EXPECT_EQ(samplePageNumbers(dir.filePath("out.pdf")), (std::vector<int>{2, 4, 9}));
    EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::success);

    // One question was for the cancelled run and one for the answered run. The count must stay at
    // two from here, since the chosen path is remembered.
    EXPECT_EQ(picker->saveQuestions.size(), 2);
    runToItsEnd(page->startRun(), page->run());  // the chosen file stays, the engine takes the next free name
    EXPECT_EQ(picker->saveQuestions.size(), 2);
    EXPECT_EQ(page->savePath(), dir.filePath("out.pdf"));
    EXPECT_EQ(page->result()->outputPath, dir.filePath("out_1.pdf"));
    EXPECT_EQ(page->result()->message, QStringLiteral("Extracted 3 pages to out_1.pdf"));
    EXPECT_EQ(samplePageNumbers(dir.filePath("out.pdf")), (std::vector<int>{2, 4, 9}));

    load(three);  // another file keeps the output; the refresh action forgets it
    EXPECT_EQ(page->savePath(), dir.filePath("out.pdf"));
    EXPECT_FALSE(page->result());
    page->clearFile();
    EXPECT_FALSE(page->savePath());
}

// A file named .pdf that is not one, or is damaged beyond reading, is refused where it is added,
// in the tables' words (the engine's own are for the log); the page keeps the document it had.
TEST_F(ExtractPageTest, AFileThatIsNotAReadablePdfIsRefusedAndThePageKeepsItsDocument)
{
    // Gives the page a document to keep; without it a refusal could not be told from an empty
    // page.
    load(three);
    const QString text = dir.filePath("notes.pdf");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("plain text, not a document\n");
    // Closed before loading so that the text is on disk when the page reads it.
    file.close();
    for (const QString& refused : {writeDamagedPdf(dir.filePath("broken.pdf")), text}) {
        SCOPED_TRACE(refused.toStdString());
        load(refused);
        EXPECT_EQ(page->chosenFile(), three);
        EXPECT_EQ(page->pageCount(), 3);
        ASSERT_TRUE(feedback.state().has_value());
        EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::warning);
        const QString name = QFileInfo(refused).fileName();
        // The expected message is built from the same keys, with the inner sentence put in as the
        // reason of the outer one, so the check does not depend on one language's wording.
        EXPECT_EQ(feedback.state()->message,
                  tr(QStringLiteral("document_tools.result.read_failed"), QStringLiteral("读取 PDF 失败: {reason}"),
                     {{QStringLiteral("reason"),
                       tr(QStringLiteral("document_tools.result.not_a_pdf"), QStringLiteral("{name} 不是可读取的 PDF 文件，或文件已损坏"),
                          {{QStringLiteral("name"), name}})}}))
            << feedback.state()->message.toStdString();
    }
}

TEST_F(ExtractPageTest, ChineseScreenshot)
{
    testing::ShippedChineseScope chinese;
    // A second page is built inside the language scope, because the fixture's own was built before
    // it. The load helper works on the fixture's page, so its steps are repeated here.
    auto* zh = new PDFExtractPage(feedback, picker, [] {});
    ThemedPlacement shown(zh, theme);
    shown.view()->window()->resize(1280, 900);
    waitForTask(zh->selectFile(ten));
    ASSERT_TRUE(pumpUntil([&] { return !zh->isLoadingThumbnails(); }));
    // Page 12 does not exist in the ten-page sample, so the picture includes a range error.
    zh->setRangeText(QStringLiteral("1-3, 5, 12"));
    QApplication::processEvents();
    EXPECT_TRUE(saveTestScreenshot(shown.frame(), QStringLiteral("document_tools_pdf_extract_zh.png")));
}

}  // namespace
}  // namespace tolvane::test
