/*
 * Builds the create and update requests through one shared template, so a setting added there
 * reaches both; update then adds the id.
 */
#include "features/knowledge/domain/knowledge_base_requests.h"

#include "features/knowledge/domain/kb_grpc_converters.h"

namespace tolvane {

namespace {

// Create and update carry the same settings under the same names.
template <class Request>
Request withSettings(const KnowledgeBase::Edit& settings)
{
    // Works for any message type with these setter names; a request lacking one fails to compile.
    Request request;
    request.set_name(settings.name.toStdString());
    // Sent even when empty, so a cleared description differs from one not given.
    if (settings.description)
        request.set_description(settings.description->toStdString());
    for (const QString& label : settings.labels)
        request.add_labels(label.toStdString());
    request.set_enable_network_sharing(settings.enableNetworkSharing);
    // Depends only on the declaration being given; the sharing switch is not consulted here,
    // whereas copyWith ties the two together.
    if (settings.networkSharingDeclaration)
        *request.mutable_network_sharing_declaration() =
            toProtoNetworkSharingDeclaration(*settings.networkSharingDeclaration);
    if (settings.embeddingConfig)
        *request.mutable_embedding_config() = toProtoEmbeddingConfig(*settings.embeddingConfig);
    if (settings.ocrConfig)
        *request.mutable_ocr_config() = toProtoOCRConfig(*settings.ocrConfig);
    // Unlike the description, an empty document type is left out, so the request looks the same as
    // when none was given.
    if (settings.documentType && !settings.documentType->isEmpty())
        request.set_document_type(settings.documentType->toStdString());
    // The form always has chunk settings; without them an empty message would ask for size 0.
    if (settings.chunkConfig)
        *request.mutable_chunk_config() = toProtoChunkConfig(*settings.chunkConfig);
    *request.mutable_analysis_engine_config() = toProtoAnalysisEngineConfig(settings.analysisEngineConfig);
    return request;
}

} // namespace

kb::CreateKnowledgeBaseRequest toCreateKnowledgeBaseRequest(const KnowledgeBase::Edit& settings)
{
    return withSettings<kb::CreateKnowledgeBaseRequest>(settings);
}

kb::UpdateKnowledgeBaseRequest toUpdateKnowledgeBaseRequest(const QString& id, const KnowledgeBase::Edit& settings)
{
    auto request = withSettings<kb::UpdateKnowledgeBaseRequest>(settings);
    request.set_knowledge_base_id(id.toStdString());
    return request;
}

} // namespace tolvane
