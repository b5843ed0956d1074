#pragma once

// One model of the unified list: configured providers, local plug-ins and models on LAN peers in
// one list. An entry that does not say whether it is available is available.

#include "core/labels/data_processing_boundary.h"

#include "brivanta/client/common/common.pb.h"
#include "brivanta/facade/llm/providers_models.pb.h"

#include <QString>

#include <optional>

namespace tolvane {

namespace llm = brivanta::facade::llm;

enum class ModelSource { unspecified, local, lan, cloud };
enum class TextEmbeddingImplementation { unspecified, builtinOnnx, plugin };

// Wire 1 to 3 name the sources; every other number is `unspecified`.
ModelSource modelSourceFromProtoValue(int wire);

struct TextEmbeddingRuntimeStatus {
    TextEmbeddingImplementation implementation = TextEmbeddingImplementation::unspecified;
    QString profileId;
    QString device;
    bool loaded = false;
    // Empty unless the runtime fell back.
    QString fallbackReason;
    bool operator==(const TextEmbeddingRuntimeStatus&) const = default;
};

struct UnifiedModelEntry {
    QString displayName;
    brivanta::client::common::WorkerType workerType = brivanta::client::common::WORKER_TYPE_UNSPECIFIED;
    ModelSource source = ModelSource::unspecified;
    QString modelId;
    bool available = true;
    bool isDefault = false;
    std::optional<TextEmbeddingRuntimeStatus> embeddingRuntime;
    DataProcessingBoundary processingBoundary = DataProcessingBoundary::unspecified;
    bool operator==(const UnifiedModelEntry&) const = default;
};

UnifiedModelEntry convertUnifiedModelEntry(const llm::UnifiedModelEntry& message);

} // namespace tolvane
