#pragma once

// What every environment page's state holder is made of: it watches the node-agent connection (a
// change makes a new holder, which fetches again) and fetches its record through the service that
// `serviceProvider` gives, mapping the reply with `map`.
//
//   const NotifierProvider<CpuEnvNotifier> cpuEnvProvider{"cpuEnvProvider",
//       environmentNotifierFactory<CpuEnvNotifier>(cpuGrpcServiceProvider, &CpuGrpcService::getCpuEnvironment,
//           mapCpuResponse, {QStringLiteral("CpuProvider"), QStringLiteral("获取 CPU 信息失败")}),
//       {&cpuGrpcServiceProvider, &connectionNotifierProvider}};

#include "core/connection/recovery/connection_providers.h"
#include "core/state/provider.h"
#include "core/state/ref.h"
#include "features/environment/state/environment_fetch.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace tolvane {

template <typename Notifier, typename Record, typename Response, typename Service>
auto environmentNotifierFactory(const Provider<const Service*>& serviceProvider,
    QCoro::Task<Response> (Service::*get)() const, Record (*map)(const Response&), EnvironmentFetchTexts texts)
{
    return [&serviceProvider, get, map, texts](Ref& ref) {
        ref.watch(connectionNotifierProvider);
        const Service* service = ref.read(serviceProvider);
        return std::make_unique<Notifier>([service, get, map, texts] {
            return fetchEnvironmentRecord<Record, Response>(service, [service, get] { return (service->*get)(); }, map,
                texts);
        });
    };
}

} // namespace tolvane
