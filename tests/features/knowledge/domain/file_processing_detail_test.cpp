// A file's processing detail from the facade's reply: the duration texts, the index enum maps,
// the evidence source's labels, and which parts of a reply become present or stay absent.

#include "features/knowledge/domain/file_processing_detail_converters.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// The unit is chosen from the raw millisecond count, before any rounding: whole milliseconds below
// 1'000, seconds with one decimal below 60'000, minutes from there on.
TEST(ProcessingDuration, SwitchesUnitAtASecondAndAMinute)
{
    // The rows sit on both sides of each limit. 59'999 is still under a minute, so it is shown in
    // seconds, and 59.999 rounds to "60.0 秒" rather than turning into "1.0 分钟". 1'250 is an exact
    // half, 1.25, and has to round up to 1.3; a formatter that rounds halves to even would give
    // 1.2 and fail here.
    const std::pair<qint64, const char*> rows[] = {
        {0, "0 毫秒"},
        {850, "850 毫秒"},
        {999, "999 毫秒"},
        {1'000, "1.0 秒"},
        {12'500, "12.5 秒"},
        {1'250, "1.3 秒"},
        {59'999, "60.0 秒"},
        {60'000, "1.0 分钟"},
        {90'000, "1.5 分钟"},
    };
    // Both detail types run through the same rows, so their texts cannot drift apart unnoticed.
    for (const auto& [ms, expected] : rows) {
        EXPECT_EQ(OCRProcessingDetail{.durationMs = ms}.formattedDuration(), QString::fromUtf8(expected)) << ms;
        EXPECT_EQ(EmbeddingProcessingDetail{.durationMs = ms}.formattedDuration(), QString::fromUtf8(expected)) << ms;
    }
}

// The index maps take plain integers, so numbers outside the enum can be passed in without a cast.
TEST(DerivedIndexMaps, EveryWireNumberAndTheUnknownOnes)
{
    // 6 and -1 lie just outside the known range and read like 0. After conversion an unknown state
    // can no longer be told from an unset one.
    const std::pair<int, DerivedIndexSyncState> states[] = {
        {0, DerivedIndexSyncState::unspecified},
        {1, DerivedIndexSyncState::pending},
        {2, DerivedIndexSyncState::ready},
        {3, DerivedIndexSyncState::repairRequired},
        {4, DerivedIndexSyncState::suspended},
        {5, DerivedIndexSyncState::notRequired},
        {6, DerivedIndexSyncState::unspecified},
        {-1, DerivedIndexSyncState::unspecified},
    };
    for (const auto& [wire, state] : states)
        EXPECT_EQ(convertDerivedIndexSyncState(wire), state) << wire;

    // Codes outside 1 to 12 end as none, so none covers both "no failure" and a number the map
    // does not hold. A new wire code needs its own row and its own case in the map.
    const std::pair<int, DerivedIndexFailureCode> codes[] = {
        {0, DerivedIndexFailureCode::none},
        {1, DerivedIndexFailureCode::textIndexWrite},
        {2, DerivedIndexFailureCode::vectorIndexWrite},
        {3, DerivedIndexFailureCode::cancelled},
        {4, DerivedIndexFailureCode::sourceChanged},
        {5, DerivedIndexFailureCode::missingFacts},
        {6, DerivedIndexFailureCode::generationChanged},
        {7, DerivedIndexFailureCode::stateUnknown},
        {8, DerivedIndexFailureCode::manifestMismatch},
        {9, DerivedIndexFailureCode::chunkConfigChanged},
        {10, DerivedIndexFailureCode::pluginVersionChanged},
        {11, DerivedIndexFailureCode::embeddingIdentityChanged},
        {12, DerivedIndexFailureCode::analysisIdentityChanged},
        {13, DerivedIndexFailureCode::none},
        {-3, DerivedIndexFailureCode::none},
    };
    for (const auto& [wire, code] : codes)
        EXPECT_EQ(convertDerivedIndexFailureCode(wire), code) << wire;

    // These two go the other way, from the record's enum to the wire.
    EXPECT_EQ(toProtoFeedbackTargetKind(KGQualityFeedbackTargetKind::entity), kb::KG_QUALITY_FEEDBACK_TARGET_KIND_ENTITY);
    EXPECT_EQ(toProtoFeedbackTargetKind(KGQualityFeedbackTargetKind::relation), kb::KG_QUALITY_FEEDBACK_TARGET_KIND_RELATION);
}

TEST(AnalysisEvidenceSourceText, LabelsAndModelsForPeople)
{
    struct Row {
        AnalysisEvidenceSource source;
        // What isEmpty() must return. It is not the same as having nothing to display, as the
        // "LAN" row shows.
        bool empty;
        const char* label;
        const char* model;
    };
    // Channel names match by exact case: "lan" gets a text, "LAN" gets none although the source is
    // not empty. A given sourceLabel replaces the channel's text, and modelName replaces modelId.
    // The " / " appears only between two present parts, so provider "p" alone gives "p". Node id,
    // digest and version on their own still count as empty.
    const Row rows[] = {
        {{}, true, "", ""},
        {{.sourceChannel = "lan"}, false, "局域网共享设备复用", ""},
        {{.sourceChannel = "p2p"}, false, "Quelta共享网络设备复用", ""},
        {{.sourceChannel = "local"}, false, "本机计算", ""},
        {{.sourceChannel = "LAN"}, false, "", ""},
        {{.sourceChannel = "lan", .sourceLabel = "会议室电脑"}, false, "会议室电脑", ""},
        {{.provider = "p", .modelId = "m"}, false, "", "p / m"},
        {{.provider = "p", .modelId = "m", .modelName = "Name"}, false, "", "p / Name"},
        {{.provider = "p"}, false, "", "p"},
        {{.modelId = "m"}, false, "", "m"},
        {{.producerNodeId = "n", .modelDigest = "d", .modelVersion = "v"}, true, "", ""},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.source.isEmpty(), row.empty) << row.label << row.model;
        EXPECT_EQ(row.source.displaySourceLabel(), QString::fromUtf8(row.label));
        EXPECT_EQ(row.source.displayModel(), QString::fromUtf8(row.model));
    }
}

// The file message is the gate for the whole result: without it the conversion returns nothing,
// with it the remaining parts are judged one by one.
TEST(FileProcessingDetailConversion, AbsentPartsStayAbsentAndPresentOnesAreCopied)
{
    kb::GetFileProcessingDetailResponse reply;
    EXPECT_FALSE(convertFileProcessingDetail(reply)) << "no file, no detail";

    // Calling mutable_file() is what makes the file present; the id only gives the copy something
    // to check.
    reply.mutable_file()->set_file_record_id("f-1");
    const auto bare = convertFileProcessingDetail(reply);
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->file.fileRecordId, "f-1");
    EXPECT_FALSE(bare->ocrDetail || bare->embeddingDetail || bare->indexDiagnostic);
    EXPECT_TRUE(bare->kgEntities.empty() && bare->kgRelations.empty());

    // The mutable_ accessors below mark each part as present, even where few of its fields are
    // set.
    auto* ocr = reply.mutable_ocr_detail();
    // An unspecified status is expected to come out as pending, not as a state of its own.
    ocr->set_status(kb::FILE_STATUS_UNSPECIFIED);
    ocr->set_duration_ms(12'500);
    ocr->set_quality_state(kb::OCR_QUALITY_STATE_LOW_CONFIDENCE);
    ocr->set_pages_total(4);
    reply.mutable_embedding_detail()->set_status(kb::FILE_STATUS_COMPLETED);
    // The text index state is left unset on purpose of contrast with the vector one, and must read
    // as unspecified.
    auto* diagnostic = reply.mutable_index_diagnostic();
    diagnostic->set_vector_index_state(kb::DERIVED_INDEX_SYNC_STATE_REPAIR_REQUIRED);
    diagnostic->set_failure_code(kb::DERIVED_INDEX_FAILURE_CODE_EMBEDDING_IDENTITY_CHANGED);
    diagnostic->set_expected_chunk_count(9);
    // The entity is given a source and the relation is not, so both paths of the source conversion
    // are covered.
    auto* entity = reply.add_kg_entities();
    entity->set_entity_id("e-1");
    entity->mutable_source()->set_source_channel("local");
    auto* relation = reply.add_kg_relations();
    relation->set_relation_id("r-1");
    relation->set_subject_name("甲");

    const auto full = convertFileProcessingDetail(reply);
    // This has to stop the test on failure, since the lines below dereference all three optionals.
    ASSERT_TRUE(full && full->ocrDetail && full->embeddingDetail && full->indexDiagnostic);
    EXPECT_EQ(full->ocrDetail->status, FileProcessingStatus::pending);
    EXPECT_EQ(full->ocrDetail->qualityState, OCRQualityState::lowConfidence);
    EXPECT_EQ(full->ocrDetail->pagesTotal, 4);
    EXPECT_EQ(full->ocrDetail->formattedDuration(), QStringLiteral("12.5 秒"));
    EXPECT_EQ(full->embeddingDetail->status, FileProcessingStatus::completed);
    EXPECT_EQ(full->indexDiagnostic->vectorIndexState, DerivedIndexSyncState::repairRequired);
    EXPECT_EQ(full->indexDiagnostic->textIndexState, DerivedIndexSyncState::unspecified);
    EXPECT_EQ(full->indexDiagnostic->failureCode, DerivedIndexFailureCode::embeddingIdentityChanged);
    EXPECT_EQ(full->indexDiagnostic->expectedChunkCount, 9);
    ASSERT_EQ(full->kgEntities.size(), 1u);
    EXPECT_EQ(full->kgEntities[0].source.displaySourceLabel(), QStringLiteral("本机计算"));
    ASSERT_EQ(full->kgRelations.size(), 1u);
    EXPECT_EQ(full->kgRelations[0].subjectName, QStringLiteral("甲"));
    EXPECT_TRUE(full->kgRelations[0].source.isEmpty()) << "a relation without a source gets the empty one";
}

} // namespace
} // namespace tolvane
