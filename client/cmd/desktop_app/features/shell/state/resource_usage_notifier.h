#pragma once

// The node agent's resource-usage samples (one every 3 s) for the status bar: loading until the
// first sample, then each sample, or the error that ended the stream. The stream is cancelled
// with the notifier, and opened anew whenever the connection status changes (a node agent that
// came back sends samples again).

#include "core/state/async_value.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "features/shell/domain/system_stats_figures.h"

#include <functional>
#include <memory>

namespace tolvane {

// Starts the stream with the two callbacks; the returned handle keeps it open.
using ResourceUsageStart = std::function<std::shared_ptr<void>(
    std::function<void(const SystemStatsSample&)> onSample, std::function<void()> onFailed)>;

class ResourceUsageNotifier : public Notifier<AsyncValue<SystemStatsSample>> {
    Q_OBJECT
public:
    explicit ResourceUsageNotifier(const ResourceUsageStart& start);

private:
    std::shared_ptr<void> stream_;
};

extern const Provider<ResourceUsageStart> resourceUsageStartProvider;
extern const NotifierProvider<ResourceUsageNotifier> resourceUsageProvider;

}  // namespace tolvane
