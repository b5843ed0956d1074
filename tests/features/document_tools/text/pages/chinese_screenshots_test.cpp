// The transform and diff pages in the simplified Chinese texts the app ships, to check that no
// English default and no raw key shows.

#include "features/document_tools/text/pages/diff/text_diff_page.h"
#include "features/document_tools/text/pages/transform/text_transform_page.h"

#include "tests/features/document_tools/text/pages/fake_text_tool_io.h"
#include "tests/features/document_tools/text/pages/text_tool_screenshot.h"
#include "tests/features/document_tools/shipped_chinese.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/i18n_service.h"
#include "core/i18n/translation_asset.h"
#include "core/i18n/tr.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <QTest>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using namespace Qt::StringLiterals;

// The table is process-wide state, so TearDown sets it back to nullptr to keep these texts out of
// tests that run later. SetUp runs before the test body, so the pages built there already find the
// Chinese table in force.
class ChineseScreenshots : public ::testing::Test {
protected:
    void SetUp() override { setEffectiveTranslationTable(std::make_shared<testing::ShippedChinese>()); }
    void TearDown() override { setEffectiveTranslationTable(nullptr); }

    AppFeedbackNotifier feedback;
    std::shared_ptr<testing::FakeTextToolIo> io = std::make_shared<testing::FakeTextToolIo>();
};

TEST_F(ChineseScreenshots, TransformPage)
{
    auto* page = new TextTransformPage(TextTransformTab::chinese, feedback, io, [] {});
    EXPECT_EQ(page->findChild<QPushButton*>(u"text_transform_category_chinese"_s)->text(), u"简繁转换"_s);
    // 这 and 个 are written 這 and 個 in traditional script, so the sample differs between the two
    // scripts.
    page->findChild<QPlainTextEdit*>(u"text_transform_input"_s)->setPlainText(u"后来这个表示"_s);
    EXPECT_TRUE(testing::screenshotPage(page, QSize(1200, 700), u"text_transform_zh.png"_s));
}

TEST_F(ChineseScreenshots, DiffPage)
{
    auto* page = new TextDiffPage(feedback, io, [] {});
    page->findChild<QPlainTextEdit*>(u"text_diff_left_input"_s)->setPlainText(u"第一行\n第二行\n第三行\n"_s);
    // The first and third lines stand on both sides, 第二行 has become 第2行 and 第四行 is new: two of
    // four lines are unchanged, which agrees with the 50.0% below.
    page->findChild<QPlainTextEdit*>(u"text_diff_right_input"_s)->setPlainText(u"第一行\n第2行\n第三行\n第四行\n"_s);
    page->compare();
    // The comparison ends later, through the event loop, so the label is read only after this
    // wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->isComparing(); }));
    ASSERT_NE(page->findChild<QLabel*>(u"text_diff_similarity"_s), nullptr);
    EXPECT_EQ(page->findChild<QLabel*>(u"text_diff_similarity"_s)->text(), u"相似度：50.0%"_s);
    EXPECT_TRUE(testing::screenshotPage(page, QSize(1200, 600), u"text_diff_zh.png"_s));
}

}  // namespace
}  // namespace tolvane
