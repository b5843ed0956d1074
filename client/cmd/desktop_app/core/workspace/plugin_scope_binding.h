#pragma once

// Plug-in clients built by a state holder, bound to the current routing scope. Each function
// reads capabilityRoutingScopeProvider through the holder's Ref, so the holder (and with it the
// client) is rebuilt with fresh headers on every scope change, and the old client's calls fail
// with CANCELLED "插件请求范围已改变" from then on.
//
//   inline const Provider<std::shared_ptr<TtsClient>> ttsClientProvider{"ttsClientProvider",
//       [](Ref& ref) -> std::shared_ptr<TtsClient> {
//           auto channel = ref.watch(pluginChannelProvider(WORKER_TYPE_TTS));
//           if (!channel) return nullptr;
//           return std::make_shared<TtsClient>(localPluginScopedCalls(ref, channel, WORKER_TYPE_TTS));
//       }, {&capabilityRoutingScopeProvider}};

#include "core/services/plugin_scoped_calls.h"
#include "core/state/ref.h"

#include <memory>

namespace tolvane {

// The check of a client built now by the holder of `ref`: current while that holder lives (it is
// disposed when rebuilt) and the scope read then equals the one read now.
PluginScopeCheck localPluginScopeCheck(Ref& ref);

// Calls over `channel` with the check above and the worker-type and routing-scope headers of the
// scope read now.
PluginScopedCalls localPluginScopedCalls(Ref& ref, std::shared_ptr<GrpcChannel> channel,
    brivanta::client::common::WorkerType workerType);

} // namespace tolvane
