// The file detail's read-only sections: the index health card (notice precedence, identity rows,
// counts), the quality badges and the OCR quality box, the percentage and the engine row by
// language; and the conflicts dialog's hash, model and time texts.

#include "features/knowledge/presentation/conflicts/analysis_conflict_texts.h"
#include "features/knowledge/presentation/files/file_detail_texts.h"
#include "features/knowledge/presentation/files/file_index_diagnostic_section.h"
#include "features/knowledge/presentation/files/file_quality_diagnostics.h"

#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"

#include "testing/coro/wait_for_task.h"

#include <QLabel>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <memory>

namespace tolvane::test {
namespace {

// Hands plain value structs to free functions that return either a text or a freshly built widget,
// and checks the result without showing a window. Widgets are read through child(), which finds
// parts by object name, so those names are part of what the tests hold fixed. A changed struct
// does not reach a widget already built: the tests build another and reset the unique_ptr, which
// deletes the one before. Translated wording is mostly compared with tr() for the same key and
// arguments, so rewording a translation leaves those checks alone.
template <typename T = QWidget>
T* child(QWidget* root, const QString& key)
{
    // The search covers the whole subtree and matches type as well as name, so null means no
    // descendant fits both. Tests that expect a part to be absent compare with null; the others
    // read it directly and rely on it being there.
    return root->findChild<T*>(key);
}

TEST(FileSectionTextsTest, PercentHashModelAndTime)
{
    // One decimal is kept even for whole values: 0.875 becomes 87.5%, and 1.0 becomes 100.0%
    // rather than 100%.
    EXPECT_EQ(formatConfidencePercent(0.875), QStringLiteral("87.5%"));
    EXPECT_EQ(formatConfidencePercent(1.0), QStringLiteral("100.0%"));
    EXPECT_EQ(formatConfidencePercent(0.0), QStringLiteral("0.0%"));

    // Sixteen characters is the longest hash kept whole. From seventeen on, the first twelve and
    // last four remain around three dots, so 0123456789abcdefg gives 0123456789ab...defg.
    const struct {
        const char* in;
        const char* out;
    } hashes[] = {{"", ""}, {"0123456789abcdef", "0123456789abcdef"}, {"0123456789abcdefg", "0123456789ab...defg"},
        {"0123456789abcdef0123456789wxyz", "0123456789ab...wxyz"}};
    for (const auto& row : hashes)
        EXPECT_EQ(shortConflictHash(QString::fromLatin1(row.in)), QString::fromLatin1(row.out)) << row.in;

    AnalysisResultConflictCandidate candidate;
    candidate.modelId = QStringLiteral("m-7");
    EXPECT_EQ(conflictModelLabel(candidate), QStringLiteral("unknown · - · m-7"));
    candidate.engine = QStringLiteral("ai");
    candidate.provider = QStringLiteral("node");
    candidate.modelName = QStringLiteral("Qwen");
    EXPECT_EQ(conflictModelLabel(candidate), QStringLiteral("ai · node · Qwen"));

    // The epoch itself counts as "no time", just like an invalid QDateTime, so a zero timestamp
    // does not show as a date in 1970.
    EXPECT_EQ(formatConflictTime(QDateTime::fromMSecsSinceEpoch(0, QTimeZone::utc())), QStringLiteral("-"));
    EXPECT_EQ(formatConflictTime(QDateTime()), QStringLiteral("-"));
    // Built in local time, so the expected text is the same in whichever time zone the test runs.
    // The year and the seconds are dropped: 14:07:09 reads 14:07.
    const QDateTime local(QDate(2024, 3, 5), QTime(14, 7, 9));
    EXPECT_EQ(formatConflictTime(local), QStringLiteral("03-05 14:07"));
    EXPECT_EQ(formatConflictTime(QDateTime(QDate(2024, 11, 25), QTime(9, 3))), QStringLiteral("11-25 09:03"));
}

TEST(FileSectionTextsTest, TheEngineRowIsHiddenWhereItsLabelReadsAsNotSpecified)
{
    // The same type can differ by language: 0 and 9 hide the row in Chinese but show it in
    // English. showsOcrEngineRow takes only the type, so the language reaches it through the
    // installed translation table, which has to be set before each call.
    const struct {
        brivanta::common::Language language;
        int ocrType;
        bool shown;
    } rows[] = {
        {brivanta::common::LANGUAGE_ZH_CN, 0, false},
        {brivanta::common::LANGUAGE_ZH_CN, 1, true},
        {brivanta::common::LANGUAGE_ZH_CN, 2, true},
        {brivanta::common::LANGUAGE_ZH_CN, 3, true},
        {brivanta::common::LANGUAGE_ZH_CN, 9, false},
        {brivanta::common::LANGUAGE_EN_US, 0, true},
        {brivanta::common::LANGUAGE_EN_US, 3, true},
        {brivanta::common::LANGUAGE_EN_US, 9, true},
    };
    for (const auto& row : rows) {
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(row.language)));
        EXPECT_EQ(showsOcrEngineRow(row.ocrType), row.shown) << int(row.language) << " " << row.ocrType;
    }
    // The last row leaves the English table installed; clearing it keeps it from carrying over
    // into later tests.
    setEffectiveTranslationTable(nullptr);
}

TEST(FileIndexDiagnosticSectionTest, RepairWinsOverSuspendedAndBothRowsShareTheExpectedCount)
{
    // Both notices have a cause here, repair from the text index and suspension from the vector
    // index, so showing only one proves the precedence.
    FileIndexDiagnostic d;
    d.textIndexState = DerivedIndexSyncState::repairRequired;
    d.vectorIndexState = DerivedIndexSyncState::suspended;
    d.expectedChunkCount = 10;
    d.textIndexedCount = 10;
    d.vectorIndexedCount = 7;
    // The section comes back as a raw pointer without a parent, so the unique_ptr owns it and
    // deletes its rows with it.
    std::unique_ptr<QWidget> card(fileIndexDiagnosticSection(d));
    EXPECT_NE(child(card.get(), QStringLiteral("kb_index_repair_notice")), nullptr);
    EXPECT_EQ(child(card.get(), QStringLiteral("kb_index_suspended_notice")), nullptr);
    // The 10 repeats d.expectedChunkCount; change both together. The rows then differ only in
    // their indexed count, 10 and 7.
    const auto count = [](int indexed) {
        return tr(QStringLiteral("kb.index.indexed_count"), std::nullopt,
            {{QStringLiteral("indexed"), indexed}, {QStringLiteral("expected"), 10}});
    };
    EXPECT_EQ(child<QLabel>(card.get(), QStringLiteral("kb_index_text_row_count"))->text(), count(10));
    EXPECT_EQ(child<QLabel>(card.get(), QStringLiteral("kb_index_vector_row_count"))->text(), count(7));
    // The repair notice hides only the suspended notice; the vector row itself still names the
    // suspended state.
    EXPECT_EQ(child<QLabel>(card.get(), QStringLiteral("kb_index_vector_row_state"))->text(),
        derivedIndexStateLabel(DerivedIndexSyncState::suspended));
    // Nothing else reported: the card ends after the vector row.
    for (const char* key : {"kb_index_identity_divider", "kb_index_generation", "kb_index_failure_reason", "kb_index_technical_error"})
        EXPECT_EQ(child(card.get(), QString::fromLatin1(key)), nullptr) << key;

    // Only the text state changes. The vector index was suspended all along, so its notice appears
    // once nothing outranks it.
    d.textIndexState = DerivedIndexSyncState::ready;
    card.reset(fileIndexDiagnosticSection(d));
    EXPECT_EQ(child(card.get(), QStringLiteral("kb_index_repair_notice")), nullptr);
    EXPECT_NE(child(card.get(), QStringLiteral("kb_index_suspended_notice")), nullptr);
}

TEST(FileIndexDiagnosticSectionTest, IdentityRowsAndDetailRowsFollowWhatIsReported)
{
    FileIndexDiagnostic d;
    d.actualEmbeddingModelName = QStringLiteral("bge-m3");
    // A model name is reported along with a mismatch: the row must appear and carry the verdict,
    // yet its text must leave the name out.
    d.embeddingIdentityMatches = false;
    d.generationBatchId = QStringLiteral("batch-9");
    d.failureCode = DerivedIndexFailureCode::embeddingIdentityChanged;
    d.errorMessage = QStringLiteral("vector write timed out");
    std::unique_ptr<QWidget> card(fileIndexDiagnosticSection(d));
    EXPECT_NE(child(card.get(), QStringLiteral("kb_index_identity_divider")), nullptr);
    EXPECT_EQ(child(card.get(), QStringLiteral("kb_index_chunk_identity")), nullptr);
    QWidget* embedding = child(card.get(), QStringLiteral("kb_index_embedding_identity"));
    ASSERT_NE(embedding, nullptr);
    // The verdict is read from a dynamic property, which keeps this check independent of wording
    // and colour.
    EXPECT_FALSE(embedding->property("matches").toBool());
    EXPECT_FALSE(child<QLabel>(embedding, QStringLiteral("kb_index_embedding_identity_text"))->text().contains(QStringLiteral("bge-m3")));
    EXPECT_EQ(child<QLabel>(card.get(), QStringLiteral("kb_index_generation_value"))->text(), QStringLiteral("batch-9"));
    // The failure code is shown through its translation, while the error message below appears
    // word for word.
    EXPECT_EQ(child<QLabel>(card.get(), QStringLiteral("kb_index_failure_reason_value"))->text(),
        tr(QStringLiteral("kb.index.failure.embedding_identity_changed")));
    EXPECT_EQ(child<QLabel>(card.get(), QStringLiteral("kb_index_technical_error_value"))->text(), QStringLiteral("vector write timed out"));

    // Clearing the struct drops the embedding fields, so the missing embedding row below cannot be
    // blamed on leftovers from the first half.
    d = {};
    d.chunkSourceSha256 = QStringLiteral("abc");
    d.chunkIdentityMatches = true;
    card.reset(fileIndexDiagnosticSection(d));
    ASSERT_NE(child(card.get(), QStringLiteral("kb_index_chunk_identity")), nullptr);
    EXPECT_TRUE(child(card.get(), QStringLiteral("kb_index_chunk_identity"))->property("matches").toBool());
    EXPECT_EQ(child(card.get(), QStringLiteral("kb_index_embedding_identity")), nullptr);
}

TEST(FileQualityViewsTest, BadgesInTheirOrderAndTheOcrBoxByState)
{
    FileQualityDiagnostic q;
    // A group of one is the file alone and earns no duplicate badge; two is the smallest group
    // that does.
    q.duplicateGroupSize = 1;
    std::unique_ptr<QWidget> badges(fileQualityBadges(q));
    EXPECT_EQ(badges->findChildren<QWidget*>().size(), 0);
    // With nothing to flag there is still a widget, childless and 0 by 0, rather than null.
    EXPECT_EQ(badges->size(), QSize(0, 0));

    q.duplicateGroupSize = 2;
    q.emptyContent = true;
    q.ocrQualityState = OCRQualityState::lowConfidence;
    q.ocrLowConfidencePageCount = 4;
    badges.reset(fileQualityBadges(q));
    // Only direct children are listed, because the badges' text labels sit deeper and would mix
    // into the names. Children come in the order they were added, which is the order being
    // checked.
    QStringList order;
    for (QWidget* w : badges->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        order << w->objectName();
    EXPECT_EQ(order, (QStringList{QStringLiteral("kb_quality_badge_duplicate"), QStringLiteral("kb_quality_badge_empty"),
                         QStringLiteral("kb_quality_badge_low_ocr")}));
    EXPECT_EQ(child<QLabel>(badges.get(), QStringLiteral("kb_quality_badge_duplicate_text"))->text(),
        tr(QStringLiteral("kb.quality.duplicate_content"), std::nullopt, {{QStringLiteral("count"), 2}}));
    EXPECT_EQ(child<QLabel>(badges.get(), QStringLiteral("kb_quality_badge_low_ocr_text"))->text(),
        tr(QStringLiteral("kb.quality.low_confidence_ocr"), std::nullopt, {{QStringLiteral("count"), 4}}));

    // A default detail gives an empty box of no size; an unassessed one gives the description
    // without metrics.
    OCRProcessingDetail ocr;
    std::unique_ptr<QWidget> box(ocrQualitySummary(ocr));
    EXPECT_EQ(box->size(), QSize(0, 0));
    ocr.qualityState = OCRQualityState::unassessed;
    box.reset(ocrQualitySummary(ocr));
    EXPECT_NE(child(box.get(), QStringLiteral("kb_ocr_quality_description")), nullptr);
    EXPECT_EQ(child(box.get(), QStringLiteral("kb_ocr_quality_metrics")), nullptr);
    // A low-confidence result swaps the description for figures: 0.875 reads 87.5% and the 0.9
    // threshold 90.0%. The labels carry other wording too, hence contains().
    ocr.qualityState = OCRQualityState::lowConfidence;
    ocr.averageConfidence = 0.875;
    ocr.confidenceThreshold = 0.9;
    box.reset(ocrQualitySummary(ocr));
    EXPECT_EQ(child(box.get(), QStringLiteral("kb_ocr_quality_description")), nullptr);
    EXPECT_TRUE(child<QLabel>(box.get(), QStringLiteral("kb_ocr_quality_average"))->text().contains(QStringLiteral("87.5%")));
    EXPECT_TRUE(child<QLabel>(box.get(), QStringLiteral("kb_ocr_quality_threshold"))->text().contains(QStringLiteral("90.0%")));
}

} // namespace
} // namespace tolvane::test
