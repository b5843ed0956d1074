// The one-file card page of the document tools and the video quick tools: PDF rotation, worked
// here, and a thumbnail against the fake node agent, each empty, with a file and its settings, and
// with the result of a run.

#include "core/tool_pages/one_file_tool_page.h"
#include "features/document_tools/presentation/pages/single_file/single_file_tool_configs.h"
#include "features/video/presentation/pages/full/video_quick_tools.h"

#include "testing/coro/run_to_end.h"
#include "tool_page_pixels_fixture.h"

namespace tolvane::test {
namespace {

using tolvane::testing::waitForTask;

class OneFileCardPixels : public ToolPagePixels {
protected:
    // The tool is declared in each look, as the catalogue declares it when it opens the page.
    void shootCard(const char* name, const std::function<std::optional<OneFileTool>()>& tool,
                   const std::function<QString()>& input)
    {
        forEachLook([&] {
            std::optional<OneFileTool> declared = tool();
            ASSERT_TRUE(declared) << name;
            auto* page = place(new OneFileToolPage(std::move(*declared), feedback, picker));
            shoot(name, "empty");
            waitForTask(page->selectFile(input()));
            ASSERT_TRUE(page->chosenFile()) << name;
            shoot(name, "loaded");
            ASSERT_TRUE(page->startRun());
            ASSERT_TRUE(tolvane::testing::runToEnd(page->run()));
            ASSERT_EQ(page->run().status().phase, ToolRunPhase::done) << page->failure().value_or(QString()).toStdString();
            shoot(name, "result");
        });
    }
};

TEST_F(OneFileCardPixels, PdfRotation)
{
    shootCard(
        "one_file_rotate_pdf", [this] { return document_tools::pdfSingleFileTool(QStringLiteral("rotate_pdf"), {}); },
        [this] { return samplePdf(QStringLiteral("scan.pdf"), 2); });
}

TEST_F(OneFileCardPixels, VideoThumbnail)
{
    shootCard(
        "one_file_thumbnail", [this] { return videoQuickTool(QStringLiteral("thumbnail"), video, {}); },
        [this] { return bytes(QStringLiteral("holiday.mp4"), 2048, 'v'); });
}

}  // namespace
}  // namespace tolvane::test
