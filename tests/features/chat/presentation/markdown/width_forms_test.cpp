// The references and web results under an answer take their narrow and wide forms in place.

#include "features/chat/presentation/markdown/rag_reference_item.h"
#include "features/chat/presentation/markdown/web_search_result_tile.h"

#include "core/widgets/text/elided_label.h"

#include "testing/shown_language/shown_in_english_check.h"
#include "testing/width_forms/width_form_probe.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace llm = brivanta::facade::llm;

// Chinese titles and texts long enough to wrap and be cut; they are the test's own data.
const QString kChunkTitle = QStringLiteral("员工手册：差旅与报销的规定，以及出差前需要准备的材料和审批流程");
const QString kChunkText = QStringLiteral("出差前应在系统中提交申请，经部门负责人审批后方可预订交通与住宿，报销时附上发票与行程单。");
const QString kResultTitle = QStringLiteral("Qt 布局系统的工作方式与常见的尺寸策略");
const QString kResultSnippet = QStringLiteral("布局管理器根据各部件的尺寸提示与伸缩系数分配空间，并在窗口尺寸变化时重新排布。");

ReferenceChunk referenceChunk()
{
    // The Chinese title and text are declared as the test's own data before a view gets to show
    // them.
    test::allowShownData({kChunkTitle, kChunkText});
    return ReferenceChunk{QStringLiteral("c1"), QStringLiteral("doc"), QStringLiteral("k1"),
        kChunkTitle, kChunkText,
        0.82, QStringLiteral("handbook"), std::nullopt};
}

// Gives -1 for a missing label. The checks below expect 2, 4 or 6 lines, so a renamed or absent
// label fails them instead of passing unnoticed.
int linesOf(QWidget* view, const char* key)
{
    auto* label = view->findChild<ElidedLabel*>(QString::fromLatin1(key));
    return label ? label->maxLines() : -1;
}

// False for a widget that is missing as well as for one that is hidden, so a narrow form may
// either hide its icon or not have it. Visibility is asked relative to the view, so the view's own
// window does not matter.
bool shown(QWidget* view, const char* key)
{
    auto* widget = view->findChild<QWidget*>(QString::fromLatin1(key));
    return widget && widget->isVisibleTo(view);
}

class ChatMarkdownWidthForms : public ::testing::TestWithParam<test::WidthFormCase> {};

// The steps are shared by the views. A case brings what differs: a name, a function that builds
// the view, the two widths, and a check that is told the width it has to judge.
TEST_P(ChatMarkdownWidthForms, TakesEachFormInPlace)
{
    test::expectFormsTakenInPlace(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Views, ChatMarkdownWidthForms,
    ::testing::Values(
        test::WidthFormCase{"reference_item",
            [] { return new RAGReferenceItem(referenceChunk(), QStringLiteral("t1"), QStringLiteral("m1")); }, 420, 760,
            [](QWidget* view, int width) {
                // The limit is read from the item's own class, so the check follows if that limit
                // is changed.
                const bool narrow = width < RAGReferenceItem::compactWidth;
                EXPECT_EQ(static_cast<RAGReferenceItem*>(view)->isCompact(), narrow);
                EXPECT_EQ(linesOf(view, "rag_reference_title"), narrow ? 4 : 2);
                EXPECT_EQ(linesOf(view, "rag_reference_content"), narrow ? 6 : 4);
                EXPECT_EQ(shown(view, "rag_reference_open_icon"), !narrow);
            }},
        test::WidthFormCase{"web_result_tile",
            [] {
                // Declared inside the builder, so the texts are registered before the tile that
                // shows them is made.
                test::allowShownData({kResultTitle, kResultSnippet});
                return new WebSearchResultTile(2, {kResultTitle, QStringLiteral("https://doc.example/qt/layout"), kResultSnippet},
                    [](const QString&) {});
            },
            300, 1400,
            [](QWidget* view, int width) {
                // The tile follows its window, 200 wider than the tile here.
                const bool narrow = width + 200 < 600;
                EXPECT_EQ(static_cast<WebSearchResultTile*>(view)->isCompact(), narrow);
                EXPECT_EQ(linesOf(view, "web_search_result_title"), narrow ? 4 : 2);
                EXPECT_EQ(linesOf(view, "web_search_result_snippet"), narrow ? 6 : 4);
                EXPECT_EQ(shown(view, "web_search_result_open_icon"), !narrow);
            },
            true}),
    test::WidthFormCaseName());

}  // namespace
}  // namespace tolvane
