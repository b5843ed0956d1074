/*
 * Copies knowledge-base messages field by field into the screens' records, and the settings
 * records back into messages. Reading starts at convertToKnowledgeBase, which hands each nested
 * message to its own converter; OCR settings nest one level deeper in both directions. Presence is
 * part of the data: an absent nested message becomes an empty optional and an empty optional
 * leaves the message field unset, with the analysis engine settings as the exception. Enumerations
 * pass through paired switches that must be extended together, since a value missing from one side
 * turns into that side's fallback.
 */
#include "features/knowledge/domain/kb_grpc_converters.h"

#include "core/async/clock.h"
#include "core/services/wire_text_list.h"

#include <cmath>

namespace tolvane {

namespace {

// Protobuf text is UTF-8, which fromStdString decodes. Use this for text only: byte sequences that
// are not valid UTF-8 would be replaced and could not be recovered.
QString kbText(const std::string& value)
{
    return QString::fromStdString(value);
}

// Whole seconds only: the node agent's sub-second part is not shown anywhere.
QDateTime dateTimeFromUnixSeconds(qint64 seconds)
{
    // For example, 90 is 00:01:30 UTC on 1 January 1970, expressed in the machine's own time zone.
    return QDateTime::fromSecsSinceEpoch(seconds).toLocalTime();
}

// The flag has to come from the message's has_ accessor, because the getter of an unset timestamp
// still returns one with 0 seconds, which would show as 1970. An absent time reads as the current
// moment, so converting the same message twice can give records that compare unequal.
QDateTime timeOrNow(bool present, const google::protobuf::Timestamp& stamp)
{
    return present ? dateTimeFromUnixSeconds(stamp.seconds()) : clock().nowUtc().toLocalTime();
}

} // namespace

// Takes int rather than the generated enumeration so that numbers this build does not know can
// arrive and reach the default branch.
OCRType fromProtoOCRType(int wire)
{
    switch (wire) {
    case kb::OCR_TYPE_BUILTIN:
        return OCRType::builtin;
    // The wire names the engine while the record calls it local; toProtoOCRType reverses this
    // pair.
    case kb::OCR_TYPE_PADDLE:
        return OCRType::local;
    case kb::OCR_TYPE_VLM:
        return OCRType::vlm;
    default:
        return OCRType::unspecified;
    }
}

ChunkSplitMode fromProtoChunkSplitMode(int wire)
{
    switch (wire) {
    case kb::CHUNK_SPLIT_MODE_SENTENCE:
        return ChunkSplitMode::sentence;
    case kb::CHUNK_SPLIT_MODE_PARAGRAPH:
        return ChunkSplitMode::paragraph;
    case kb::CHUNK_SPLIT_MODE_FIXED_SIZE:
        return ChunkSplitMode::fixedSize;
    default:
        return ChunkSplitMode::unspecified;
    }
}

AnalysisEngineMode fromProtoAnalysisEngineMode(int wire)
{
    switch (wire) {
    case kb::ANALYSIS_ENGINE_MODE_DISABLED:
        return AnalysisEngineMode::disabled;
    case kb::ANALYSIS_ENGINE_MODE_AI:
        return AnalysisEngineMode::ai;
    // The wire's spacy value has no case of its own and lands here together with every number not
    // listed above. An unknown mode that is read and then saved therefore goes back as
    // ANALYSIS_ENGINE_MODE_SPACY, not as the number received.
    default:
        return AnalysisEngineMode::spacy;
    }
}

AnalysisResultConflictPolicy fromProtoConflictPolicy(int wire)
{
    switch (wire) {
    case kb::ANALYSIS_RESULT_CONFLICT_POLICY_PREFER_NEWEST:
        return AnalysisResultConflictPolicy::preferNewest;
    case kb::ANALYSIS_RESULT_CONFLICT_POLICY_PREFER_HIGHEST_CONFIDENCE:
        return AnalysisResultConflictPolicy::preferHighestConfidence;
    // Covers the wire's reject-and-recompute value as well as unknown numbers, so after this point
    // the two can no longer be told apart.
    default:
        return AnalysisResultConflictPolicy::rejectAndRecompute;
    }
}

AnalysisCostPolicy fromProtoCostPolicy(int wire)
{
    switch (wire) {
    case kb::ANALYSIS_COST_POLICY_MINIMIZE_COST:
        return AnalysisCostPolicy::minimizeCost;
    case kb::ANALYSIS_COST_POLICY_PREFER_QUALITY:
        return AnalysisCostPolicy::preferQuality;
    case kb::ANALYSIS_COST_POLICY_LOCAL_ONLY:
        return AnalysisCostPolicy::localOnly;
    // Balanced arrives here too, having no case above; toProtoCostPolicy sends BALANCED for
    // whatever took this branch.
    default:
        return AnalysisCostPolicy::balanced;
    }
}

// The switch has no default label, which lets a compiler with switch warnings point out an
// enumerator added without a case. The return after it serves the unspecified type and also gives
// a defined result for a value outside the enumeration.
kb::OCRType toProtoOCRType(OCRType type)
{
    switch (type) {
    case OCRType::local:
        return kb::OCR_TYPE_PADDLE;
    case OCRType::vlm:
        return kb::OCR_TYPE_VLM;
    case OCRType::builtin:
        return kb::OCR_TYPE_BUILTIN;
    case OCRType::unspecified:
        break;
    }
    return kb::OCR_TYPE_UNSPECIFIED;
}

kb::ChunkSplitMode toProtoChunkSplitMode(ChunkSplitMode mode)
{
    switch (mode) {
    case ChunkSplitMode::sentence:
        return kb::CHUNK_SPLIT_MODE_SENTENCE;
    case ChunkSplitMode::paragraph:
        return kb::CHUNK_SPLIT_MODE_PARAGRAPH;
    case ChunkSplitMode::fixedSize:
        return kb::CHUNK_SPLIT_MODE_FIXED_SIZE;
    case ChunkSplitMode::unspecified:
        break;
    }
    return kb::CHUNK_SPLIT_MODE_UNSPECIFIED;
}

kb::AnalysisEngineMode toProtoAnalysisEngineMode(AnalysisEngineMode mode)
{
    switch (mode) {
    case AnalysisEngineMode::disabled:
        return kb::ANALYSIS_ENGINE_MODE_DISABLED;
    case AnalysisEngineMode::ai:
        return kb::ANALYSIS_ENGINE_MODE_AI;
    // Leaves the switch for the shared return below, so spacy and an out-of-range value send the
    // same mode, mirroring the fallback on the reading side.
    case AnalysisEngineMode::spacy:
        break;
    }
    return kb::ANALYSIS_ENGINE_MODE_SPACY;
}

kb::AnalysisResultConflictPolicy toProtoConflictPolicy(AnalysisResultConflictPolicy policy)
{
    switch (policy) {
    case AnalysisResultConflictPolicy::preferNewest:
        return kb::ANALYSIS_RESULT_CONFLICT_POLICY_PREFER_NEWEST;
    case AnalysisResultConflictPolicy::preferHighestConfidence:
        return kb::ANALYSIS_RESULT_CONFLICT_POLICY_PREFER_HIGHEST_CONFIDENCE;
    case AnalysisResultConflictPolicy::rejectAndRecompute:
        break;
    }
    return kb::ANALYSIS_RESULT_CONFLICT_POLICY_REJECT_AND_RECOMPUTE;
}

kb::AnalysisCostPolicy toProtoCostPolicy(AnalysisCostPolicy policy)
{
    switch (policy) {
    case AnalysisCostPolicy::minimizeCost:
        return kb::ANALYSIS_COST_POLICY_MINIMIZE_COST;
    case AnalysisCostPolicy::preferQuality:
        return kb::ANALYSIS_COST_POLICY_PREFER_QUALITY;
    case AnalysisCostPolicy::localOnly:
        return kb::ANALYSIS_COST_POLICY_LOCAL_ONLY;
    case AnalysisCostPolicy::balanced:
        break;
    }
    return kb::ANALYSIS_COST_POLICY_BALANCED;
}

// Starts from a record holding its member defaults and overwrites what the message supplies. Plain
// fields are copied without a presence check, so an unset text reads as empty and an unset count
// as 0.
KnowledgeBase convertToKnowledgeBase(const kb::KnowledgeBaseInfo& info)
{
    KnowledgeBase base;
    base.id = kbText(info.knowledge_base_id());
    base.name = kbText(info.name());
    base.description = kbText(info.description());
    base.isDefault = info.is_default();
    base.labels = wireTextList(info.labels());
    base.enableNetworkSharing = info.enable_network_sharing();
    // The getter of an unset message returns a default instance, so converting without this check
    // would fill the optional with an empty declaration and make "none sent" look like "sent but
    // blank". The same holds for the other guarded settings in this method.
    if (info.has_network_sharing_declaration())
        base.networkSharingDeclaration = convertToNetworkSharingDeclaration(info.network_sharing_declaration());
    if (info.has_llm_config())
        base.llmConfig = convertToLLMConfig(info.llm_config());
    if (info.has_embedding_config())
        base.embeddingConfig = convertToEmbeddingConfig(info.embedding_config());
    if (info.has_ocr_config())
        base.ocrConfig = convertToOCRConfig(info.ocr_config());
    base.createdAt = timeOrNow(info.has_created_at(), info.created_at());
    base.updatedAt = timeOrNow(info.has_updated_at(), info.updated_at());
    base.hasIndex = info.has_index();
    base.embeddingLocked = info.embedding_locked();
    base.documentType = kbText(info.document_type());
    // This member is not optional, so absence needs a value. Converting the unset message instead
    // would build a config from blank ids and enumeration fallbacks rather than from defaults().
    base.analysisEngineConfig = info.has_analysis_engine_config()
        ? convertToAnalysisEngineConfig(info.analysis_engine_config())
        : AnalysisEngineConfig::defaults();
    base.documentCount = info.document_count();
    base.totalSizeBytes = info.total_size_bytes();
    // When absent, the optional stays empty instead of holding a size and overlap of 0.
    if (info.has_chunk_config())
        base.chunkConfig = convertToChunkConfig(info.chunk_config());
    return base;
}

LLMConfig convertToLLMConfig(const kb::LLMConfig& message)
{
    return {kbText(message.provider_id())};
}

EmbeddingConfig convertToEmbeddingConfig(const kb::EmbeddingConfig& message)
{
    // The values are matched to the struct by position. Braces also refuse narrowing, so a wire
    // type wider than int for the dimension would fail to compile instead of being cut off.
    return {kbText(message.provider_id()), message.dimension()};
}

// The type and the two engine configs are read independently: a message of type builtin that also
// carries a paddle config keeps both, so a present config does not tell which engine is selected.
OCRConfig convertToOCRConfig(const kb::OCRConfig& message)
{
    OCRConfig config;
    config.type = fromProtoOCRType(message.type());
    config.languages = wireTextList(message.languages());
    if (message.has_paddle_config())
        config.localConfig = convertToLocalOCRConfig(message.paddle_config());
    if (message.has_vlm_config())
        config.vlmConfig = convertToVLMOCRConfig(message.vlm_config());
    return config;
}

LocalOCRConfig convertToLocalOCRConfig(const kb::PaddleOCRConfig& message)
{
    // Positional as well, with three bools in a row: reordering those members in LocalOCRConfig
    // would still compile but swap the GPU, table and layout switches.
    return {kbText(message.service_url()), message.enable_gpu(), message.enable_table_recognition(),
        message.enable_layout_analysis()};
}

VLMOCRConfig convertToVLMOCRConfig(const kb::VLMOCRConfig& message)
{
    return {kbText(message.provider_id())};
}

ChunkConfig convertToChunkConfig(const kb::ChunkConfig& message)
{
    // Size comes before overlap; this order must follow the members of ChunkConfig.
    return {fromProtoChunkSplitMode(message.mode()), message.chunk_size(), message.chunk_overlap()};
}

AnalysisEngineConfig convertToAnalysisEngineConfig(const kb::AnalysisEngineConfig& message)
{
    AnalysisEngineConfig config;
    config.mode = fromProtoAnalysisEngineMode(message.mode());
    config.analysisProfileId = kbText(message.analysis_profile_id());
    config.aiProviderId = kbText(message.ai_provider_id());
    config.aiModelId = kbText(message.ai_model_id());
    config.aiModelName = kbText(message.ai_model_name());
    config.aiModelSizeBytes = message.ai_model_size_bytes();
    config.resultConflictPolicy = fromProtoConflictPolicy(message.result_conflict_policy());
    config.costPolicy = fromProtoCostPolicy(message.cost_policy());
    return config;
}

NetworkSharingDeclaration convertToNetworkSharingDeclaration(const kb::KnowledgeNetworkSharingDeclaration& message)
{
    NetworkSharingDeclaration declaration;
    declaration.schemaVersion = message.schema_version();
    declaration.statementId = kbText(message.statement_id());
    declaration.statementVersion = message.statement_version();
    declaration.statementLocale = kbText(message.statement_locale());
    declaration.sharingRightsConfirmed = message.sharing_rights_confirmed();
    declaration.noThirdPartyInfringementConfirmed = message.no_third_party_infringement_confirmed();
    declaration.auditRecordUnderstood = message.audit_record_understood();
    declaration.takedownPolicyUnderstood = message.takedown_policy_understood();
    // Milliseconds here, unlike the second-based timestamps of the knowledge base: 1500 is 1.5
    // seconds after the epoch and goes back out as 1500. There is no presence check, so an unset
    // value reads as the epoch, not as now.
    declaration.declaredAt = QDateTime::fromMSecsSinceEpoch(message.declared_at_unix_ms()).toLocalTime();
    // Kept as bytes without text decoding, so the hash returns unchanged when the declaration is
    // sent again.
    declaration.declarationSha256 = QByteArray::fromStdString(message.declaration_sha256());
    return declaration;
}

// A record read with dimension 768 produces a message whose dimension is unset and would read back
// as 0.
kb::EmbeddingConfig toProtoEmbeddingConfig(const EmbeddingConfig& config)
{
    kb::EmbeddingConfig message;
    message.set_provider_id(config.providerId.toStdString());
    return message;
}

kb::OCRConfig toProtoOCRConfig(const OCRConfig& config)
{
    kb::OCRConfig message;
    message.set_type(toProtoOCRType(config.type));
    for (const auto& language : config.languages)
        message.add_languages(language.toStdString());
    // Calling a mutable_ accessor already marks the field as present, so the check must come
    // first; otherwise the receiver would see an empty config where the record has none.
    if (config.localConfig)
        *message.mutable_paddle_config() = toProtoPaddleOCRConfig(*config.localConfig);
    if (config.vlmConfig)
        *message.mutable_vlm_config() = toProtoVLMOCRConfig(*config.vlmConfig);
    return message;
}

kb::PaddleOCRConfig toProtoPaddleOCRConfig(const LocalOCRConfig& config)
{
    kb::PaddleOCRConfig message;
    message.set_service_url(config.serviceUrl.toStdString());
    message.set_enable_gpu(config.enableGpu);
    message.set_enable_table_recognition(config.enableTableRecognition);
    message.set_enable_layout_analysis(config.enableLayoutAnalysis);
    return message;
}

kb::VLMOCRConfig toProtoVLMOCRConfig(const VLMOCRConfig& config)
{
    kb::VLMOCRConfig message;
    message.set_provider_id(config.providerId.toStdString());
    return message;
}

kb::ChunkConfig toProtoChunkConfig(const ChunkConfig& config)
{
    kb::ChunkConfig message;
    message.set_mode(toProtoChunkSplitMode(config.mode));
    message.set_chunk_size(config.chunkSize);
    message.set_chunk_overlap(config.chunkOverlap);
    return message;
}

kb::AnalysisEngineConfig toProtoAnalysisEngineConfig(const AnalysisEngineConfig& config)
{
    kb::AnalysisEngineConfig message;
    message.set_mode(toProtoAnalysisEngineMode(config.mode));
    message.set_analysis_profile_id(config.analysisProfileId.toStdString());
    message.set_ai_provider_id(config.aiProviderId.toStdString());
    message.set_ai_model_id(config.aiModelId.toStdString());
    message.set_ai_model_name(config.aiModelName.toStdString());
    message.set_ai_model_size_bytes(config.aiModelSizeBytes);
    message.set_result_conflict_policy(toProtoConflictPolicy(config.resultConflictPolicy));
    message.set_cost_policy(toProtoCostPolicy(config.costPolicy));
    return message;
}

// Counterpart of convertToNetworkSharingDeclaration: a field added to one must be added to the
// other, or it is lost when a declaration is read and sent again.
kb::KnowledgeNetworkSharingDeclaration toProtoNetworkSharingDeclaration(const NetworkSharingDeclaration& declaration)
{
    kb::KnowledgeNetworkSharingDeclaration message;
    message.set_schema_version(declaration.schemaVersion);
    message.set_statement_id(declaration.statementId.toStdString());
    message.set_statement_version(declaration.statementVersion);
    message.set_statement_locale(declaration.statementLocale.toStdString());
    message.set_sharing_rights_confirmed(declaration.sharingRightsConfirmed);
    message.set_no_third_party_infringement_confirmed(declaration.noThirdPartyInfringementConfirmed);
    message.set_audit_record_understood(declaration.auditRecordUnderstood);
    message.set_takedown_policy_understood(declaration.takedownPolicyUnderstood);
    // QDateTime keeps whole milliseconds, so the value is already floored, before 1970 too.
    message.set_declared_at_unix_ms(declaration.declaredAt.toMSecsSinceEpoch());
    message.set_declaration_sha256(declaration.declarationSha256.toStdString());
    return message;
}

} // namespace tolvane
