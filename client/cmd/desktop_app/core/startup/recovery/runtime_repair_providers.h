#pragma once

// The repair controller and what it reaches, as providers that a scope may override (tests, the
// storage set-up gate).

#include "core/startup/recovery/runtime_repair_controller.h"
#include "core/startup/recovery/runtime_repair_environment.h"
#include "core/state/provider.h"
#include "core/state/ref.h"

#include <memory>

namespace tolvane {

// The connection as the supervisor's gateway sees it; the connector overrides it. Until then the
// app counts as offline and a reconnect fails.
inline const Provider<LocalRuntimeRepairGateway::Connection> runtimeRepairConnectionProvider{
    "runtimeRepairConnectionProvider", [](Ref&) {
        return LocalRuntimeRepairGateway::Connection{
            [] { return false; }, []() -> QCoro::Task<bool> { co_return false; }};
    }};

std::shared_ptr<RuntimeRepairGateway> productionRuntimeRepairGateway(
    LocalRuntimeRepairGateway::Connection connection);

inline const Provider<std::shared_ptr<RuntimeRepairGateway>> runtimeRepairGatewayProvider{
    "runtimeRepairGatewayProvider",
    [](Ref& ref) { return productionRuntimeRepairGateway(ref.read(runtimeRepairConnectionProvider)); },
    {&runtimeRepairConnectionProvider}};

// Called after a successful repair: the storage set-up gate overrides it to read its status again.
inline const Provider<std::function<void()>> runtimeRepairRecoveredProvider{
    "runtimeRepairRecoveredProvider", [](Ref&) { return std::function<void()>([] {}); }};

inline const NotifierProvider<RuntimeRepairController> runtimeRepairProvider{
    "runtimeRepairProvider",
    [](Ref& ref) {
        return std::make_unique<RuntimeRepairController>(
            [ref]() mutable { return ref.read(runtimeRepairGatewayProvider); },
            ref.read(runtimeRepairRecoveredProvider));
    },
    {&runtimeRepairGatewayProvider, &runtimeRepairRecoveredProvider}};

inline const Provider<std::shared_ptr<RuntimeRepairEnvironment>> runtimeRepairEnvironmentProvider{
    "runtimeRepairEnvironmentProvider",
    [](Ref&) { return std::make_shared<RuntimeRepairEnvironment>(); }};

}  // namespace tolvane
