#include "features/document_tools/text/pages/text_tool_pages.h"

#include "tests/features/document_tools/text/pages/fake_text_tool_io.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/router/route_table.h"

#include <gtest/gtest.h>

#include <memory>

namespace tolvane {
namespace {

using namespace Qt::StringLiterals;

TEST(TextToolRouteTest, EveryToolIdHasItsPageOnTheRoute)
{
    AppFeedbackNotifier feedback;
    auto io = std::make_shared<testing::FakeTextToolIo>();
    const std::pair<const char*, const char*> tools[] = {
        {"doc_stats", "document_stats_page"},      {"file_hash", "file_hash_page"},
        {"md_editor", "markdown_editor_page"},     {"text_diff", "text_diff_page"},
        {"text_transform", "text_transform_page"}, {"case_convert", "text_transform_page"},
        {"chinese_convert", "text_transform_page"}, {"pinyin_convert", "text_transform_page"},
        {"text_clean", "text_transform_page"},     {"line_sort", "text_transform_page"},
        {"width_convert", "text_transform_page"},
    };
    for (const auto& [tool, page] : tools) {
        const auto match = matchRoute(AppLocation::parse(u"/document-tools/text/"_s + QString::fromLatin1(tool)));
        ASSERT_TRUE(match.has_value()) << tool;
        EXPECT_EQ(match->route->screen, u"TextToolPage"_s);
        EXPECT_EQ(match->pathParameters.value(u"tool"_s), QString::fromLatin1(tool));
        std::unique_ptr<QWidget> built(createTextToolPage(QString::fromLatin1(tool), feedback, io, [] {}));
        ASSERT_TRUE(built) << tool;
        EXPECT_EQ(built->objectName(), QString::fromLatin1(page)) << tool;
    }
    EXPECT_EQ(createTextToolPage(u"qrcode_generate"_s, feedback, io, [] {}), nullptr);
}

}  // namespace
}  // namespace tolvane
