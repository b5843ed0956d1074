#pragma once

// The tools agents may use, for the chat page and the capability card:
//
//   auto& tools = container.read(availableToolsProvider);
//   launchGuarded(tools.load());       // when the page opens; the old list stays while loading
//
// Built empty; only load() fills it. A failed load keeps the tools it had and shows the public
// message of the failure; the next successful load clears it.

#include "features/agent_tools/available_tools_gateway.h"
#include "features/agent_tools/state/available_tools_state.h"

#include "core/state/notifier.h"
#include "core/state/provider.h"

#include <memory>

namespace tolvane {

class AvailableToolsNotifier : public Notifier<AvailableToolsState> {
    Q_OBJECT
public:
    explicit AvailableToolsNotifier(std::shared_ptr<AvailableToolsGateway> gateway);

    // Never fails.
    QCoro::Task<void> load();

private:
    std::shared_ptr<AvailableToolsGateway> gateway_;
};

// AvailableToolsGrpcService::instance() unless a scope overrides it.
extern const Provider<std::shared_ptr<AvailableToolsGateway>> availableToolsGatewayProvider;
extern const NotifierProvider<AvailableToolsNotifier> availableToolsProvider;

} // namespace tolvane
