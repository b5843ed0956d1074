#pragma once

// A counter that tells listeners that the tools and MCP servers the agent may call have changed.
// Writers raise it by one after each such change; readers reload when it moves. The value means
// nothing beyond the fact that it changed.
//
//   scope.read(hostCapabilityRevisionProvider).raise();                  // after adding an MCP server
//   ref.watch(hostCapabilityRevisionProvider);                           // rebuilt on every raise

#include "core/state/notifier.h"
#include "core/state/provider.h"

namespace tolvane {

class HostCapabilityRevisionNotifier : public Notifier<int> {
public:
    HostCapabilityRevisionNotifier() : Notifier(0) {}

    void raise() { setState(state() + 1); }
};

extern const NotifierProvider<HostCapabilityRevisionNotifier> hostCapabilityRevisionProvider;

} // namespace tolvane
