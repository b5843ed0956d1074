/*
 * Converts one wire entry of the unified model list into the app's value, sending the source
 * through a bounded conversion and availability through the shared catalogue helper.
 */
#include "features/model_providers/data/unified_model_entry.h"

#include "features/llm/data/providers/model_catalog_lists.h"
#include "features/model_providers/data/data_processing_boundary_mapping.h"
#include "core/utils/enum_fallback.h"

namespace tolvane {

ModelSource modelSourceFromProtoValue(int wire)
{
    // cloud is the last member, hence the bound; a source added after it needs the bound moved
    // too.
    return enumOrUnspecified(wire, ModelSource::cloud);
}

UnifiedModelEntry convertUnifiedModelEntry(const llm::UnifiedModelEntry& message)
{
    UnifiedModelEntry entry;
    entry.displayName = QString::fromStdString(message.display_name());
    entry.workerType = message.worker_type();
    entry.source = modelSourceFromProtoValue(message.source());
    entry.modelId = QString::fromStdString(message.model_id());
    entry.available = ModelLists::isAvailable(message);
    entry.isDefault = message.is_default();
    // A missing part leaves the optional empty, which a reader can tell from a runtime that is
    // present but not loaded.
    if (message.has_embedding_runtime()) {
        const auto& runtime = message.embedding_runtime();
        entry.embeddingRuntime = TextEmbeddingRuntimeStatus{
            enumOrUnspecified(runtime.implementation(), TextEmbeddingImplementation::plugin),
            QString::fromStdString(runtime.profile_id()), QString::fromStdString(runtime.device()), runtime.loaded(),
            QString::fromStdString(runtime.fallback_reason())};
    }
    entry.processingBoundary = dataProcessingBoundaryFromProtoValue(message.processing_boundary());
    return entry;
}

} // namespace tolvane
