#pragma once

// The host's system speech for quick speech, and its folder bookmarks: none until the host binds
// its channels.
//
//   overrides.push_back(quickTtsGatewayProvider.overrideWithValue(
//       std::make_shared<NativeSystemTtsGateway>(MethodChannel(channels, kSystemTtsChannel))));

#include "core/file/bookmarks/macos_bookmark_service.h"
#include "core/state/provider.h"
#include "core/tts/native_system_tts_gateway.h"

#include <memory>

namespace tolvane {

inline const Provider<std::shared_ptr<NativeSystemTtsGateway>> quickTtsGatewayProvider{
    "quickTtsGatewayProvider", [](Ref&) { return std::shared_ptr<NativeSystemTtsGateway>(); }};

// The host's folder bookmarks, kept for a chosen output folder; none until the host binds them.
inline const Provider<std::shared_ptr<MacosBookmarkService>> voiceBookmarkServiceProvider{
    "voiceBookmarkServiceProvider", [](Ref&) { return std::shared_ptr<MacosBookmarkService>(); }};

} // namespace tolvane
