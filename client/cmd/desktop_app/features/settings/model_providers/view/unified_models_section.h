#pragma once

// The last section of the provider page: every model the node agent can use, by worker type then
// by source (local, LAN, configured providers). Shows allUnifiedModelsProvider; changes nothing.

#include "features/model_providers/data/unified_model_entry.h"

#include "core/state/subscription.h"

#include <QList>
#include <QWidget>

#include <utility>
#include <vector>

namespace tolvane {

class ProviderContainer;

struct UnifiedWorkerGroup {
    brivanta::client::common::WorkerType workerType;
    // Every source as first seen, unspecified included (it counts but is not listed).
    std::vector<std::pair<ModelSource, QList<UnifiedModelEntry>>> sources;
    int count() const;
};

// The six named worker types first in their fixed order, then the others as first seen.
std::vector<UnifiedWorkerGroup> groupModelsByWorkerType(const QList<UnifiedModelEntry>& entries);
QString unifiedWorkerTypeLabel(brivanta::client::common::WorkerType workerType);
// "ONNX · CPU · 已加载" and so on.
QString embeddingRuntimeLabel(const TextEmbeddingRuntimeStatus& runtime);

class UnifiedModelsSection : public QWidget {
    Q_OBJECT
public:
    explicit UnifiedModelsSection(ProviderContainer& scope, QWidget* parent = nullptr);

private:
    void rebuild();

    ProviderContainer& scope_;
    QWidget* body_ = nullptr;
    Subscription subscription_;
};

} // namespace tolvane
