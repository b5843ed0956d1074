// The translation tabs' texts and rules as tables: badges, search, detection percentages and
// highlight, the completion message, the history window and the batch lines and copy text.

#include "features/plugin_settings/translation/translation_debug_records.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tolvane {
namespace {

namespace tp = brivanta::client::plugins::translation;

// Runs the free functions behind the translation tabs on plain values, with no widget, worker or
// event loop. Most tests walk a table of input and expected output and print the input when a row
// fails. The language helper builds the protobuf records that the search filters, while the
// history and batch tests fill their own lists and read back the shaped result.
tp::TranslationLanguageInfo language(const char* code, const char* name)
{
    tp::TranslationLanguageInfo info;
    info.set_language_code(code);
    info.set_name(name);
    return info;
}

TEST(TranslationRecords, BadgesAndSearch)
{
    // Both underscored codes end as three capitals, a two-letter code is taken whole, and an empty
    // code gives an empty badge.
    const std::vector<std::pair<QString, QString>> badges{{"eng_Latn", "ENG"}, {"zh", "ZH"}, {"", ""}, {"yue_Hant", "YUE"}, {"yu", "YU"}};
    for (const auto& [code, badge] : badges) {
        EXPECT_EQ(languageBadge(code), badge) << code.toStdString();
    }
    // The odd code "x eng" exists for the query " eng" below: if the query were trimmed,
    // "eng_Latn" would match too.
    const std::vector<tp::TranslationLanguageInfo> all{language("eng_Latn", "English"),
        language("zho_Hans", "Chinese (Simplified)"), language("fra_Latn", "French"), language("x eng", "Other")};
    auto codes = [](const std::vector<tp::TranslationLanguageInfo>& list) {
        QStringList found;
        for (const auto& l : list) {
            found << QString::fromStdString(l.language_code());
        }
        return found;
    };
    // Codes are matched without regard to case, and hits keep the order of the input.
    EXPECT_EQ(codes(filterLanguages(all, "LATN")), QStringList({"eng_Latn", "fra_Latn"}));
    EXPECT_EQ(codes(filterLanguages(all, "chinese")), QStringList({"zho_Hans"}));
    EXPECT_EQ(codes(filterLanguages(all, " eng")), QStringList({"x eng"}));
    EXPECT_EQ(filterLanguages(all, "").size(), 4u);
}

TEST(TranslationRecords, DetectionAndCompletionTexts)
{
    // The limit is exclusive: 0.5 is not confident, 0.51 is.
    const std::vector<std::tuple<double, QString, bool>> cases{
        {0.5, "50.0%", false}, {0.51, "51.0%", true}, {0.75, "75.0%", true}, {0.0, "0.0%", false}, {1.0, "100.0%", true}};
    for (const auto& [confidence, text, confident] : cases) {
        EXPECT_EQ(confidencePercent(confidence), text) << confidence;
        EXPECT_EQ(isConfidentDetection(confidence), confident) << confidence;
    }
    // NaN compares false with every number, so a negated comparison in the code would turn this
    // result round.
    EXPECT_FALSE(isConfidentDetection(std::nan("")));
    EXPECT_EQ(translationCompletedMessage(12), "翻译完成 (12ms)");
    EXPECT_EQ(translationCompletedMessage(0), "翻译完成 (0ms)");
}

TEST(TranslationRecords, HistoryWindowAndPairs)
{
    std::vector<TranslationHistoryEntry> history;
    for (int i = 0; i < 12; ++i) {
        // The text is the index, so the order can be read from the result.
        history.push_back({QString::number(i), {}, {}, "eng_Latn", i, QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))});
    }
    const auto shown = historyWindow(history);
    ASSERT_EQ(shown.size(), 10u);
    // The newest entry is last in the history and first in the window: 11 down to 2, with 0 and 1
    // dropped.
    EXPECT_EQ(shown.front().sourceText, "11");
    EXPECT_EQ(shown.back().sourceText, "2");
    EXPECT_EQ(historyOverflowHint(12), "仅显示最近 10 条（共 12 条）");
    EXPECT_EQ(historyOverflowHint(10), "");
    EXPECT_EQ(historyLanguagePair(history[0]), "自动 → eng_Latn");
    history[0].sourceLanguage = "zho_Hans";
    EXPECT_EQ(historyLanguagePair(history[0]), "zho_Hans → eng_Latn");
    EXPECT_EQ(historyTime(history[0].timestamp), "03:04:05");
}

TEST(TranslationRecords, BatchLinesAndCopy)
{
    // Blank lines vanish, and the carriage return left by Windows line ends is trimmed from "c".
    EXPECT_EQ(batchLines("a\n\nb\n   \nc\r"), QStringList({"a", "b", "c"}));
    EXPECT_TRUE(batchLines("  \n ").isEmpty());
    tp::TranslateBatchResponse response;
    response.set_processing_time_ms(34);
    for (const char* text : {"one", "two", "three"}) {
        response.add_results()->set_translated_text(text);
    }
    EXPECT_EQ(batchCopyText(response), "one\ntwo\nthree");
    EXPECT_EQ(batchSummary(response), "3 条翻译完成，耗时 34 ms");
}

} // namespace
} // namespace tolvane
