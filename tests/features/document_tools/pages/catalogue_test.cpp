/*
 * Exercises the document tools catalogue: searching it, laying its cards out, and opening tools
 * from it. Most tests place the page in a themed window, change the query or the window size, let
 * Qt process events, and read back the sections and cards left showing. The opening tests follow
 * the page's stack instead, where depth 1 is the catalogue alone and an opened tool adds one. Text
 * tools open only when the page was given a text tool IO object.
 */
#include "features/document_tools/presentation/pages/document_tools_page.h"
#include "features/document_tools/presentation/pages/full/document_tools_full_page.h"

#include "testing/platform_fakes/scripted_picker.h"
#include "../text/pages/fake_text_tool_io.h"
#include "features/document_tools/text/pages/transform/text_transform_page.h"
#include "testing/themed_placement/themed_placement.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/theme/app_theme.h"
#include "core/widgets/text/accessible_marks.h"
#include "core/widgets/cards/tool_card.h"
#include "core/widgets/cards/tool_catalog_search.h"
#include "core/widgets/cards/tool_section.h"

#include <QApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

class DocumentCatalogueTest : public ::testing::Test {
protected:
    static QString sectionTitle(const ToolSection* section)
    {
        // A throwaway widget is marked as a heading to learn what description such a mark leaves;
        // the section's child with the same description is its title. The text of the mark is thus
        // not repeated here. Without a match the title is empty.
        QWidget heading;
        markAsHeading(&heading);
        for (const QWidget* child : section->findChildren<QWidget*>()) {
            if (child->accessibleDescription() == heading.accessibleDescription()) {
                return child->accessibleName();
            }
        }
        return {};
    }
    // Shown section titles with the titles of their shown cards.
    QList<QPair<QString, QStringList>> shown(DocumentToolsFullPage* page)
    {
        QList<QPair<QString, QStringList>> result;
        for (ToolSection* section : page->sections()) {
            // isHidden reports an explicit hide, which is how a search removes a section, and does
            // not depend on the window being on screen.
            if (section->isHidden()) {
                continue;
            }
            QStringList titles;
            for (QWidget* card : section->visibleTools()) {
                // The cast is unchecked, so it relies on sections holding ToolCard widgets and
                // nothing else.
                titles.append(static_cast<ToolCard*>(card)->title());
            }
            result.append({sectionTitle(section), titles});
        }
        return result;
    }
    void setQuery(DocumentToolsFullPage* page, const QString& text)
    {
        page->searchField()->field()->setText(text);
        // Lets the relayout that follows the new text finish before sizes and positions are read.
        QApplication::processEvents();
    }

    // These outlive the pages, since each test's placement is a local of its body and goes first.
    AppFeedbackNotifier feedback;
    std::shared_ptr<ScriptedPicker> picker = std::make_shared<ScriptedPicker>();
    ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
};

TEST_F(DocumentCatalogueTest, SearchMatchesShownTextsAndWholeSections)
{
    auto* page = new DocumentToolsPage(feedback, picker);
    ThemedPlacement placed(page, theme);
    DocumentToolsFullPage* catalogue = page->catalogue();
    ASSERT_TRUE(catalogue->findChild<QWidget*>(QStringLiteral("document.tool_search")));
    struct Case {
        const char* query;
        // One number per section still shown, in order; a section without matches is absent rather
        // than 0, so "zzz" expects an empty list.
        QList<int> cardsPerSection;
    };
    // Blank queries count as no query, and " pdf " must equal "PDF", so outer spaces and case are
    // ignored. With "PDF" the first section keeps all 13 cards while five others keep one each.
    const Case cases[] = {
        {"", {13, 5, 2, 2, 3, 3, 7, 3}},
        {"   ", {13, 5, 2, 2, 3, 3, 7, 3}},
        {"PDF", {13, 1, 1, 1, 1, 1}},
        {" pdf ", {13, 1, 1, 1, 1, 1}},
        {"word", {5, 1}},
        {"zzz", {}},
    };
    for (const Case& c : cases) {
        setQuery(catalogue, QString::fromUtf8(c.query));
        QList<int> counts;
        for (const auto& section : shown(catalogue)) {
            counts.append(int(section.second.size()));
        }
        EXPECT_EQ(counts, c.cardsPerSection) << c.query;
    }
    setQuery(catalogue, QStringLiteral("PDF"));
    const auto pdf = shown(catalogue);
    // The indexes count shown sections only, so they shift with the query: at "PDF" index 4 is the
    // fifth section left, not the catalogue's fifth.
    EXPECT_EQ(pdf[1].second, QStringList{QStringLiteral("Word 转 PDF")});
    EXPECT_EQ(pdf[4].second, QStringList{QStringLiteral("MD 转 PDF")});
    EXPECT_EQ(pdf[5].second, QStringList{QStringLiteral("转为 PDF 预览")});
    setQuery(catalogue, QStringLiteral("word"));
    EXPECT_EQ(shown(catalogue)[1], (QPair<QString, QStringList>{QStringLiteral("Markdown 处理"), {"MD 转 Word"}}));
    setQuery(catalogue, QStringLiteral("拼音"));
    // Comparing the whole list also proves that no other section is left.
    EXPECT_EQ(shown(catalogue),
              (QList<QPair<QString, QStringList>>{{QStringLiteral("实用工具"), {QStringLiteral("拼音标注")}}}));
    // The query still shows a single card, yet these two are found: filtering hides cards and does
    // not delete them.
    EXPECT_TRUE(catalogue->findChild<ToolCard*>(QStringLiteral("document_full_tool_document_tools_pdf_merge")));
    EXPECT_TRUE(catalogue->findChild<ToolCard*>(QStringLiteral("document_full_tool_document_tools_full_pdf_space_sign")));
}

// Sections a search hides take their gap with them: the shown ones stand where the first one
// stands unfiltered, one gap apart.
TEST_F(DocumentCatalogueTest, SectionsASearchHidesLeaveNoEmptyBand)
{
    auto* page = new DocumentToolsPage(feedback, picker);
    ThemedPlacement placed(page, theme);
    DocumentToolsFullPage* catalogue = page->catalogue();
    const auto shownTops = [&] {
        QList<QRect> boxes;
        for (ToolSection* section : catalogue->sections()) {
            if (!section->isHidden()) {
                // Mapped to the catalogue, so boxes from different sections share one origin and
                // can be compared.
                boxes.append(QRect(section->mapTo(catalogue, QPoint()), section->size()));
            }
        }
        return boxes;
    };
    setQuery(catalogue, QString());
    const QList<QRect> all = shownTops();
    ASSERT_GE(all.size(), 2);
    // QRect's bottom is top + height - 1, so this is one more than the free pixels: a box at 0 of
    // height 100 and the next at 116 give 17. The check below uses the same formula, so the two
    // agree.
    const int gap = all[1].top() - all[0].bottom();
    for (const char* query : {"word", "Markdown", "拼音", "PDF"}) {
        setQuery(catalogue, QString::fromUtf8(query));
        const QList<QRect> shown = shownTops();
        ASSERT_FALSE(shown.isEmpty()) << query;
        // A hidden leading section that kept its room would push this top down.
        EXPECT_EQ(shown.first().top(), all.first().top()) << query;
        for (qsizetype i = 1; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].top() - shown[i - 1].bottom(), gap) << query << " section " << i;
        }
    }
}

// The cards stand in columns at most 240 wide (220 below 600), as many as fill the line: at a
// 1000-wide window the catalogue showed two 240-wide columns beside an empty third's room. The
// widths are the catalogue's room in windows from 900 to 1920 wide.
TEST_F(DocumentCatalogueTest, TheCardsFillTheirLineInColumnsAtMostTheirWidth)
{
    auto* page = new DocumentToolsPage(feedback, picker);
    ThemedPlacement placed(page, theme);
    DocumentToolsFullPage* catalogue = page->catalogue();
    ToolSection* section = catalogue->sections().first();
    for (const int width : {560, 665, 765, 1000, 1205, 1685}) {
        SCOPED_TRACE(width);
        placed.window()->resize(width, 800);
        QApplication::processEvents();
        const QList<QWidget*> cards = section->visibleTools();
        // Eight cards are enough to fill the first line even at 1685: columns of up to 240 with
        // gaps of 16 need seven there. With fewer cards the room left at the end would say
        // nothing.
        ASSERT_GE(cards.size(), 8);
        // The limit follows the catalogue's own width, not the window's, as the two need not be
        // equal.
        const bool wide = catalogue->width() >= 600;
        const int most = wide ? 240 : 220;
        const int gap = wide ? 16 : 12;
        const QWidget* row = cards.first()->parentWidget();
        int columns = 0;
        // Cards sharing the first card's y stand in its line, so the count stops at the first
        // wrapped card or at the end of the list.
        while (columns < cards.size() && cards.at(columns)->y() == cards.first()->y()) {
            ++columns;
        }
        ASSERT_GT(columns, 0);
        const QWidget* last = cards.at(columns - 1);
        for (int i = 0; i < columns; ++i) {
            EXPECT_LE(cards.at(i)->width(), most) << i;
            EXPECT_EQ(cards.at(i)->width(), cards.first()->width()) << i;
        }
        if (columns > 1) {
            // right() is the last pixel inside the card, hence the extra 1: a card 240 wide at x 0
            // has right 239, and a neighbour at 256 leaves 256 - 239 - 1 = 16.
            EXPECT_EQ(cards.at(1)->x() - cards.first()->geometry().right() - 1, gap);
        }
        // No room is left at the end of a full line for another column.
        EXPECT_LT(row->width() - last->geometry().right() - 1, most + gap) << columns << " columns";
        // Equal whole-pixel widths can leave a remainder smaller than the number of columns. In a
        // row of 1001 with four columns and gaps of 16, 953 pixels are shared out as 238 each,
        // leaving 1.
        EXPECT_LE(row->width() - last->geometry().right() - 1, columns) << "the line is filled";
    }
}

TEST_F(DocumentCatalogueTest, ToolsOpenAboveTheCatalogueAndUnknownIdsWarn)
{
    auto* page = new DocumentToolsPage(feedback, picker, std::make_shared<testing::FakeTextToolIo>());
    ThemedPlacement placed(page, theme);
    // The query is set before the tool opens so that its survival can be checked after the return.
    setQuery(page->catalogue(), QStringLiteral("拆分"));
    auto* card = page->findChild<ToolCard*>(QStringLiteral("document_full_tool_document_tools_pdf_split"));
    ASSERT_TRUE(card);
    card->tap();
    QApplication::processEvents();
    // The tool is pushed above the catalogue, which stays alive beneath it and keeps its search
    // text.
    EXPECT_EQ(page->depth(), 2);
    page->pop();
    EXPECT_EQ(page->depth(), 1);
    EXPECT_EQ(page->catalogue()->searchField()->field()->text(), QStringLiteral("拆分"));
    // line_sort is a text tool and opens here only because this page was given the IO object.
    // Popping after each id keeps the depth at 1 for the refusal below.
    for (const char* id : {"merge_pdf", "word_to_pdf", "line_sort", "doc_preview"}) {
        EXPECT_TRUE(page->openTool(QString::fromUtf8(id))) << id;
        page->pop();
    }
    // Ids are matched by exact case: merge_pdf has just opened, while Merge_PDF is refused, adds
    // no page and leaves a warning that names the id as given.
    EXPECT_FALSE(page->openTool(QStringLiteral("Merge_PDF")));
    EXPECT_EQ(page->depth(), 1);
    ASSERT_TRUE(feedback.state().has_value());
    EXPECT_EQ(feedback.state()->severity, AppFeedbackSeverity::warning);
    EXPECT_EQ(feedback.state()->message, QStringLiteral("未实现的工具：Merge_PDF"));
}

TEST_F(DocumentCatalogueTest, TextToolsOpenTheirOwnPagesWhenTheirSeamIsThere)
{
    auto* withText = new DocumentToolsPage(feedback, picker, std::make_shared<testing::FakeTextToolIo>());
    ThemedPlacement placed(withText, theme);
    ASSERT_TRUE(withText->openTool(QStringLiteral("line_sort")));
    // Depth alone would not tell which page was opened, so the type of the top page is checked.
    EXPECT_TRUE(qobject_cast<TextTransformPage*>(withText->topPage()));
    withText->pop();
    // Ids that are no text tool still go to their own pages.
    ASSERT_TRUE(withText->openTool(QStringLiteral("word_to_pdf")));
    EXPECT_FALSE(qobject_cast<TextTransformPage*>(withText->topPage()));

    // Without the seam a text tool has no page to open: it is refused, not shown as a page to come.
    auto* without = new DocumentToolsPage(feedback, picker);
    ThemedPlacement other(without, theme);
    // openTool returns false and the stack stays at the catalogue, so a refusal leaves nothing to
    // pop.
    EXPECT_FALSE(without->openTool(QStringLiteral("line_sort")));
    EXPECT_EQ(without->depth(), 1);
}

TEST_F(DocumentCatalogueTest, Screenshot)
{
    auto* page = new DocumentToolsPage(feedback, picker);
    ThemedPlacement placed(page, theme);
    // A fixed window size, laid out before the capture, keeps the picture's dimensions the same
    // from run to run.
    placed.view()->window()->resize(1280, 900);
    QApplication::processEvents();
    EXPECT_TRUE(saveTestScreenshot(placed.frame(), QStringLiteral("document_tools_catalogue.png")));
}

}  // namespace
}  // namespace tolvane::test
