// The debug result views: the boxes under the chunk split and tokenize cards (summary or failure
// text), the detail pages they open, and the spaCy extraction result.

#include "features/analysis_console/presentation/debug/results/chunk_result_views.h"
#include "features/analysis_console/presentation/debug/results/debug_detail_page.h"
#include "features/analysis_console/presentation/debug/results/spacy_extraction_result.h"
#include "features/analysis_console/presentation/debug/results/token_table.h"
#include "features/analysis_console/presentation/debug/results/tokenize_result_views.h"

#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "testing/themed_placement/themed_placement.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace pa = brivanta::client::plugins::analysis;

// Collects the text of each chip named chipKey, at any depth below view. A chip without an inner
// text label is skipped, so the list can be shorter than the number of chips.
QStringList chipTexts(const QWidget* view, const QString& chipKey)
{
    QStringList texts;
    for (const QWidget* chip : view->findChildren<QWidget*>(chipKey)) {
        if (const auto* label = chip->findChild<QLabel*>(QStringLiteral("analysis_result_chip_text")))
            texts << label->text();
    }
    return texts;
}

// Collects the texts of labels by object name. No match gives an empty list, on which value(0)
// yields a null string instead of failing; the tests use that to check that a label is absent. A
// null key matches every label whatever its name.
QStringList labelTexts(const QWidget* view, const QString& key)
{
    QStringList texts;
    for (const QLabel* label : view->findChildren<QLabel*>(key))
        texts << label->text();
    return texts;
}

// Builds a reply whose chunks grow by one character: chunksOf(3) holds "x", "xx" and "xxx". The
// language stays unset, and the processing time is set even for a count of zero.
pa::ChunkSplitResponse chunksOf(int count)
{
    pa::ChunkSplitResponse reply;
    reply.set_processing_time_us(1500);
    for (int i = 0; i < count; ++i) {
        auto* chunk = reply.add_chunks();
        chunk->set_index(i);
        chunk->set_content(std::string(size_t(i + 1), 'x'));
        chunk->set_sentence_count(1);
    }
    return reply;
}

class DebugResultViewsTest : public ::testing::Test {
protected:
    // Takes the placed view down while the scope and theme it was built with are still alive.
    ~DebugResultViewsTest() override { placed.reset(); }

    // Puts view in a themed window of fixed size and hands the same pointer back for lookups. A
    // second call in one test replaces the earlier placement.
    QWidget* place(QWidget* view)
    {
        placed = std::make_unique<test::ThemedPlacement>(view, theme);
        placed->view()->window()->resize(1000, 800);
        return view;
    }

    // The detail page laid over the window, once the open button was pressed.
    DebugDetailPage* openedPage(const QString& key) const
    {
        // The search starts at the window because the page is laid over it and is not part of the
        // placed view. A null result means that no such page is open, which the tests use for both
        // opening and closing.
        return placed->view()->window()->findChild<DebugDetailPage*>(key);
    }

    ProviderContainer scope;
    ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    // Declared after scope and theme, so member order also destroys it before them.
    std::unique_ptr<test::ThemedPlacement> placed;
};

TEST_F(DebugResultViewsTest, AFailedChunkRunShowsItsTextAndOpensItFullScreen)
{
    test::allowShownData({QStringLiteral("服务不可用"), QStringLiteral("错误")});
    // No response is set, which is what makes the panel show the report text in place of a
    // summary.
    ChunkResultInput input;
    input.report = QStringLiteral("❌ 错误: 服务不可用");
    input.inputText = [] { return QString(); };
    QWidget* panel = place(chunkSplitResultPanel(scope, input));
    EXPECT_EQ(panel->findChild<QLabel*>(QStringLiteral("analysis_chunk_result_text"))->text(), input.report);
    EXPECT_EQ(panel->findChild<QWidget*>(QStringLiteral("analysis_chunk_summary")), nullptr);
    panel->findChild<QToolButton*>(QStringLiteral("analysis_chunk_result_open"))->click();
    // The dialog is waited for by running events; the assertion ends the test here if it does not
    // come, before its text is looked up.
    ASSERT_TRUE(test::pumpUntil([&] { return panel->window()->findChild<ResponsiveDialog*>() != nullptr; }));
    auto* text = panel->window()->findChild<QPlainTextEdit*>(QStringLiteral("analysis_debug_fullscreen_text"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->toPlainText(), input.report);
    // Without a response the open button leads to the full-screen text, not to the detail page.
    EXPECT_EQ(openedPage(QStringLiteral("analysis_chunk_detail")), nullptr);
}

TEST_F(DebugResultViewsTest, ChunkSummaryPreviewsFiveChunks)
{
    struct Case {
        int chunks;
        int previews;
        QString more;
    };
    // The cases sit on both sides of the limit: 5 chunks fit and leave no remainder line, 6 leave
    // 6 - 5 = 1, and 9 leave 9 - 5 = 4.
    for (const Case& c : {Case{5, 5, {}}, Case{6, 5, QStringLiteral("... 还有 1 个块")}, Case{9, 5, QStringLiteral("... 还有 4 个块")}}) {
        std::unique_ptr<QWidget> summary(chunkSplitResultSummary(chunksOf(c.chunks)));
        EXPECT_EQ(summary->findChildren<QWidget*>(QStringLiteral("analysis_chunk_preview")).size(), c.previews) << c.chunks;
        EXPECT_EQ(labelTexts(summary.get(), QStringLiteral("analysis_chunk_summary_more")).value(0), c.more) << c.chunks;
        EXPECT_EQ(chipTexts(summary.get(), QStringLiteral("analysis_stat_chip")).value(0), QStringLiteral("Language: 未知"));
    }
    std::unique_ptr<QWidget> empty(chunkSplitResultSummary(chunksOf(0)));
    // With no chunks the returned widget is itself the label, so the root is cast; a search among
    // its children would not find it.
    EXPECT_EQ(qobject_cast<QLabel*>(empty.get())->text(), QStringLiteral("未返回任何切分块。"));
}

TEST_F(DebugResultViewsTest, TheChunkPageReadsTheInputAsItIsWhenOpened)
{
    // The field has 2 characters when the panel is built and 6 when the page is opened. The
    // callback reads it by reference, so a length of 6 on the page proves that the text is fetched
    // on opening.
    QString field = QStringLiteral("ab");
    ChunkResultInput input;
    input.report = QStringLiteral("report");
    // A response without chunks still counts as a response, so the panel offers the details
    // button.
    input.response = chunksOf(0);
    input.inputText = [&field] { return field; };
    QWidget* panel = place(chunkSplitResultPanel(scope, input));
    field = QStringLiteral("edited");
    panel->findChild<QPushButton*>(QStringLiteral("analysis_chunk_result_view_details"))->click();
    DebugDetailPage* page = openedPage(QStringLiteral("analysis_chunk_detail"));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->tabBar()->count(), 3);
    EXPECT_EQ(page->geometry(), panel->window()->rect());
    // The null key gathers all labels of the first tab, since these values are looked up by text
    // alone.
    const QStringList overview = labelTexts(page->tabView(0), QString());
    // The length is that of "edited", and 1500 µs becomes 1.50 ms. With no chunks to count or
    // measure, the remaining figures show as zeros.
    for (const char* shown : {"未检测", "6 字符", "1.50 ms", "0.0 字符", "0 / 0"})
        EXPECT_TRUE(overview.contains(QString::fromUtf8(shown))) << shown;
    EXPECT_EQ(labelTexts(page, QStringLiteral("analysis_chunk_list_empty")), QStringList{QStringLiteral("无切分结果")});
    const QString raw = labelTexts(page, QStringLiteral("analysis_detail_raw_output")).value(0);
    // The processing time is the only field chunksOf(0) sets, so the raw output has a single entry
    // below the length line.
    EXPECT_EQ(raw, QStringLiteral("// Input Text Length: 6\n\n{4: 1500}"));
    page->findChild<QToolButton*>(QStringLiteral("analysis_chunk_detail_back"))->click();
    // The page may outlive the click on the back button for a moment, so its removal is awaited by
    // running events.
    ASSERT_TRUE(test::pumpUntil([&] { return openedPage(QStringLiteral("analysis_chunk_detail")) == nullptr; }));
}

TEST_F(DebugResultViewsTest, TokenPreviewFollowsTheOptionsAndStopsAtAHundred)
{
    pa::TokenizeResponse reply;
    // Only w0 has a part-of-speech tag, and the last 50 tokens, w100 to w149, are stopwords. These
    // two differences let the result show which options took effect.
    for (int i = 0; i < 150; ++i) {
        auto* token = reply.add_tokens();
        token->set_text("w" + std::to_string(i));
        token->set_pos_tag(i == 0 ? "n" : "");
        token->set_is_stopword(i >= 100);
        token->set_is_length_valid(true);
    }
    struct Case {
        TokenizePreviewOptions options;
        int chips;
        QString limited;
        QString first;
    };
    // Both cases end at 100 chips for different reasons. The first keeps all 150 tokens and is cut
    // at the limit, so the note appears; the second drops the 50 stopwords, leaves exactly 100 and
    // needs no note. The tag after w0 follows the options too.
    for (const Case& c : {Case{{true, false, true}, 100, QStringLiteral("仅展示前 100 个 token，共 150 个。"), QStringLiteral("w0/n")},
             Case{{false, false, false}, 100, {}, QStringLiteral("w0")}}) {
        std::unique_ptr<QWidget> summary(tokenizeResultSummary(reply, c.options));
        const QStringList chips = chipTexts(summary.get(), QStringLiteral("analysis_tokenize_preview_chip"));
        EXPECT_EQ(chips.size(), c.chips);
        EXPECT_EQ(chips.value(0), c.first);
        EXPECT_EQ(labelTexts(summary.get(), QStringLiteral("analysis_tokenize_preview_limited")).value(0), c.limited);
        // The count chip keeps every token the worker returned.
        EXPECT_TRUE(chipTexts(summary.get(), QStringLiteral("analysis_stat_chip")).contains(QStringLiteral("Tokens: 150")));
        // The reply has neither keywords nor entities, so each section shows one placeholder.
        EXPECT_EQ(summary->findChildren<QLabel*>(QStringLiteral("analysis_tokenize_no_keywords")).size(), 1);
        EXPECT_EQ(summary->findChildren<QLabel*>(QStringLiteral("analysis_tokenize_no_entities")).size(), 1);
    }
}

TEST_F(DebugResultViewsTest, TheTokenizePageHasFiveTabsAndPagesItsTable)
{
    pa::TokenizeResponse reply;
    reply.set_detected_language("en");
    for (int i = 0; i < 23; ++i)
        reply.add_tokens()->set_text("t" + std::to_string(i));
    // A one-letter label and a longer one test how the avatar text is cut. For "P", label[1] is
    // the terminating zero, so its score is 0; "PERSON" gets 0.5.
    for (const char* label : {"P", "PERSON"}) {
        auto* entity = reply.add_entities();
        entity->set_label(label);
        entity->set_score(label[1] ? 0.5f : 0.f);
    }
    QString field = QStringLiteral("hello");
    TokenizeResultInput input;
    input.response = reply;
    input.inputText = [&field] { return field; };
    QWidget* panel = place(tokenizeResultPanel(scope, input));
    panel->findChild<QToolButton*>(QStringLiteral("analysis_tokenize_result_open"))->click();
    DebugDetailPage* page = openedPage(QStringLiteral("analysis_tokenize_detail"));
    ASSERT_TRUE(page);
    QStringList tabs;
    for (int i = 0; i < page->tabBar()->count(); ++i)
        tabs << page->tabBar()->tabText(i);
    EXPECT_EQ(tabs, (QStringList{"概览", "分词列表", "实体识别", "关键词", "原始输出"}));
    auto* table = page->findChild<TokenTable*>();
    ASSERT_TRUE(table);
    // At ten rows a page, 23 tokens need three pages: 10, 10 and 3.
    EXPECT_EQ(table->pageCount(), 3);
    QList<int> rows;
    for (int i = 0; i < 3; ++i) {
        // Pages count from zero. The loop leaves the table on the last page, and the item checks
        // below depend on that.
        table->showPage(i);
        rows << table->table()->rowCount();
    }
    EXPECT_EQ(rows, (QList<int>{10, 10, 3}));
    // Row 2 of page 2 is token 2 * 10 + 2 = 22. Only its text was set, so the next column shows a
    // dash.
    EXPECT_EQ(table->table()->item(2, 0)->text(), QStringLiteral("t22"));
    EXPECT_EQ(table->table()->item(2, 1)->text(), QStringLiteral("-"));
    // The avatar takes at most two letters, and a single-letter label stays as it is.
    EXPECT_EQ(labelTexts(page, QStringLiteral("analysis_entity_avatar")), (QStringList{"P", "PE"}));
    EXPECT_EQ(labelTexts(page, QStringLiteral("analysis_keywords_empty")), QStringList{QStringLiteral("无关键词")});
    EXPECT_TRUE(labelTexts(page, QStringLiteral("analysis_detail_raw_output")).value(0).startsWith(
        QStringLiteral("// Input Text Length: 5\n\n{")));
    // Tab 1 is the token list, so the screenshot shows the table.
    page->tabBar()->setCurrentIndex(1);
    EXPECT_TRUE(test::saveTestScreenshot(placed->frame(), QStringLiteral("analysis_tokenize_result_page.png")));
}

TEST_F(DebugResultViewsTest, SpacyResultCountsTheParseItShows)
{
    pa::ParseDependenciesResponse dependencies;
    for (int i = 0; i < 10; ++i)
        dependencies.mutable_result()->add_sentences()->set_text("s");
    dependencies.mutable_result()->set_asset_fingerprint("dependency-print");

    // Only the dependency parse is given. The null pointers stand for extractions that did not
    // run, which differs from running and finding nothing: their chips count 0, but no "nothing
    // found" label appears.
    std::unique_ptr<QWidget> alone(spacyExtractionResult(nullptr, &dependencies, nullptr, [] {}));
    EXPECT_EQ(chipTexts(alone.get(), QStringLiteral("analysis_stat_chip")),
        (QStringList{"实体: 0", "关键词: 0", "句子: 10", "关系: 0"}));
    // Three of the ten sentences are listed, while the chip above still counts all ten.
    EXPECT_EQ(labelTexts(alone.get(), QStringLiteral("analysis_spacy_sentence")).size(), 3);
    EXPECT_TRUE(alone->findChildren<QLabel*>(QStringLiteral("analysis_spacy_no_entities")).isEmpty());
    EXPECT_TRUE(alone->findChildren<QLabel*>(QStringLiteral("analysis_spacy_no_relations")).isEmpty());
    EXPECT_EQ(chipTexts(alone.get(), QStringLiteral("analysis_spacy_metadata_chip")),
        QStringList{QStringLiteral("依存资产指纹: dependency-print")});

    pa::ExtractRelationsResponse relations;
    // The relations reply carries a parse of its own with two sentences. When both replies are
    // given this parse is the one counted, so the chip reads 2 and not 10.
    relations.mutable_dependencies()->add_sentences();
    relations.mutable_dependencies()->add_sentences();
    auto* triple = relations.add_triples();
    triple->mutable_subject()->set_label("Alice");
    triple->set_predicate("rs:works_for");
    triple->mutable_object()->set_label("Brivanta");
    std::unique_ptr<QWidget> both(spacyExtractionResult(nullptr, &dependencies, &relations, [] {}));
    EXPECT_TRUE(chipTexts(both.get(), QStringLiteral("analysis_stat_chip")).contains(QStringLiteral("句子: 2")));
    // The predicate is shown without its "rs:" prefix.
    EXPECT_EQ(labelTexts(both.get(), QStringLiteral("analysis_spacy_triple")),
        QStringList{QStringLiteral("Alice  ->  works_for  ->  Brivanta")});
    // The relations' parse has no fingerprint. The one in the separate dependency reply must not
    // be shown beside a parse it does not belong to.
    EXPECT_TRUE(chipTexts(both.get(), QStringLiteral("analysis_spacy_metadata_chip")).isEmpty());
}

} // namespace
} // namespace tolvane
