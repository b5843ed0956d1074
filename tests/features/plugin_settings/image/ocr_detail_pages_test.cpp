// The full pages a result card opens: the statistics report line by line, each page's title and
// copy button and what it copies, the rows a page leaves out when a field is empty, rows made as
// the list scrolls, the confidence colours, and a card's open button covering the window with its
// page until the back button.

#include "features/plugin_settings/image/ocr_detail_pages.h"
#include "features/plugin_settings/image/ocr_result_cards.h"

#include "tests/features/plugin_settings/image/ocr_result_view_fixture.h"

#include "core/theme/status_visual_theme.h"

#include "testing/fake_node_agent/pump_until.h"
#include "testing/themed_placement/themed_placement.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>

namespace tolvane {
namespace {

using test::labelNamed;

class OcrDetailPagesTest : public test::OcrResultViewFixture {
protected:
    // Places the page in a themed window with the kept clipboard, presses its copy button and
    // gives back what was copied.
    std::optional<QString> copiedBy(OcrDetailPage* page)
    {
        // The placement lasts until the function returns, so the button is pressed while the page
        // sits in a themed window that is attached to the container.
        test::ThemedPlacement placed(page, theme);
        container.attachTo(placed.view()->window());
        // No button gives no value, which is different from a button that copies an empty string.
        // The cases below rely on this: the tables page expects nullopt, the empty full text page
        // an empty QString.
        if (!page->copyButton()) {
            return std::nullopt;
        }
        // The clipboard keeps what earlier pages wrote, so the new text is found by position. With
        // two entries before the click, the wait ends once there are three and index 2 is
        // returned. If nothing arrives, value() gives an empty string and the EXPECT has already
        // failed.
        const qsizetype before = clipboard->written.size();
        page->copyButton()->click();
        EXPECT_TRUE(test::pumpUntil([&] { return clipboard->written.size() > before; }));
        return clipboard->written.value(before);
    }
};

TEST_F(OcrDetailPagesTest, TheStatisticsReportHasThirteenLinesEvenWhenEverythingIsZero)
{
    OcrResultRecord zero;
    const QStringList lines = formatAllStatistics(zero).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 13);
    EXPECT_EQ(lines[0], QStringLiteral("统计详情"));
    EXPECT_EQ(lines[1], QStringLiteral("================"));
    EXPECT_EQ(lines[2], QStringLiteral("字符数: 0"));
    EXPECT_EQ(lines[7], QStringLiteral("平均置信度: 0.0%"));
    // With no languages the label stays, with its colon and trailing space, so the report keeps
    // its line count.
    EXPECT_EQ(lines[10], QStringLiteral("检测到的语言: "));
    EXPECT_EQ(lines[12], QStringLiteral("处理时间: 0ms"));

    OcrResultRecord full;
    full.statistics = {120, 7, 3, 1, 2, 0.9234, 0.5, 1.0, {QStringLiteral("zh"), QStringLiteral("en")}};
    full.processingTimeMs = 1500;
    const QStringList report = formatAllStatistics(full).split(QLatin1Char('\n'));
    EXPECT_EQ(report[5], QStringLiteral("表格数: 1"));
    EXPECT_EQ(report[7], QStringLiteral("平均置信度: 92.3%"));
    EXPECT_EQ(report[9], QStringLiteral("最高置信度: 100.0%"));
    EXPECT_EQ(report[10], QStringLiteral("检测到的语言: zh, en"));
    EXPECT_EQ(report[12], QStringLiteral("处理时间: 1.50s"));
    // A closing newline would add an empty fourteenth entry to the split above and would end up in
    // the copied text.
    EXPECT_FALSE(formatAllStatistics(full).endsWith(QLatin1Char('\n')));
}

TEST_F(OcrDetailPagesTest, EachPageHasItsTitleAndCopiesItsWholeList)
{
    test::allowShownData({QStringLiteral("乙"), QStringLiteral("全文"), QStringLiteral("甲")});
    test::allowShownData({QStringLiteral("段一"), QStringLiteral("段二")});
    OcrResultRecord result;
    result.fullText = QStringLiteral("全文");
    result.lines = {{0, QStringLiteral("甲"), 0.95, QStringLiteral("zh")}, {1, QStringLiteral("乙"), 0.5, {}}};
    result.paragraphs = {{0, QStringLiteral("段一"), 0.9, QStringLiteral("text")}, {1, QStringLiteral("段二"), 0.8, QStringLiteral("title")}};
    result.tables = {{0, {}, 3, 2, 0}};
    // The second formula has a plain text, "b1", next to its source, "b_1". The copy must hold the
    // source for both, so "b1" must not appear in it.
    result.formulas = {{0, QStringLiteral("a^2"), {}, 0.9, true}, {1, QStringLiteral("b_1"), QStringLiteral("b1"), 0.8, false}};
    // Each row pairs a page with its title and the text its button copies. Lines and formulas are
    // joined by one newline, paragraphs by a blank line, and the number in a title is the length
    // of the list.
    const struct {
        OcrDetailPage* page;
        QString title;
        std::optional<QString> copied;
    } cases[] = {
        {new StatsDetailPage(result), QStringLiteral("统计详情"), formatAllStatistics(result)},
        {new FullTextDetailPage(result.fullText), QStringLiteral("完整文本"), QStringLiteral("全文")},
        {new FullTextDetailPage(QString()), QStringLiteral("完整文本"), QString()},
        {new LinesDetailPage(result.lines), QStringLiteral("文本行 (2)"), QStringLiteral("甲\n乙")},
        {new ParagraphsDetailPage(result.paragraphs), QStringLiteral("段落 (2)"), QStringLiteral("段一\n\n段二")},
        {new TablesDetailPage(result.tables), QStringLiteral("表格 (1)"), std::nullopt},
        {new FormulasDetailPage(result.formulas), QStringLiteral("公式 (2)"), QStringLiteral("a^2\nb_1")},
    };
    for (const auto& row : cases) {
        // Read before copiedBy, whose placement is gone when it returns; after that call the page
        // is not touched again.
        const QString name = row.page->objectName();
        EXPECT_EQ(row.page->title(), row.title) << name.toStdString();
        EXPECT_EQ(copiedBy(row.page), row.copied) << name.toStdString();
    }
}

TEST_F(OcrDetailPagesTest, EmptyFieldsLeaveTheirRowsOut)
{
    test::allowShownData({QStringLiteral("一"), QStringLiteral("三"), QStringLiteral("二"), QStringLiteral("五"), QStringLiteral("四"), QStringLiteral("无语言")});
    // A table whose row list is empty counts 0 rows whatever its row count says.
    auto* tables = new TablesDetailPage({{0, {}, 4, 2, 0}, {1, QStringLiteral("收入"), 2, 2, 2}});
    test::ThemedPlacement placedTables(tables, theme);
    const auto rows = tables->findChildren<QLabel*>(QStringLiteral("ocr_detail_table_rows"));
    ASSERT_EQ(rows.size(), 2);
    // This record claims 4 rows but holds none, so the held rows are what is counted. The second
    // record has 2 for both.
    EXPECT_EQ(rows[0]->text(), QStringLiteral("表格内容: 0 行"));
    EXPECT_EQ(rows[1]->text(), QStringLiteral("表格内容: 2 行"));
    const auto captions = tables->findChildren<QLabel*>(QStringLiteral("ocr_detail_table_caption"));
    // Two tables but one caption label: the first has an empty caption, and its label is not made
    // at all instead of being shown blank.
    ASSERT_EQ(captions.size(), 1);
    EXPECT_EQ(captions[0]->text(), QStringLiteral("标题: 收入"));

    // Neither a plain text nor the inline flag is set, so both labels must be missing.
    auto* formulas = new FormulasDetailPage({{0, QStringLiteral("x"), {}, 0.9, false}});
    test::ThemedPlacement placedFormulas(formulas, theme);
    EXPECT_EQ(labelNamed(formulas, "ocr_detail_formula_text"), nullptr);
    EXPECT_EQ(labelNamed(formulas, "ocr_detail_inline"), nullptr);

    auto* lines = new LinesDetailPage({{0, QStringLiteral("无语言"), 0.9, {}}});
    test::ThemedPlacement placedLines(lines, theme);
    EXPECT_EQ(labelNamed(lines, "ocr_detail_line_language"), nullptr);
    // Only the language label goes when there is no language; the confidence beside it stays. The
    // ASSERT guards the text read on the next line.
    ASSERT_NE(labelNamed(lines, "ocr_detail_line_confidence"), nullptr);
    EXPECT_EQ(labelNamed(lines, "ocr_detail_line_confidence")->text(), QStringLiteral("90.0%"));

    // The card cuts a paragraph at three lines; its page shows it whole.
    const QString longText = QStringLiteral("一\n二\n三\n四\n五");
    auto* paragraphs = new ParagraphsDetailPage({{0, longText, 0.7, QStringLiteral("text")}});
    test::ThemedPlacement placedParagraphs(paragraphs, theme);
    ASSERT_NE(labelNamed(paragraphs, "ocr_detail_paragraph_text"), nullptr);
    EXPECT_EQ(labelNamed(paragraphs, "ocr_detail_paragraph_text")->text(), longText);
}

TEST_F(OcrDetailPagesTest, ALongListMakesItsRowsAsItScrolls)
{
    test::allowShownData({QStringLiteral("第"), QStringLiteral("行")});
    QList<OcrLineRecord> many;
    for (int i = 0; i < 1000; ++i) {
        many.append({i, QStringLiteral("第 %1 行").arg(i), 0.9, {}});
    }
    auto* page = new LinesDetailPage(many);
    test::ThemedPlacement placed(page, theme);
    // A fixed small window shows only a fraction of the 1000 rows, so building all of them at once
    // would be noticed.
    placed.view()->window()->resize(600, 500);
    ASSERT_TRUE(test::pumpUntil([&] { return page->list()->builtRows() > 0; }));
    const int first = page->list()->builtRows();
    // 200 is a loose upper limit, not the expected number: how many rows are built first depends
    // on their height and on the list.
    EXPECT_LT(first, 200);
    QScrollBar* bar = page->list()->verticalScrollBar();
    // The maximum is read anew in each round because the scroll range can grow as rows are added,
    // and processEvents lets the list react to the jump. The limit of 200 rounds ends the loop if
    // the list stops growing; the check after it then fails instead of the test hanging.
    for (int step = 0; step < 200 && page->list()->builtRows() < 1000; ++step) {
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(page->list()->builtRows(), 1000);
}

TEST(OcrConfidenceColour, BandsAtNinetyAndSeventyPerCent)
{
    const ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    const StatusVisualTheme& s = statusVisualOf(theme);
    // Both limits belong to the better band: 0.9 is success and 0.8999 warning, 0.7 is warning and
    // 0.6999 error. NaN compares false with any limit, so it must end in the error band, not in
    // success.
    const struct {
        double confidence;
        QColor colour;
    } cases[] = {{1.0, s.success}, {0.9, s.success}, {0.8999, s.warning}, {0.7, s.warning}, {0.6999, s.error}, {0, s.error},
        {std::nan(""), s.error}};
    for (const auto& row : cases) {
        // confidenceColour gives back a function of the theme, so the colour is resolved only when
        // a theme is applied to it.
        EXPECT_EQ(confidenceColour(row.confidence)(theme), row.colour) << row.confidence;
    }
}

TEST_F(OcrDetailPagesTest, ACardsOpenButtonCoversTheWindowUntilBack)
{
    test::allowShownData({QStringLiteral("甲")});
    OcrResultRecord result;
    // One line and one formula are given, while paragraphs and tables stay empty, so that the
    // cards left out can be checked along with those that are there.
    result.lines = {{0, QStringLiteral("甲"), 0.95, {}}};
    result.formulas = {{0, QStringLiteral("x"), {}, 0.9, false}};
    auto* panel = new QWidget;
    auto* column = new QVBoxLayout(panel);
    addOcrResultCards(column, result);
    test::ThemedPlacement placed(panel, theme);
    placed.view()->window()->resize(800, 600);
    // No paragraphs and no tables: statistics, full text, lines and formulas.
    EXPECT_EQ(panel->findChild<QWidget*>(QStringLiteral("ocr_debug_paragraphs")), nullptr);
    EXPECT_EQ(panel->findChild<QWidget*>(QStringLiteral("ocr_debug_tables")), nullptr);
    auto* open = panel->findChild<QToolButton*>(QStringLiteral("ocr_debug_lines_open"));
    ASSERT_NE(open, nullptr);
    open->click();
    QWidget* window = panel->window();
    // The page is looked up under the window, not the panel, because it lies over everything.
    // QPointer turns null when the page is destroyed, which the last check waits for; a plain
    // pointer would dangle.
    QPointer<LinesDetailPage> page = window->findChild<LinesDetailPage*>();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(page->geometry(), window->rect());
    // The page has to follow a later resize too, not just take the window's size when it opens.
    window->resize(900, 700);
    QCoreApplication::processEvents();
    EXPECT_EQ(page->geometry(), window->rect());
    page->backButton()->click();
    // The page need not be gone when click() returns, so the event loop is run until the pointer
    // is null.
    EXPECT_TRUE(test::pumpUntil([&] { return page.isNull(); }));
}

} // namespace
} // namespace tolvane
