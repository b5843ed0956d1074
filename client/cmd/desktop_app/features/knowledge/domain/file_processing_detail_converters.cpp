/*
 * Copies the facade's reply about one file's processing into the plain records of the file detail.
 * convertFileProcessingDetail() drives the work: it turns down a reply without a file, hands each
 * block that is present to its own converter and runs the evidence lists through the per-record
 * ones. Enumerations pass through a switch or a range check, so an unknown wire number still ends
 * as a defined value. No state is kept between calls.
 */
#include "features/knowledge/domain/file_processing_detail_converters.h"

#include "core/services/wire_record_list.h"
#include "core/utils/enum_fallback.h"

#include "features/knowledge/domain/kb_file_proto_converters.h"

namespace tolvane {

namespace {

QString detailText(const std::string& value)
{
    return QString::fromStdString(value);
}

OCRProcessingDetail convertOcrDetail(const kb::OCRProcessingDetail& m)
{
    // Designated initialisers must follow the declaration order of the record, so reordering its
    // fields stops this from compiling. A field left out here does compile and silently keeps its
    // default, so a new field needs its own entry.
    return {.ocrType = m.ocr_type(), .provider = detailText(m.provider()), .model = detailText(m.model()),
        .status = fromProtoFileStatus(m.status()), .progress = m.progress(), .pagesTotal = m.pages_total(),
        .pagesDone = m.pages_done(), .durationMs = m.duration_ms(), .errorMessage = detailText(m.error_message()),
        .qualityState = fromProtoOcrQualityState(m.quality_state()), .assessedPageCount = m.assessed_page_count(),
        .lowConfidencePageCount = m.low_confidence_page_count(), .averageConfidence = m.average_confidence(),
        .minimumConfidence = m.minimum_confidence(), .confidenceThreshold = m.confidence_threshold()};
}

EmbeddingProcessingDetail convertEmbeddingDetail(const kb::EmbeddingProcessingDetail& m)
{
    return {.embedProvider = detailText(m.embed_provider()), .embedModel = detailText(m.embed_model()),
        .embedDimension = m.embed_dimension(), .status = fromProtoFileStatus(m.status()), .progress = m.progress(),
        .chunksTotal = m.chunks_total(), .chunksDone = m.chunks_done(), .tokensTotal = m.tokens_total(),
        .durationMs = m.duration_ms(), .errorMessage = detailText(m.error_message())};
}

// Presence comes in as a flag because the generated accessor returns a default instance for an
// unset field, which the message reference alone can't reveal.
AnalysisEvidenceSource sourceOf(bool present, const kb::AnalysisEvidenceSource& message)
{
    return present ? convertAnalysisEvidenceSource(message) : AnalysisEvidenceSource();
}

KGEntityEvidence convertEntity(const kb::KGEntityEvidence& m)
{
    return {.mentionId = detailText(m.mention_id()), .entityId = detailText(m.entity_id()), .surfaceText = detailText(m.surface_text()),
        .normalizedText = detailText(m.normalized_text()), .entityType = detailText(m.entity_type()), .chunkIndex = m.chunk_index(),
        .confidence = m.confidence(), .source = sourceOf(m.has_source(), m.source())};
}

KGRelationEvidence convertRelation(const kb::KGRelationEvidence& m)
{
    return {.relationId = detailText(m.relation_id()), .subjectName = detailText(m.subject_name()),
        .objectName = detailText(m.object_name()), .predicate = detailText(m.predicate()),
        .predicateNormalized = detailText(m.predicate_normalized()), .evidenceText = detailText(m.evidence_text()),
        .chunkIndex = m.chunk_index(), .confidence = m.confidence(), .source = sourceOf(m.has_source(), m.source())};
}

} // namespace

// Takes a plain int because proto3 enums are open: a newer node agent may send a number this build
// has no name for, and it lands in the default branch.
DerivedIndexSyncState convertDerivedIndexSyncState(int wire)
{
    switch (wire) {
    case kb::DERIVED_INDEX_SYNC_STATE_PENDING: return DerivedIndexSyncState::pending;
    case kb::DERIVED_INDEX_SYNC_STATE_READY: return DerivedIndexSyncState::ready;
    case kb::DERIVED_INDEX_SYNC_STATE_REPAIR_REQUIRED: return DerivedIndexSyncState::repairRequired;
    case kb::DERIVED_INDEX_SYNC_STATE_SUSPENDED: return DerivedIndexSyncState::suspended;
    case kb::DERIVED_INDEX_SYNC_STATE_NOT_REQUIRED: return DerivedIndexSyncState::notRequired;
    default: return DerivedIndexSyncState::unspecified;
    }
}

// Position in the enum is the meaning here: wire 4 gives sourceChanged, the fourth after `none`,
// and 13 is past the bound and gives `none`. Inserting or reordering enumerators would shift the
// meaning of the numbers, and a code added at the end must also become the bound passed below.
DerivedIndexFailureCode convertDerivedIndexFailureCode(int wire)
{
    // The wire numbers 1..12 follow the domain order after `none`.
    return enumOrUnspecified(wire, DerivedIndexFailureCode::analysisIdentityChanged);
}

// There are two kinds, and whatever is not a relation goes out as an entity, so the unspecified
// wire value is never sent.
kb::KGQualityFeedbackTargetKind toProtoFeedbackTargetKind(KGQualityFeedbackTargetKind kind)
{
    return kind == KGQualityFeedbackTargetKind::relation ? kb::KG_QUALITY_FEEDBACK_TARGET_KIND_RELATION
                                                         : kb::KG_QUALITY_FEEDBACK_TARGET_KIND_ENTITY;
}

FileIndexDiagnostic convertFileIndexDiagnostic(const kb::FileIndexDiagnostic& m)
{
    return {.generationBatchId = detailText(m.generation_batch_id()),
        .expectedChunkConfigHash = detailText(m.expected_chunk_config_hash()),
        .actualChunkIdentityHash = detailText(m.actual_chunk_identity_hash()),
        .chunkSourceSha256 = detailText(m.chunk_source_sha256()), .chunkIdentityMatches = m.chunk_identity_matches(),
        .expectedEmbeddingProviderId = detailText(m.expected_embedding_provider_id()),
        .expectedEmbeddingModelKey = detailText(m.expected_embedding_model_key()),
        .expectedEmbeddingModelName = detailText(m.expected_embedding_model_name()),
        .actualEmbeddingProviderId = detailText(m.actual_embedding_provider_id()),
        .actualEmbeddingModelName = detailText(m.actual_embedding_model_name()),
        .embeddingIdentityMatches = m.embedding_identity_matches(),
        .textIndexState = convertDerivedIndexSyncState(m.text_index_state()),
        .vectorIndexState = convertDerivedIndexSyncState(m.vector_index_state()),
        .failureCode = convertDerivedIndexFailureCode(m.failure_code()), .expectedChunkCount = m.expected_chunk_count(),
        .textIndexedCount = m.text_indexed_count(), .vectorIndexedCount = m.vector_indexed_count(),
        .errorMessage = detailText(m.error_message())};
}

AnalysisEvidenceSource convertAnalysisEvidenceSource(const kb::AnalysisEvidenceSource& m)
{
    // These fifteen values are matched by position and are all text, so a swapped pair would still
    // compile and put, say, the model name under the model id. Keep the order equal to the
    // record's declaration.
    return {detailText(m.source_channel()), detailText(m.source_label()), detailText(m.producer_node_id()), detailText(m.producer_peer_id()),
        detailText(m.engine()), detailText(m.provider()), detailText(m.model_id()), detailText(m.model_name()), detailText(m.model_digest()),
        detailText(m.prompt_version()), detailText(m.engine_config_hash()), detailText(m.analysis_profile_id()),
        detailText(m.analysis_asset_fingerprint()), detailText(m.extractor()), detailText(m.model_version())};
}

std::optional<FileProcessingDetailResult> convertFileProcessingDetail(const kb::GetFileProcessingDetailResponse& reply)
{
    // Tested first because the other blocks describe this file: without it the whole result is
    // none, even if the reply carries an OCR or embedding block.
    if (!reply.has_file())
        return std::nullopt;
    FileProcessingDetailResult result;
    result.file = convertToKBFile(reply.file());
    // A block that is not reported stays nullopt, which lets the screen tell "no such run" from a
    // run that stands at zero.
    if (reply.has_ocr_detail())
        result.ocrDetail = convertOcrDetail(reply.ocr_detail());
    if (reply.has_embedding_detail())
        result.embeddingDetail = convertEmbeddingDetail(reply.embedding_detail());
    if (reply.has_index_diagnostic())
        result.indexDiagnostic = convertFileIndexDiagnostic(reply.index_diagnostic());
    // Repeated fields have no presence in protobuf, so these lists need no test: no evidence found
    // and none reported both give an empty list.
    result.kgEntities = wireRecordList<std::vector>(reply.kg_entities(), convertEntity);
    result.kgRelations = wireRecordList<std::vector>(reply.kg_relations(), convertRelation);
    return result;
}

} // namespace tolvane
