/*
 * Binds three providers to the host's native channels by appending overrides to the caller's list,
 * leaving the entries already there untouched. Each service gets its own MethodChannel, built on
 * the same registry under a different channel constant.
 */
#include "wiring/host_channel_overrides.h"

#include "features/chat/presentation/composer/composer_services.h"
#include "features/voice_production/presentation/pages/voice_workbench_providers.h"
#include "features/voice_production/state/voice_production_providers.h"

#include "core/platform/method_channel.h"
#include "core/platform/platform_channels.h"

namespace tolvane {

void appendHostChannelOverrides(std::vector<Override>& overrides, MethodChannelRegistry& channels)
{
    overrides.push_back(clipboardImageReaderProvider.overrideWithValue(
        std::make_shared<PlatformClipboardImageReader>(MethodChannel(channels, kClipboardImageChannel))));
    overrides.push_back(quickTtsGatewayProvider.overrideWithValue(
        std::make_shared<NativeSystemTtsGateway>(MethodChannel(channels, kSystemTtsChannel))));
    // One bookmark service backs both the voice pages' provider and the file-access function
    // below. The lambda captures the shared pointer by value, so the service lives as long as
    // either of them.
    auto bookmarks = std::make_shared<MacosBookmarkService>(MethodChannel(channels, kSecurityScopedBookmarkChannel));
    overrides.push_back(voiceBookmarkServiceProvider.overrideWithValue(bookmarks));
    overrides.push_back(voice_production::voiceFileAccessProvider.overrideWithValue(
        [bookmarks](QString path) { return bookmarks->ensureAccess(std::move(path)); }));
}

}  // namespace tolvane
