// The format detection page (empty, with files and analysed) and the five text tools (diff,
// hash, markdown, statistics and transform) as they open and with text in them.

#include "features/convert/presentation/format_detection/format_detection_page.h"
#include "features/document_tools/text/pages/diff/text_diff_page.h"
#include "features/document_tools/text/pages/hash/file_hash_page.h"
#include "features/document_tools/text/pages/markdown/markdown_editor_page.h"
#include "features/document_tools/text/pages/stats/document_stats_page.h"
#include "features/document_tools/text/pages/transform/text_transform_page.h"

#include "tests/features/document_tools/text/pages/fake_text_tool_io.h"
#include "tool_page_pixels_fixture.h"

#include "testing/coro/run_to_end.h"

#include <QPlainTextEdit>

namespace tolvane::test {
namespace {

using tolvane::testing::waitForTask;

// Looks the editor up by object name. EXPECT is used because ASSERT cannot return from a function
// that gives back a value; the key is printed to tell which editor was not found.
QPlainTextEdit* editor(QWidget* page, const char* key)
{
    auto* found = page->findChild<QPlainTextEdit*>(QString::fromLatin1(key));
    EXPECT_NE(found, nullptr) << key;
    return found;
}

TEST_F(ToolPagePixels, FormatDetection)
{
    forEachLook([&] {
        auto* page = place(new FormatDetectionPage(feedback, picker, {}));
        shoot("format_detection", "empty");
        // Two pictures and a text file, so that the analysis meets more than one kind of input.
        waitForTask(page->addFiles({photo(QStringLiteral("in/a.png"), {40, 30}), photo(QStringLiteral("in/b.jpg"), {40, 30}),
                                    bytes(QStringLiteral("in/notes.txt"), 64, 't')}));
        shoot("format_detection", "loaded");
        ASSERT_TRUE(page->startAnalyze());
        ASSERT_TRUE(tolvane::testing::runToEnd(page->run()));
        // Confirms that the finished run has reached the page's own state before the result is
        // pictured.
        ASSERT_TRUE(page->hasAnalyzed());
        shoot("format_detection", "result");
    });
}

TEST_F(ToolPagePixels, TextTools)
{
    forEachLook([&] {
        // One fake serves all the pages of a look, and a new one is made for the next look, so
        // nothing it holds carries over.
        auto io = std::make_shared<tolvane::testing::FakeTextToolIo>();

        auto* diff = place(new TextDiffPage(feedback, io, [] {}));
        shoot("text_diff", "empty");
        editor(diff, "text_diff_left_input")->setPlainText(QStringLiteral("one\ntwo\nthree\n"));
        // Against the left text, "two" becomes "2", "four" is added, and "one" and "three" stay,
        // so the picture has unchanged, changed and added lines.
        editor(diff, "text_diff_right_input")->setPlainText(QStringLiteral("one\n2\nthree\nfour\n"));
        diff->compare();
        // The comparison may still be going on when compare returns, so the shot waits for it to
        // end.
        ASSERT_TRUE(pumpUntil([&] { return !diff->isComparing(); }));
        shoot("text_diff", "result");

        place(new FileHashPage(feedback, io, [] {}));
        shoot("file_hash", "empty");

        auto* markdown = place(new MarkdownEditorPage(feedback, io, [] {}));
        // The page opens with text of its own, and its preview is awaited although the test has
        // typed nothing.
        ASSERT_TRUE(pumpUntil([&] { return !markdown->previewPending(); }));
        shoot("markdown_editor", "sample");

        auto* stats = place(new DocumentStatsPage(feedback, io, [] {}));
        shoot("document_stats", "empty");
        // Nine words on two lines, 34 characters with the line break, and "the" three times, which
        // gives the counts something to show.
        editor(stats, "document_stats_input")->setPlainText(QStringLiteral("the cat and the hat\nsat on the mat"));
        ASSERT_TRUE(pumpUntil([&] { return !stats->analysisPending(); }));
        shoot("document_stats", "loaded");

        // Opened straight on the case tab; only the state with text is pictured.
        auto* transform = place(new TextTransformPage(TextTransformTab::caseConvert, feedback, io, [] {}));
        editor(transform, "text_transform_input")->setPlainText(QStringLiteral("Hello tool pages"));
        shoot("text_transform", "loaded");
    });
}

}  // namespace
}  // namespace tolvane::test
