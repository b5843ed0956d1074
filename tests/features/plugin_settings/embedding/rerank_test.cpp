// The rerank debug tab: lenient integers, the documents sent, the order and colours of the
// results, an out-of-range index as a failure, and the tab against the scripted worker.

#include "tests/features/plugin_settings/image/image_plugin_fixture.h"

#include "features/plugin_settings/rerank/rerank_debug_tab.h"

#include "core/i18n/tr.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tolvane {
namespace {

namespace rr = brivanta::client::plugins::rerank;
using test::UnaryReply;

// Checks the rerank number, document and result helpers on plain values, then runs the debug tab
// from its fields to the recorded request and back to its labels. Unreadable number text becomes a
// default, while a readable number that does not fit in 32 bits is an error that stops the run
// before anything is sent. Results refer to documents by index and are shown by falling score, so
// the tab tests check the text that ends up in each place and not only the number of results.
TEST(RerankInputs, IntegersAreReadLeniently)
{
    // Covers outer blanks, signs and hexadecimal (0x200 is 2 × 256 = 512). The limits of 64 bits
    // are still read, and one above the largest gives no value instead of wrapping round.
    const std::vector<std::pair<const char*, std::optional<std::int64_t>>> cases{{" 512 ", 512}, {"0x200", 512},
        {"-1", -1}, {"+7", 7}, {"abc", std::nullopt}, {"", std::nullopt}, {"0x", std::nullopt}, {"1.5", std::nullopt},
        {"9223372036854775807", INT64_MAX}, {"9223372036854775808", std::nullopt}, {"-9223372036854775808", INT64_MIN},
        // Only ASCII digits are decimal: Arabic-Indic and full-width digits are not numbers here.
        {"٣", std::nullopt}, {"３", std::nullopt}, {"1٣", std::nullopt}, {"0x１", std::nullopt}, {"0xFf", 255}};
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(parseRerankInteger(QString::fromUtf8(text)), expected) << text;
    }
    EXPECT_EQ(rerankInteger(QStringLiteral("abc"), 8192), 8192);
    EXPECT_EQ(rerankInteger(QString(), 0), 0);
    // 4294967296 is 2 to the power of 32: it parses as a 64-bit number but would turn into 0 if
    // cut to 32 bits. It has to throw, and not fall back to the default as "abc" does above.
    EXPECT_THROW(rerankInteger(QStringLiteral("4294967296"), 0), RerankInputError);
}

TEST(RerankInputs, DocumentsResultsAndBands)
{
    // One document per line, trimmed, with blank lines dropped: the input's four lines and its
    // final line break leave just "a" and "b".
    EXPECT_EQ(rerankDocuments(QStringLiteral(" a \n\n   \nb\n")), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    rr::RerankResponse reply;
    // The scores are out of order on purpose, and the second result has no text of its own, so its
    // document must come from the list passed in, at index 1.
    for (auto [index, score, text] : std::vector<std::tuple<int, float, const char*>>{{0, 0.2f, "x"}, {1, 0.9f, ""}, {2, 0.5f, "z"}}) {
        auto* result = reply.add_results();
        result->set_index(index);
        result->set_score(score);
        result->set_document(text);
    }
    const QList<RerankResultItem> items = rerankResultItems(reply, {QStringLiteral("a"), QStringLiteral("second"), QStringLiteral("c")});
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].document, QStringLiteral("second"));
    // 0.9f is not exactly 0.9 once widened to double, so the score is compared as text with four
    // decimals.
    EXPECT_EQ(QString::number(items[0].score, 'f', 4), QStringLiteral("0.9000"));
    // The lowest score, 0.2, comes last. Its own text "x" wins over "a" from the list.
    EXPECT_EQ(items[2].document, QStringLiteral("x"));
    // With three documents the valid indexes are 0 to 2. An index of 3 refuses the whole reply;
    // the result is not simply dropped.
    reply.mutable_results(0)->set_index(3);
    EXPECT_THROW(rerankResultItems(reply, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}), RerankInputError);

    // The lower bounds belong to their band: 0.7 is already high and 0.4 already medium. NaN
    // compares false with any bound and must land in low.
    EXPECT_EQ(rerankBand(0.7), RerankBand::high);
    EXPECT_EQ(rerankBand(0.69), RerankBand::medium);
    EXPECT_EQ(rerankBand(0.4), RerankBand::medium);
    EXPECT_EQ(rerankBand(0.39), RerankBand::low);
    EXPECT_EQ(rerankBand(std::nan("")), RerankBand::low);
}

class RerankDebugTabTest : public test::ImagePluginFixture {};

TEST_F(RerankDebugTabTest, SendsTheTrimmedInputsAndShowsTheSortedResults)
{
    rr::RerankResponse reply;
    reply.set_processing_time_ms(37);
    reply.set_model_id("bge-reranker");
    // The results carry no document text, so the texts shown further down have to come from the
    // documents that were sent.
    for (auto [index, score] : std::vector<std::pair<int, float>>{{0, 0.2f}, {1, 0.9f}}) {
        auto* result = reply.add_results();
        result->set_index(index);
        result->set_score(score);
    }
    agent.vision.rerank.RerankReplies.push(UnaryReply<rr::RerankResponse>::success(reply));
    RerankDebugTab tab(*container);
    tab.documentsField()->setPlainText(QStringLiteral("first\n\n  second  \n"));
    tab.maxLengthField()->setText(QStringLiteral(" 0x200 "));
    // An empty top K field is not an error; it is sent as 0.
    tab.topKField()->clear();
    tab.runButton()->click();
    ASSERT_TRUE(test::pumpUntil([&] { return !tab.isRunning(); }));

    const rr::RerankRequest sent = *agent.vision.rerank.RerankRequests.last();
    ASSERT_EQ(sent.documents_size(), 2);
    EXPECT_EQ(sent.documents(1), "second");
    EXPECT_EQ(sent.config().max_length(), 512);
    EXPECT_EQ(sent.top_k(), 0);
    EXPECT_TRUE(sent.return_documents());
    QStringList shown;
    for (auto* label : tab.findChildren<QLabel*>(QStringLiteral("rerank_result_document"))) {
        shown << label->text();
    }
    // The worker put index 0 first, but index 1 has the higher score, 0.9 against 0.2, so "second"
    // is shown on top.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("second"), QStringLiteral("first")}));
    EXPECT_EQ(tab.findChild<QLabel*>(QStringLiteral("rerank_latency"))->text(), QStringLiteral("37ms"));
}

TEST_F(RerankDebugTabTest, ANumberBeyondInt32FailsTheRunWithoutSending)
{
    RerankDebugTab tab(*container);
    // Far above 2147483647, the largest 32-bit value, so the run ends in an error text and no
    // request is recorded.
    tab.topKField()->setText(QStringLiteral("99999999999"));
    tab.runButton()->click();
    ASSERT_TRUE(test::pumpUntil([&] { return !tab.isRunning(); }));
    EXPECT_TRUE(tab.findChild<QLabel*>(QStringLiteral("rerank_error_text")));
    EXPECT_EQ(agent.vision.rerank.RerankRequests.size(), 0u);

    // The oversized top K is still in its field, so getting the message about missing input shows
    // that the query is checked before the numbers. There is no pumping: the message must be there
    // when click() returns.
    tab.queryField()->setPlainText(QStringLiteral("   "));
    tab.runButton()->click();
    EXPECT_EQ(tab.findChild<QLabel*>(QStringLiteral("rerank_error_text"))->text(),
        tolvane::tr(QStringLiteral("plugin_manager.rerank.query_docs_required")));
}

} // namespace
} // namespace tolvane
