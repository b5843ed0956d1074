#pragma once

// The host's system speech for quick speech: none until the host binds its speech channel.
//
//   overrides.push_back(quickTtsGatewayProvider.overrideWithValue(
//       std::make_shared<NativeSystemTtsGateway>(MethodChannel(channels, kSystemTtsChannel))));

#include "core/state/provider.h"
#include "core/tts/native_system_tts_gateway.h"

#include <memory>

namespace tolvane {

inline const Provider<std::shared_ptr<NativeSystemTtsGateway>> quickTtsGatewayProvider{
    "quickTtsGatewayProvider", [](Ref&) { return std::shared_ptr<NativeSystemTtsGateway>(); }};

} // namespace tolvane
