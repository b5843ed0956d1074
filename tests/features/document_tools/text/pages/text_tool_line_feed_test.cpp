// Every text tool's editor takes Shift+Return as the line feed Return types: the line the user
// sees break is two lines to what a save writes, a comparison reads and a transform splits.

#include "features/document_tools/text/pages/diff/text_diff_page.h"
#include "features/document_tools/text/pages/markdown/markdown_editor_page.h"
#include "features/document_tools/text/pages/stats/document_stats_page.h"
#include "features/document_tools/text/pages/transform/text_transform_page.h"

#include "features/document_tools/text/pages/common/text_tool_chrome.h"

#include "tests/features/document_tools/text/pages/fake_text_tool_io.h"

#include "core/feedback/app_feedback_notifier.h"

#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace tolvane {
namespace {

using namespace Qt::StringLiterals;

// Names one editor to type into and how to build the page that holds it. The diff page fills two
// rows because it has two editors, and a row checks just the one its key finds.
struct EditingPage {
    const char* name;
    const char* editorKey;
    // Returns a page without a parent, so the caller owns it; the test puts it straight into a
    // unique_ptr.
    std::function<QWidget*(AppFeedbackNotifier&, std::shared_ptr<TextToolIo>)> make;
};

const EditingPage kPages[] = {
    {"statistics", "document_stats_input",
     [](AppFeedbackNotifier& feedback, std::shared_ptr<TextToolIo> io) { return new DocumentStatsPage(feedback, io, [] {}); }},
    {"transform", "text_transform_input",
     [](AppFeedbackNotifier& feedback, std::shared_ptr<TextToolIo> io) {
         return new TextTransformPage(TextTransformTab::caseConvert, feedback, io, [] {});
     }},
    {"markdown", "md_editor_input",
     [](AppFeedbackNotifier& feedback, std::shared_ptr<TextToolIo> io) { return new MarkdownEditorPage(feedback, io, [] {}); }},
    {"diff, left", "text_diff_left_input",
     [](AppFeedbackNotifier& feedback, std::shared_ptr<TextToolIo> io) { return new TextDiffPage(feedback, io, [] {}); }},
    {"diff, right", "text_diff_right_input",
     [](AppFeedbackNotifier& feedback, std::shared_ptr<TextToolIo> io) { return new TextDiffPage(feedback, io, [] {}); }},
};

TEST(TextToolLineFeed, ShiftReturnTypesTheLineFeedReturnTypes)
{
    for (const EditingPage& entry : kPages) {
        // Qt reports the main key and the keypad key as different codes, so an editor that handles
        // one of them can still miss the other.
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            SCOPED_TRACE(std::string(entry.name) + (key == Qt::Key_Return ? ", Return" : ", Enter"));
            AppFeedbackNotifier feedback;
            std::unique_ptr<QWidget> page(entry.make(feedback, std::make_shared<testing::FakeTextToolIo>()));
            auto* editor = page->findChild<QPlainTextEdit*>(QString::fromLatin1(entry.editorKey));
            ASSERT_NE(editor, nullptr);
            editor->clear();  // the markdown editor opens on a sample
            QTest::keyClicks(editor, u"ab"_s);
            // Left to itself, QPlainTextEdit answers Shift+Return with a line separator, U+2028,
            // which breaks the line on screen but stays inside the same block.
            QTest::keyClick(editor, key, Qt::ShiftModifier);
            QTest::keyClicks(editor, u"cd"_s);
            // The plain key follows in the same text, so both kinds of break are compared side by
            // side.
            QTest::keyClick(editor, key);
            QTest::keyClicks(editor, u"e"_s);
            EXPECT_EQ(textToolEditorText(editor), u"ab\ncd\ne"_s);
            // QPlainTextEdit::toPlainText writes a U+2028 as a line feed too, so text alone may
            // not tell the two apart, but the block count does. Here "ab", "cd" and "e" make three
            // blocks; with a separator after "ab" there would be two.
            EXPECT_EQ(editor->document()->blockCount(), 3);
        }
    }
}

}  // namespace
}  // namespace tolvane
