#pragma once

// The layer the root view puts around everything the router shows (the shell with its branches
// and full-window pages). By default the router's view itself; start-up wiring overrides it with
// the storage set-up gate.
//
//   QWidget* shown = scope.read(rootContentLayerProvider)(routerView, scope);

#include "core/state/provider.h"

#include <functional>

class QWidget;

namespace tolvane {

class ProviderContainer;

using RootContentLayer = std::function<QWidget*(QWidget* routed, ProviderContainer& scope)>;

inline const Provider<RootContentLayer> rootContentLayerProvider{
    "rootContentLayerProvider",
    [](Ref&) { return RootContentLayer([](QWidget* routed, ProviderContainer&) { return routed; }); }};

}  // namespace tolvane
