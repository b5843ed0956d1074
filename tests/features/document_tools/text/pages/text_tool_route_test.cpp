/*
 * Checks the way from a tool id to a finished page: the route has to match the id's address and
 * hand it on as a parameter, and createTextToolPage has to build the page for it. The first test
 * compares object names, and the second looks inside the built pages for the shared frame, its bar
 * and its back button. Both build the pages directly with a fake io and never navigate.
 */
#include "features/document_tools/text/pages/text_tool_pages.h"

#include "tests/features/document_tools/text/pages/fake_text_tool_io.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/router/route_table.h"
#include "core/widgets/tool_page/tool_page_frame.h"

#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace tolvane {
namespace {

using namespace Qt::StringLiterals;

TEST(TextToolRouteTest, EveryToolIdHasItsPageOnTheRoute)
{
    AppFeedbackNotifier feedback;
    auto io = std::make_shared<testing::FakeTextToolIo>();
    // Several ids may share a page: seven of these eleven lead to the transform page.
    const std::pair<const char*, const char*> tools[] = {
        {"doc_stats", "document_stats_page"},      {"file_hash", "file_hash_page"},
        {"md_editor", "markdown_editor_page"},     {"text_diff", "text_diff_page"},
        {"text_transform", "text_transform_page"}, {"case_convert", "text_transform_page"},
        {"chinese_convert", "text_transform_page"}, {"pinyin_convert", "text_transform_page"},
        {"text_clean", "text_transform_page"},     {"line_sort", "text_transform_page"},
        {"width_convert", "text_transform_page"},
    };
    for (const auto& [tool, page] : tools) {
        // For "doc_stats" the address is /document-tools/text/doc_stats, and the match must give
        // back tool = "doc_stats".
        const auto match = matchRoute(AppLocation::parse(u"/document-tools/text/"_s + QString::fromLatin1(tool)));
        ASSERT_TRUE(match.has_value()) << tool;
        EXPECT_EQ(match->route->screen, u"TextToolPage"_s);
        EXPECT_EQ(match->pathParameters.value(u"tool"_s), QString::fromLatin1(tool));
        std::unique_ptr<QWidget> built(createTextToolPage(QString::fromLatin1(tool), feedback, io, [] {}));
        ASSERT_TRUE(built) << tool;
        EXPECT_EQ(built->objectName(), QString::fromLatin1(page)) << tool;
    }
    // An id that is not a text tool yields null, not some default page, so callers have to check
    // the result.
    EXPECT_EQ(createTextToolPage(u"qrcode_generate"_s, feedback, io, [] {}), nullptr);
}

// Every text tool stands on the tool page frame in the text tools' bar: its keys, the back button
// that goes back, the page's own buttons at the bar's end and its work as the frame's body.
TEST(TextToolRouteTest, EveryPageStandsOnTheToolPageFrameInTheTextToolsBar)
{
    AppFeedbackNotifier feedback;
    auto io = std::make_shared<testing::FakeTextToolIo>();
    // The second name is a button that must sit in the bar; null means that no button is looked up
    // for that tool.
    const std::pair<const char*, const char*> tools[] = {
        {"doc_stats", "document_stats_open"}, {"file_hash", nullptr},           {"md_editor", "md_editor_save"},
        {"text_diff", "text_diff_compare"},   {"text_transform", "text_transform_save"},
    };
    for (const auto& [tool, action] : tools) {
        // Declared before the page, whose callback holds a reference to it, so the counter
        // outlives the page.
        int backs = 0;
        std::unique_ptr<QWidget> built(createTextToolPage(QString::fromLatin1(tool), feedback, io, [&backs] { ++backs; }));
        ASSERT_TRUE(built) << tool;
        auto* frame = built->findChild<ToolPageFrame*>();
        ASSERT_NE(frame, nullptr) << tool;
        EXPECT_EQ(frame->appBar()->objectName(), u"text_tool_app_bar"_s) << tool;
        EXPECT_EQ(frame->backButton()->objectName(), u"text_tool_back"_s) << tool;
        EXPECT_NE(frame->body(), nullptr) << tool;
        if (action) {
            // A button that is not found fails here as well, since isAncestorOf answers false for
            // null.
            EXPECT_TRUE(frame->appBar()->isAncestorOf(built->findChild<QWidget*>(QString::fromLatin1(action)))) << tool;
        }
        // click() runs the callback before it returns, so the count can be read at once.
        frame->backButton()->click();
        EXPECT_EQ(backs, 1) << tool;
    }
}

}  // namespace
}  // namespace tolvane
