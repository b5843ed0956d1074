// The text tools whose editors hold typed text that nothing else keeps: leaving the page with text
// in any of them asks first (the markdown editor has its own question, markdown_editor_leave_test),
// and a page whose editors are all empty again goes without a question.

#include "features/document_tools/text/pages/diff/text_diff_page.h"
#include "features/document_tools/text/pages/stats/document_stats_page.h"
#include "features/document_tools/text/pages/transform/text_transform_page.h"

#include "tests/features/document_tools/text/pages/fake_text_tool_io.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/router/leave_guard.h"

#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace tolvane {
namespace {

using namespace Qt::StringLiterals;

struct TypingPage {
    const char* name;
    std::function<QWidget*(AppFeedbackNotifier&, std::shared_ptr<TextToolIo>)> make;
    QStringList editors;
};

TEST(TextToolsLeaving, TextInAnyEditorHoldsThePageAndEmptyEditorsLetItGo)
{
    const TypingPage pages[] = {
        {"diff",
         [](AppFeedbackNotifier& feedback, std::shared_ptr<TextToolIo> io) { return new TextDiffPage(feedback, io, [] {}); },
         {u"text_diff_left_input"_s, u"text_diff_right_input"_s}},
        {"transform",
         [](AppFeedbackNotifier& feedback, std::shared_ptr<TextToolIo> io) {
             return new TextTransformPage(TextTransformTab::caseConvert, feedback, io, [] {});
         },
         {u"text_transform_input"_s}},
        {"statistics",
         [](AppFeedbackNotifier& feedback, std::shared_ptr<TextToolIo> io) { return new DocumentStatsPage(feedback, io, [] {}); },
         {u"document_stats_input"_s}},
    };
    for (const TypingPage& kind : pages) {
        SCOPED_TRACE(kind.name);
        AppFeedbackNotifier feedback;
        std::unique_ptr<QWidget> page(kind.make(feedback, std::make_shared<testing::FakeTextToolIo>()));
        EXPECT_FALSE(leaveHeld({page.get()})) << "an empty page";
        for (const QString& key : kind.editors) {
            SCOPED_TRACE(key.toStdString());
            auto* editor = page->findChild<QPlainTextEdit*>(key);
            ASSERT_NE(editor, nullptr);
            editor->setPlainText(u"first line\nsecond line"_s);
            EXPECT_TRUE(leaveHeld({page.get()}));
            editor->clear();
            EXPECT_FALSE(leaveHeld({page.get()}));
        }
    }
}

}  // namespace
}  // namespace tolvane
