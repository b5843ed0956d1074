// The PDF pages: merge and split, worked here, and PDF to images against the fake node agent,
// empty, with documents loaded and with the result of a run.

#include "features/document_tools/presentation/pages/full/pdf_to_images/pdf_to_images_page.h"
#include "features/document_tools/presentation/pages/images_to_pdf/images_to_pdf_page.h"
#include "features/document_tools/presentation/pages/pdf_merge/pdf_merge_page.h"
#include "features/document_tools/presentation/pages/pdf_split/pdf_split_page.h"

#include "tests/features/document_tools/pages/run_to_end.h"
#include "tool_page_pixels_fixture.h"

namespace tolvane::test {
namespace {

using tolvane::testing::waitForTask;

TEST_F(ToolPagePixels, PdfMerge)
{
    forEachLook([&] {
        auto* page = place(new PDFMergePage(feedback, picker, [] {}));
        shoot("pdf_merge", "empty");
        waitForTask(page->addFilesFromPaths({samplePdf(QStringLiteral("report.pdf"), 2), samplePdf(QStringLiteral("annex.pdf"), 5)}));
        ASSERT_EQ(page->files().size(), 2);
        shoot("pdf_merge", "loaded");
        picker->folders.append(subfolder(QStringLiteral("out")));
        runToItsEnd(page->startMerge(), page->run());
        ASSERT_TRUE(feedback.state().has_value());
        ASSERT_EQ(feedback.state()->severity, AppFeedbackSeverity::success);
        shoot("pdf_merge", "result");
    });
}

// The cards of the two lists that order files, wide and compact: a name short enough for one line,
// and one long enough to be cut at the end of its last line; a picture in its square and one that
// does not decode, which shows the placeholder.
TEST_F(ToolPagePixels, FileCardsWideAndCompact)
{
    const QString longName = QStringLiteral("quarterly-financial-statements-and-board-minutes-") + QStringLiteral("appendix-").repeated(12);
    forEachLook([&] {
        auto* images = place(new ImagesToPdfPage(feedback, picker, [] {}));
        images->addFiles({photo(QStringLiteral("harbour.jpg")), photo(longName + QStringLiteral("z.png"), {300, 900}),
                          bytes(QStringLiteral("broken.png"), 400, 'x')});
        ASSERT_EQ(images->images().size(), 3);
        shoot("images_to_pdf", "cards_wide");
        images->window()->resize(520, 900);
        QCoreApplication::processEvents();
        shoot("images_to_pdf", "cards_compact");

        auto* merge = place(new PDFMergePage(feedback, picker, [] {}));
        waitForTask(merge->addFilesFromPaths({samplePdf(QStringLiteral("report.pdf"), 2), samplePdf(longName + QStringLiteral("z.pdf"), 12)}));
        ASSERT_EQ(merge->files().size(), 2);
        shoot("pdf_merge", "cards_wide");
        merge->window()->resize(520, 900);
        QCoreApplication::processEvents();
        shoot("pdf_merge", "cards_compact");
    });
}

TEST_F(ToolPagePixels, PdfSplit)
{
    forEachLook([&] {
        auto* page = place(new PDFSplitPage(feedback, picker, [] {}));
        shoot("pdf_split", "empty");
        waitForTask(page->selectFile(samplePdf(QStringLiteral("ten.pdf"), 10)));
        ASSERT_TRUE(pumpUntil([&] { return !page->isLoadingThumbnails(); }));
        shoot("pdf_split", "loaded");
        picker->folders.append(subfolder(QStringLiteral("parts")));
        page->setPagesPerFile(3);
        runToItsEnd(page->startRun(), page->run());
        ASSERT_TRUE(page->result() && page->result()->success);
        shoot("pdf_split", "result");
    });
}

TEST_F(ToolPagePixels, PdfToImages)
{
    forEachLook([&] {
        auto* page = place(new PdfToImagesPage(feedback, picker, [] {}, &documents));
        shoot("pdf_to_images", "empty");
        picker->files.append(QStringList{samplePdf(QStringLiteral("plan.pdf"), 3)});
        waitForTask(page->pickFile());
        shoot("pdf_to_images", "loaded");
        runToItsEnd(page->startRun(), page->run());
        ASSERT_TRUE(feedback.state().has_value());
        ASSERT_EQ(feedback.state()->severity, AppFeedbackSeverity::success);
        shoot("pdf_to_images", "result");
    });
}

}  // namespace
}  // namespace tolvane::test
