// The result cards under a recognised image: which cards a result gets and in what order, the
// few items each lists and the line about the rest, the confidence chips' colour bands, the
// statistics items left out when empty, cards that start open, fold by their header and still
// copy and open while folded, and a fold that outlives the panel's rebuilds.

#include "features/plugin_settings/image/ocr_detail_pages.h"
#include "features/plugin_settings/image/ocr_result_cards.h"

#include "tests/features/plugin_settings/image/ocr_result_view_fixture.h"

#include "core/theme/status_visual_theme.h"
#include "core/widgets/cards/expandable_result_card.h"
#include "core/widgets/text/elided_label.h"

#include "testing/fake_node_agent/pump_until.h"
#include "testing/themed_placement/themed_placement.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace tolvane {
namespace {

using test::labelNamed;

// Fills each list to the asked length and leaves the statistics at their defaults, so the cards
// depend on the lists alone. Indices start at 0, so two lines read "第 0 行" and "第 1 行", the text
// the copy test expects. Zero for a part leaves its list empty, which is how a test leaves out a
// card.
OcrResultRecord withCounts(int lines, int paragraphs, int tables, int formulas)
{
    OcrResultRecord result;
    for (int i = 0; i < lines; ++i) {
        result.lines.append({i, QStringLiteral("第 %1 行").arg(i), 0.95, {}});
    }
    for (int i = 0; i < paragraphs; ++i) {
        result.paragraphs.append({i, QStringLiteral("段 %1").arg(i), 0.9, QStringLiteral("text")});
    }
    for (int i = 0; i < tables; ++i) {
        result.tables.append({i, {}, 2, 3, 2});
    }
    // Only the first formula is marked inline; the others are not.
    for (int i = 0; i < formulas; ++i) {
        result.formulas.append({i, QStringLiteral("x_%1").arg(i), {}, 0.9, i == 0});
    }
    return result;
}

class OcrResultCardsTest : public test::OcrResultViewFixture {
protected:
    // The cards of a result, placed in a themed window with the kept clipboard.
    QWidget* place(const OcrResultRecord& result, OcrFoldedCards* folded = nullptr)
    {
        // Each call replaces the placement held by the fixture, so widgets from an earlier call
        // must not be used after the next one. The folded set may be null, as in the tests that do
        // not follow folding.
        auto* panel = new QWidget;
        auto* column = new QVBoxLayout(panel);
        addOcrResultCards(column, result, folded);
        // The stretch takes the spare height of the tall window, so the cards are not pulled apart
        // to fill it.
        column->addStretch(1);
        placed = std::make_unique<test::ThemedPlacement>(panel, theme);
        placed->view()->window()->resize(700, 1600);
        // Ties the fixture's container to the window. The copy button's text is later read from
        // the clipboard that this container supplies, so a panel placed without it would not reach
        // that clipboard.
        container.attachTo(placed->view()->window());
        // Lets the pending show and layout events run, so that visibility and sizes are settled
        // before a test reads them.
        QCoreApplication::processEvents();
        return panel;
    }

    static QStringList cardNames(const QWidget* panel)
    {
        QStringList names;
        // Direct children come back in the order they were added to the panel, so the list tells
        // the cards' order too. Searching deeper would mix in cards nested inside others.
        for (const auto* card : panel->findChildren<ExpandableResultCard*>(Qt::FindDirectChildrenOnly)) {
            names.append(card->objectName());
        }
        return names;
    }

    // Declared in the derived class, so it is destroyed before the base fixture's container and
    // theme, which the placed widgets were built with.
    std::unique_ptr<test::ThemedPlacement> placed;
};

TEST_F(OcrResultCardsTest, OptionalCardsFollowOnlyWhenTheResultHasTheirPart)
{
    test::allowShownData({QStringLiteral("第"), QStringLiteral("行")});
    const QStringList always{QStringLiteral("ocr_debug_statistics"), QStringLiteral("ocr_debug_full_text"), QStringLiteral("ocr_debug_lines")};
    // The expected names are those that follow the three fixed cards. The first row has no parts
    // at all and still gets the fixed cards; the second has formulas but no paragraphs or tables,
    // so the formulas card moves up directly behind the lines.
    const struct {
        OcrResultRecord result;
        QStringList after;
    } cases[] = {
        {withCounts(0, 0, 0, 0), {}},
        {withCounts(2, 0, 0, 1), {QStringLiteral("ocr_debug_formulas")}},
        {withCounts(1, 1, 1, 1), {QStringLiteral("ocr_debug_paragraphs"), QStringLiteral("ocr_debug_tables"), QStringLiteral("ocr_debug_formulas")}},
    };
    for (const auto& row : cases) {
        // Whole lists are compared, so a wrong order or an extra card fails just as an absent one
        // does.
        EXPECT_EQ(cardNames(place(row.result)), always + row.after) << row.after.join(QLatin1Char(' ')).toStdString();
    }
}

TEST_F(OcrResultCardsTest, ListsStopAtTheirLimitsAndCountTheRest)
{
    test::allowShownData({QStringLiteral("第"), QStringLiteral("行")});
    // Lines and paragraphs are tried at their limit and one above it: 5 lines show 5 and no
    // further text, 6 lines show 5 and announce 1 more. Four formulas show 3, and seven tables
    // show all 7.
    const struct {
        OcrResultRecord result;
        const char* item;
        qsizetype shown;
        const char* moreLine;
        QString moreText; // empty: no such line
    } cases[] = {
        {withCounts(5, 0, 0, 0), "ocr_card_line", 5, "ocr_debug_more_lines", {}},
        {withCounts(6, 0, 0, 0), "ocr_card_line", 5, "ocr_debug_more_lines", QStringLiteral("还有 1 行…")},
        {withCounts(0, 3, 0, 0), "ocr_card_paragraph", 3, "ocr_debug_more_paragraphs", {}},
        {withCounts(0, 4, 0, 0), "ocr_card_paragraph", 3, "ocr_debug_more_paragraphs", QStringLiteral("还有 1 项…")},
        // Formulas have no line about the rest; tables have no limit.
        {withCounts(0, 0, 0, 4), "ocr_card_formula", 3, "ocr_debug_more_formulas", {}},
        {withCounts(0, 0, 7, 0), "ocr_card_table", 7, "ocr_debug_more_tables", {}},
    };
    for (const auto& row : cases) {
        const QWidget* panel = place(row.result);
        EXPECT_EQ(panel->findChildren<QWidget*>(QString::fromLatin1(row.item)).size(), row.shown) << row.item;
        QLabel* more = labelNamed(panel, row.moreLine);
        // A label that is not there is turned into an empty string, which matches the rows that
        // expect no such line. The same comparison therefore serves both kinds of row.
        EXPECT_EQ(more ? more->text() : QString(), row.moreText) << row.moreLine;
    }
}

TEST_F(OcrResultCardsTest, TheCardsItemsShowWhatTheirBoxesCarry)
{
    test::allowShownData({QStringLiteral("一段很长的识别文字"), QStringLiteral("第一行"), QStringLiteral("第三行"), QStringLiteral("第二行"), QStringLiteral("第四行")});
    OcrResultRecord result;
    // The sentence has 10 characters, so 40 copies make 400, far more than three lines at a width
    // of 300 can hold. The indices start at 2 on purpose: the card has to show the stored index
    // and not the place in the list.
    result.paragraphs = {{2, QStringLiteral("一段很长的识别文字。").repeated(40), 0.9, QStringLiteral("title")},
        {3, QStringLiteral("第一行\n第二行\n第三行\n第四行"), 0.9, QStringLiteral("text")}};
    result.tables = {{1, {}, 4, 3, 4}};
    result.formulas = {{0, QStringLiteral("a^2"), {}, 0.9, true}, {1, QStringLiteral("b_1"), {}, 0.8, false}};
    const QWidget* panel = place(result);

    EXPECT_EQ(labelNamed(panel, "ocr_card_paragraph_index")->text(), QStringLiteral("段落 2"));
    EXPECT_EQ(labelNamed(panel, "ocr_card_paragraph_type")->text(), QStringLiteral("title"));
    // Cut at three lines here; the paragraph's page shows it whole.
    const auto texts = panel->findChildren<ElidedLabel*>(QStringLiteral("ocr_card_paragraph_text"));
    // Both entries are read by index below, so the count has to hold first. In the second text the
    // four lines must fit in three: the last shown line takes the third and fourth together, with
    // a space where the line feed was.
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0]->linesAt(300).size(), 3);
    // Its own line feeds count as lines too.
    EXPECT_EQ(texts[1]->linesAt(300), (QStringList{QStringLiteral("第一行"), QStringLiteral("第二行"), QStringLiteral("第三行 第四行")}));
    EXPECT_EQ(labelNamed(panel, "ocr_card_table")->text(), QStringLiteral("表格 1: 4 行 × 3 列"));
    // Only the inline formula carries the chip; every formula its LaTeX.
    EXPECT_EQ(panel->findChildren<QLabel*>(QStringLiteral("ocr_card_inline")).size(), 1);
    // The texts are collected in order, so the check covers the formulas' sequence as well as
    // their content.
    QStringList latex;
    for (const QLabel* label : panel->findChildren<QLabel*>(QStringLiteral("ocr_card_formula_latex"))) {
        latex.append(label->text());
    }
    EXPECT_EQ(latex, (QStringList{QStringLiteral("a^2"), QStringLiteral("b_1")}));
}

TEST_F(OcrResultCardsTest, ConfidenceChipsTakeTheirBandsColour)
{
    test::allowShownData({QStringLiteral("甲")});
    const StatusVisualTheme& s = statusVisualOf(theme);
    // The bounds 0.9 and 0.7 belong to the upper band. The band is chosen from the raw value and
    // not from the rounded text: 0.8999 is written as 90.0% and is still a warning, and 0.6999 is
    // written as 70.0% and is still an error. A value that is not a number compares as false with
    // every bound and has to land in the error band.
    const struct {
        double confidence;
        QString text;
        QColor colour;
    } cases[] = {
        {0.9, QStringLiteral("90.0%"), s.success},
        {0.8999, QStringLiteral("90.0%"), s.warning},
        {0.7, QStringLiteral("70.0%"), s.warning},
        {0.6999, QStringLiteral("70.0%"), s.error},
        {std::nan(""), {}, s.error},
    };
    for (const auto& row : cases) {
        OcrResultRecord result;
        result.lines = {{0, QStringLiteral("甲"), row.confidence, {}}};
        // The same value goes into the line and into the average, so one expected colour serves
        // both the chip and the statistics.
        result.statistics.avgConfidence = row.confidence;
        const QWidget* panel = place(result);
        QLabel* chip = labelNamed(panel, "ocr_card_line_confidence");
        ASSERT_NE(chip, nullptr);
        // The row whose confidence is not a number has no expected text; only its colour is
        // checked.
        if (!row.text.isEmpty()) {
            EXPECT_EQ(chip->text(), row.text);
        }
        // Comparing rgba() looks at the 8-bit colour channels only. Two QColor objects can compare
        // unequal when they hold the same colour in different forms.
        EXPECT_EQ(chip->palette().color(QPalette::WindowText).rgba(), row.colour.rgba()) << row.confidence;
        // The statistics' average confidence is drawn in the same band.
        EXPECT_EQ(labelNamed(panel, "ocr_stat_confidence_value")->palette().color(QPalette::WindowText).rgba(), row.colour.rgba())
            << row.confidence;
    }
}

TEST_F(OcrResultCardsTest, StatisticsLeaveOutTheItemsTheyHaveNothingFor)
{
    OcrResultRecord empty;
    // The two zeros are the table and formula counts and the last braces are an empty language
    // list. These three items must go, while the others stay, the engine included, although no
    // engine was set.
    empty.statistics = {12, 2, 1, 0, 0, 0.9, 0.8, 1.0, {}};
    const QWidget* bare = place(empty);
    for (const char* item : {"ocr_stat_chars", "ocr_stat_lines", "ocr_stat_paragraphs", "ocr_stat_confidence", "ocr_stat_engine"}) {
        EXPECT_NE(bare->findChild<QWidget*>(QString::fromLatin1(item)), nullptr) << item;
    }
    for (const char* item : {"ocr_stat_tables", "ocr_stat_formulas", "ocr_stat_languages"}) {
        EXPECT_EQ(bare->findChild<QWidget*>(QString::fromLatin1(item)), nullptr) << item;
    }

    // Starts as a copy, so only the fields set here can explain the items that now appear. The
    // second call of place() replaces the first panel, so bare is not used from there on.
    OcrResultRecord full = empty;
    full.statistics.totalTables = 1;
    full.statistics.totalFormulas = 2;
    full.statistics.detectedLanguages = {QStringLiteral("zh"), QStringLiteral("en")};
    full.engineType = OcrEngineChoice::paddleServer;
    const QWidget* panel = place(full);
    EXPECT_EQ(labelNamed(panel, "ocr_stat_engine_value")->text(), QStringLiteral("Paddle 服务器版"));
    EXPECT_EQ(labelNamed(panel, "ocr_stat_tables_value")->text(), QStringLiteral("1"));
    EXPECT_EQ(labelNamed(panel, "ocr_stat_formulas_value")->text(), QStringLiteral("2"));
    EXPECT_EQ(labelNamed(panel, "ocr_stat_languages_value")->text(), QStringLiteral("zh, en"));
}

TEST_F(OcrResultCardsTest, CardsStartOpenFoldByTheirHeaderAndStillCopyAndOpen)
{
    test::allowShownData({QStringLiteral("第"), QStringLiteral("行")});
    QWidget* panel = place(withCounts(2, 1, 1, 1));
    const auto cards = panel->findChildren<ExpandableResultCard*>();
    // Three fixed cards and one each for paragraphs, tables and formulas.
    ASSERT_EQ(cards.size(), 6);
    for (const ExpandableResultCard* card : cards) {
        EXPECT_TRUE(card->expanded()) << card->objectName().toStdString();
    }

    auto* lines = panel->findChild<ExpandableResultCard*>(QStringLiteral("ocr_debug_lines"));
    QWidget* header = lines->header();
    // A real click 4 pixels in from the left edge at mid-height, rather than a call of toggle(),
    // so that the header's own mouse handling is tested.
    QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(4, header->height() / 2));
    EXPECT_FALSE(lines->expanded());
    // The labels of a folded card stay in the widget tree: the lookup still finds one, and only
    // its visibility has changed.
    EXPECT_FALSE(labelNamed(panel, "ocr_card_line_text")->isVisible());

    lines->copyButton()->click();
    // The text may reach the clipboard only after some turns of the event loop, so the test pumps
    // until it is there. The assertion also guards last(), which must not be called on an empty
    // list.
    ASSERT_TRUE(test::pumpUntil([&] { return !clipboard->written.isEmpty(); }));
    EXPECT_EQ(clipboard->written.last(), QStringLiteral("第 0 行\n第 1 行"));
    EXPECT_FALSE(lines->expanded()) << "the copy button leaves the card as it was";
    lines->openButton()->click();
    // The full page is searched for under the window and not under the panel, as it opens outside
    // the cards.
    EXPECT_NE(panel->window()->findChild<LinesDetailPage*>(), nullptr);
    EXPECT_EQ(lines->openButton()->toolTip(), QStringLiteral("在新页面中打开"));
}

TEST_F(OcrResultCardsTest, AFoldedCardStaysFoldedWhenThePanelIsRebuilt)
{
    test::allowShownData({QStringLiteral("第"), QStringLiteral("行")});
    // The set lives outside the panels and is handed to both of them. That is what carries a fold
    // from the first panel to the second, since the widgets themselves are replaced.
    OcrFoldedCards folded;
    const OcrResultRecord result = withCounts(2, 0, 0, 1);
    place(result, &folded)->findChild<ExpandableResultCard*>(QStringLiteral("ocr_debug_lines"))->toggle();
    EXPECT_EQ(folded, OcrFoldedCards{QStringLiteral("ocr_debug_lines")});

    const QWidget* rebuilt = place(result, &folded);
    for (const ExpandableResultCard* card : rebuilt->findChildren<ExpandableResultCard*>()) {
        // One comparison for both outcomes: the lines card must be folded and every other card
        // open.
        EXPECT_EQ(card->expanded(), card->objectName() != QStringLiteral("ocr_debug_lines")) << card->objectName().toStdString();
    }
    // Opening the card again must take its name out, so the set holds only the cards that are
    // folded now and not those that ever were.
    rebuilt->findChild<ExpandableResultCard*>(QStringLiteral("ocr_debug_lines"))->toggle();
    EXPECT_TRUE(folded.isEmpty());
}

} // namespace
} // namespace tolvane
