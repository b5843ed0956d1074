// Every tool of the catalogue's PDF section opens its own page, and the rotation tool turns every
// page by the angle picked in its panel.

#include "features/document_tools/presentation/pages/document_tools_page.h"
#include "features/document_tools/presentation/pages/full/pdf_space_signature/pdf_space_signature_page.h"
#include "features/document_tools/presentation/pages/full/pdf_to_images/pdf_to_images_page.h"
#include "features/document_tools/presentation/pages/full/pdf_watermark/pdf_watermark_page.h"
#include "features/document_tools/presentation/pages/images_to_pdf/images_to_pdf_page.h"
#include "features/document_tools/presentation/pages/pdf_extract/pdf_extract_page.h"
#include "features/document_tools/presentation/pages/pdf_merge/pdf_merge_page.h"
#include "features/document_tools/presentation/pages/pdf_split/pdf_split_page.h"
#include "features/document_tools/services/pdf/qpdf_document.h"

#include "testing/platform_fakes/scripted_picker.h"
#include "../pdf/pdf_inspection.h"
#include "testing/coro/run_to_end.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_document/sample_pdfs.h"
#include "testing/themed_placement/themed_placement.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/theme/app_theme.h"
#include "core/tool_pages/one_file_tool_page.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

using tolvane::testing::waitForTask;

// Places the whole catalogue page in a light theme, so that tests open tools through the catalogue
// itself. The members are destroyed in reverse order: placed goes first, while the notifier and
// picker that the catalogue was given still exist.
class PdfNavigationTest : public ::testing::Test {
protected:
    PdfNavigationTest()
    {
        catalogue = new DocumentToolsPage(feedback, picker);
        placed = std::make_unique<ThemedPlacement>(catalogue, theme);
        placed->view()->window()->resize(1280, 900);
    }

    AppFeedbackNotifier feedback;
    std::shared_ptr<ScriptedPicker> picker = std::make_shared<ScriptedPicker>();
    ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    DocumentToolsPage* catalogue;
    std::unique_ptr<ThemedPlacement> placed;
};

TEST_F(PdfNavigationTest, EveryPdfToolOpensItsPage)
{
    // Ids whose page has a class of its own. The cast yields null for another class, so a tool id
    // wired to the wrong page fails here with the id in the message.
    const std::pair<const char*, std::function<bool(QWidget*)>> pages[] = {
        {"merge_pdf", [](QWidget* page) { return qobject_cast<PDFMergePage*>(page) != nullptr; }},
        {"split_pdf", [](QWidget* page) { return qobject_cast<PDFSplitPage*>(page) != nullptr; }},
        {"extract_pdf_pages", [](QWidget* page) { return qobject_cast<PDFExtractPage*>(page) != nullptr; }},
        {"images_to_pdf", [](QWidget* page) { return qobject_cast<ImagesToPdfPage*>(page) != nullptr; }},
        {"pdf_to_images", [](QWidget* page) { return qobject_cast<PdfToImagesPage*>(page) != nullptr; }},
        {"pdf_watermark", [](QWidget* page) { return qobject_cast<PdfWatermarkPage*>(page) != nullptr; }},
        {"verify_pdf_space", [](QWidget* page) { return qobject_cast<PdfSpaceSignatureVerifyPage*>(page) != nullptr; }},
    };
    for (const auto& [id, isPage] : pages) {
        ASSERT_TRUE(catalogue->openTool(QString::fromUtf8(id))) << id;
        EXPECT_TRUE(isPage(catalogue->topPage())) << id;
        // Back to the catalogue, so the next openTool starts from the same place and topPage is
        // not a leftover.
        catalogue->pop();
    }
    // These tools share OneFileToolPage, so the class alone cannot tell them apart; the key of the
    // tool the page was made for does, and the pdf-only extension list is checked with it.
    const std::pair<const char*, const char*> singleFile[] = {
        {"sign_pdf_space", "sign_pdf_space"}, {"rotate_pdf", "rotate_pdf"},   {"compress_pdf", "compress_pdf"}, {"pdf_ocr", "pdf_ocr"},
        {"encrypt_pdf", "encrypt_pdf"},       {"decrypt_pdf", "decrypt_pdf"},
    };
    for (const auto& [id, toolId] : singleFile) {
        ASSERT_TRUE(catalogue->openTool(QString::fromUtf8(id))) << id;
        auto* page = qobject_cast<OneFileToolPage*>(catalogue->topPage());
        ASSERT_TRUE(page) << id;
        EXPECT_EQ(page->tool().key, QString::fromUtf8(toolId));
        EXPECT_EQ(page->tool().extensions, QStringList{"pdf"});
        catalogue->pop();
    }
    // Ids are matched by case: rotate_pdf opens above, the capital R does not.
    EXPECT_FALSE(catalogue->openTool(QStringLiteral("Rotate_pdf")));
}

// Runs the rotation over a three-page file and reads the result back with QpdfDocument, then opens
// the tool a second time to see which angle it starts with.
TEST_F(PdfNavigationTest, RotationTurnsEveryPageByThePickedAngleAndStartsAt90)
{
    QTemporaryDir dir;
    const QString input = writeSamplePdf(dir.filePath("scan.pdf"), 3);
    ASSERT_TRUE(catalogue->openTool(QStringLiteral("rotate_pdf")));
    auto* page = qobject_cast<OneFileToolPage*>(catalogue->topPage());
    ASSERT_TRUE(page);
    waitForTask(page->selectFile(input));
    QApplication::processEvents();
    // The angle buttons are looked up by object name, after the file is taken and the pending
    // events are processed.
    auto* angle90 = page->findChild<QPushButton*>(QStringLiteral("rotate_pdf_angle_90"));
    auto* angle270 = page->findChild<QPushButton*>(QStringLiteral("rotate_pdf_angle_270"));
    ASSERT_TRUE(angle90 && angle270);
    EXPECT_TRUE(angle90->isChecked());
    // 270 differs from the preselected 90, so a run that ignored the click would leave another
    // angle on the pages and fail the check below.
    angle270->click();
    ASSERT_TRUE(page->startRun());
    ASSERT_TRUE(tolvane::testing::runToEnd(page->run()));
    ASSERT_EQ(page->run().status().phase, ToolRunPhase::done) << page->failure().value_or("").toStdString();
    // The output is written beside the input with _output before the extension: scan.pdf gives
    // scan_output.pdf.
    EXPECT_EQ(page->outputPath(), dir.filePath("scan_output.pdf"));
    const QpdfDocument rotated(fileBytes(dir.filePath("scan_output.pdf")));
    ASSERT_EQ(rotated.pageCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rotated.pageGeometry(i).rotation, 270) << i;
    }
    catalogue->pop();
    ASSERT_TRUE(catalogue->openTool(QStringLiteral("rotate_pdf")));
    waitForTask(qobject_cast<OneFileToolPage*>(catalogue->topPage())->selectFile(input));
    QApplication::processEvents();
    // The 270 picked before belongs to the closed page; a reopened one starts at 90 again.
    EXPECT_TRUE(catalogue->topPage()->findChild<QPushButton*>(QStringLiteral("rotate_pdf_angle_90"))->isChecked());
}

}  // namespace
}  // namespace tolvane::test
