#pragma once

// The node agent's periodic samples as state holders, and the spaces of the signed-in profile:
//
//   const AsyncValue<SystemInfo>& usage = ref.watch(resourceUsageStreamProvider);
//   const QList<WorkspaceItem>& spaces = ref.watch(workspaceListProvider);
//
// Both streams are reopened whenever the connection status or the signed-in flag changes (the
// old stream is cancelled with its holder). The system-information stream runs only while a user
// is signed in; otherwise it stays without a value. The resource-usage stream always runs.

#include "core/connection/system_info/system_info_grpc_service.h"
#include "core/state/async_value.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"

#include <QList>

#include <functional>
#include <memory>

namespace tolvane {

// One stream of samples: loading until the first sample, then the latest one. A failure that
// ends the stream is kept as the error, with the last sample.
class SystemInfoStreamNotifier : public Notifier<AsyncValue<SystemInfo>> {
    Q_OBJECT
public:
    using OnSample = std::function<void(const SystemInfo&)>;
    using OnEnd = std::function<void(const grpc::Status&)>;
    // Opens the stream; the returned handle keeps it open.
    using Open = std::function<std::shared_ptr<void>(OnSample, OnEnd)>;

    // Without `open` the stream is empty: the state stays loading with no value.
    explicit SystemInfoStreamNotifier(const Open& open);

private:
    std::shared_ptr<void> stream_;
};

// The service the streams use; tests override it with one on a fake channel.
extern const Provider<const SystemInfoGrpcService*> systemInfoServiceProvider;

extern const NotifierProvider<SystemInfoStreamNotifier> systemInfoStreamProvider;
extern const NotifierProvider<SystemInfoStreamNotifier> resourceUsageStreamProvider;

// The spaces of the signed-in profile from the latest system-information sample; empty without a
// profile scope, before the first sample, or while the node agent reports another profile or a
// profile runtime that is not "ready".
extern const Provider<QList<WorkspaceItem>> workspaceListProvider;

} // namespace tolvane
