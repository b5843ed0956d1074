#include "features/knowledge/domain/file_processing_detail_converters.h"

#include "core/services/wire_record_list.h"
#include "core/utils/enum_fallback.h"

#include "features/knowledge/domain/kb_file_proto_converters.h"

namespace tolvane {

namespace {

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

OCRProcessingDetail convertOcrDetail(const kb::OCRProcessingDetail& m)
{
    return {.ocrType = m.ocr_type(), .provider = text(m.provider()), .model = text(m.model()),
        .status = fromProtoFileStatus(m.status()), .progress = m.progress(), .pagesTotal = m.pages_total(),
        .pagesDone = m.pages_done(), .durationMs = m.duration_ms(), .errorMessage = text(m.error_message()),
        .qualityState = fromProtoOcrQualityState(m.quality_state()), .assessedPageCount = m.assessed_page_count(),
        .lowConfidencePageCount = m.low_confidence_page_count(), .averageConfidence = m.average_confidence(),
        .minimumConfidence = m.minimum_confidence(), .confidenceThreshold = m.confidence_threshold()};
}

EmbeddingProcessingDetail convertEmbeddingDetail(const kb::EmbeddingProcessingDetail& m)
{
    return {.embedProvider = text(m.embed_provider()), .embedModel = text(m.embed_model()),
        .embedDimension = m.embed_dimension(), .status = fromProtoFileStatus(m.status()), .progress = m.progress(),
        .chunksTotal = m.chunks_total(), .chunksDone = m.chunks_done(), .tokensTotal = m.tokens_total(),
        .durationMs = m.duration_ms(), .errorMessage = text(m.error_message())};
}

AnalysisEvidenceSource sourceOf(bool present, const kb::AnalysisEvidenceSource& message)
{
    return present ? convertAnalysisEvidenceSource(message) : AnalysisEvidenceSource();
}

KGEntityEvidence convertEntity(const kb::KGEntityEvidence& m)
{
    return {.mentionId = text(m.mention_id()), .entityId = text(m.entity_id()), .surfaceText = text(m.surface_text()),
        .normalizedText = text(m.normalized_text()), .entityType = text(m.entity_type()), .chunkIndex = m.chunk_index(),
        .confidence = m.confidence(), .source = sourceOf(m.has_source(), m.source())};
}

KGRelationEvidence convertRelation(const kb::KGRelationEvidence& m)
{
    return {.relationId = text(m.relation_id()), .subjectName = text(m.subject_name()),
        .objectName = text(m.object_name()), .predicate = text(m.predicate()),
        .predicateNormalized = text(m.predicate_normalized()), .evidenceText = text(m.evidence_text()),
        .chunkIndex = m.chunk_index(), .confidence = m.confidence(), .source = sourceOf(m.has_source(), m.source())};
}

} // namespace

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

DerivedIndexFailureCode convertDerivedIndexFailureCode(int wire)
{
    // The wire numbers 1..12 follow the domain order after `none`.
    return enumOrUnspecified(wire, DerivedIndexFailureCode::analysisIdentityChanged);
}

kb::KGQualityFeedbackTargetKind toProtoFeedbackTargetKind(KGQualityFeedbackTargetKind kind)
{
    return kind == KGQualityFeedbackTargetKind::relation ? kb::KG_QUALITY_FEEDBACK_TARGET_KIND_RELATION
                                                         : kb::KG_QUALITY_FEEDBACK_TARGET_KIND_ENTITY;
}

FileIndexDiagnostic convertFileIndexDiagnostic(const kb::FileIndexDiagnostic& m)
{
    return {.generationBatchId = text(m.generation_batch_id()),
        .expectedChunkConfigHash = text(m.expected_chunk_config_hash()),
        .actualChunkIdentityHash = text(m.actual_chunk_identity_hash()),
        .chunkSourceSha256 = text(m.chunk_source_sha256()), .chunkIdentityMatches = m.chunk_identity_matches(),
        .expectedEmbeddingProviderId = text(m.expected_embedding_provider_id()),
        .expectedEmbeddingModelKey = text(m.expected_embedding_model_key()),
        .expectedEmbeddingModelName = text(m.expected_embedding_model_name()),
        .actualEmbeddingProviderId = text(m.actual_embedding_provider_id()),
        .actualEmbeddingModelName = text(m.actual_embedding_model_name()),
        .embeddingIdentityMatches = m.embedding_identity_matches(),
        .textIndexState = convertDerivedIndexSyncState(m.text_index_state()),
        .vectorIndexState = convertDerivedIndexSyncState(m.vector_index_state()),
        .failureCode = convertDerivedIndexFailureCode(m.failure_code()), .expectedChunkCount = m.expected_chunk_count(),
        .textIndexedCount = m.text_indexed_count(), .vectorIndexedCount = m.vector_indexed_count(),
        .errorMessage = text(m.error_message())};
}

AnalysisEvidenceSource convertAnalysisEvidenceSource(const kb::AnalysisEvidenceSource& m)
{
    return {text(m.source_channel()), text(m.source_label()), text(m.producer_node_id()), text(m.producer_peer_id()),
        text(m.engine()), text(m.provider()), text(m.model_id()), text(m.model_name()), text(m.model_digest()),
        text(m.prompt_version()), text(m.engine_config_hash()), text(m.analysis_profile_id()),
        text(m.analysis_asset_fingerprint()), text(m.extractor()), text(m.model_version())};
}

std::optional<FileProcessingDetailResult> convertFileProcessingDetail(const kb::GetFileProcessingDetailResponse& reply)
{
    if (!reply.has_file())
        return std::nullopt;
    FileProcessingDetailResult result;
    result.file = convertToKBFile(reply.file());
    if (reply.has_ocr_detail())
        result.ocrDetail = convertOcrDetail(reply.ocr_detail());
    if (reply.has_embedding_detail())
        result.embeddingDetail = convertEmbeddingDetail(reply.embedding_detail());
    if (reply.has_index_diagnostic())
        result.indexDiagnostic = convertFileIndexDiagnostic(reply.index_diagnostic());
    result.kgEntities = wireRecordList<std::vector>(reply.kg_entities(), convertEntity);
    result.kgRelations = wireRecordList<std::vector>(reply.kg_relations(), convertRelation);
    return result;
}

} // namespace tolvane
