#pragma once

// The instance tab's data: the worker's spaCy instances and its metrics (cached until a refresh
// or an operation bumps their revision), a live metrics stream owned by its watcher, and the
// preload and unload of an instance.
//
//   const AsyncValue<AnalysisMetrics>& metrics = ref.watch(analysisMetricsProvider);
//   MetricsStream live(container, 1000);            // ends with its owner

#include "features/analysis_console/data/instance_records.h"
#include "features/analysis_console/data/analysis_metrics_service_client.h"

#include "core/state/async_value_notifier.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "core/state/ref.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>

namespace tolvane {

class ProviderContainer;

inline constexpr std::chrono::seconds kInstanceListDeadline{10};
inline constexpr std::chrono::seconds kMetricsDeadline{10};
inline constexpr std::chrono::seconds kMetricsStreamDeadline{86400};

extern const NotifierProvider<StateHolder<int>> instancesRevisionProvider;
extern const NotifierProvider<AsyncValueNotifier<QList<SpaCyInstance>>> spacyInstancesProvider;
extern const NotifierProvider<AsyncValueNotifier<AnalysisMetrics>> analysisMetricsProvider;

// SubscribeMetrics at an interval: loading, then each snapshot; a failing snapshot or call ends
// it with the failure; the worker's end keeps the last value. Cancelled when destroyed.
class MetricsStream : public Notifier<AsyncValue<AnalysisMetrics>> {
public:
    MetricsStream(ProviderContainer& scope, int intervalMs);
    ~MetricsStream() override;

private:
    using Stream = AnalysisMetricsServiceClient::SubscribeMetricsStream;
    Stream stream_;
};

struct InstanceOperationState {
    bool isLoading = false;
    std::optional<QString> message;
    std::optional<QString> error;

    bool operator==(const InstanceOperationState&) const = default;
};

class InstanceOperationNotifier : public Notifier<InstanceOperationState> {
public:
    static constexpr std::chrono::seconds kPreloadDeadline{300};
    static constexpr std::chrono::seconds kUnloadDeadline{30};

    explicit InstanceOperationNotifier(Ref ref) : ref_(ref) {}

    QCoro::Task<void> preloadInstance(QString language);
    QCoro::Task<void> unloadInstance(QString language);

private:
    Ref ref_;
};

extern const NotifierProvider<InstanceOperationNotifier> instanceOperationProvider;

} // namespace tolvane
