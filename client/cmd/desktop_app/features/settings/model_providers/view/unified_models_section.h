#pragma once

// The last section of the provider page: every model the node agent can use, by worker type then
// by source (local, LAN, configured providers). Shows allUnifiedModelsProvider; changes nothing.
// Its parts are built once: a list read again sets the groups, sources and cards it keeps in place.

#include "features/model_providers/data/unified_model_entry.h"

#include "core/widgets/layout/keyed_widgets.h"

#include <QList>
#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

class QVBoxLayout;

namespace tolvane {

class ProviderContainer;

struct UnifiedWorkerGroup {
    brivanta::client::common::WorkerType workerType;
    // Every source as first seen, unspecified included (it counts but is not listed).
    std::vector<std::pair<ModelSource, QList<UnifiedModelEntry>>> sources;
    int count() const;
    bool operator==(const UnifiedWorkerGroup&) const = default;
};

// The six named worker types first in their fixed order, then the others as first seen.
std::vector<UnifiedWorkerGroup> groupModelsByWorkerType(const QList<UnifiedModelEntry>& entries);
QString unifiedWorkerTypeLabel(brivanta::client::common::WorkerType workerType);
// "ONNX · CPU · 已加载" and so on.
QString embeddingRuntimeLabel(const TextEmbeddingRuntimeStatus& runtime);

class UnifiedWorkerGroupView;

class UnifiedModelsSection : public QWidget {
    Q_OBJECT
public:
    explicit UnifiedModelsSection(ProviderContainer& scope, QWidget* parent = nullptr);
    ~UnifiedModelsSection() override;

private:
    ProviderContainer& scope_;
    QVBoxLayout* groupColumn_ = nullptr;
    std::unique_ptr<KeyedWidgets<UnifiedWorkerGroup, UnifiedWorkerGroupView>> groups_;
};

} // namespace tolvane
