#pragma once

#include <QLatin1String>

namespace tolvane {

// The names of the host's four native channels, shared by the host that answers them and the
// App code that calls them.
inline constexpr QLatin1String kPlatformPathsChannel{"net.mirovex.tolvane/platform_paths"};
inline constexpr QLatin1String kSecurityScopedBookmarkChannel{"com.brivanta/security_scoped_bookmark"};
inline constexpr QLatin1String kClipboardImageChannel{"brivanta/clipboard_image"};
inline constexpr QLatin1String kSystemTtsChannel{"net.mirovex.tolvane/system_tts"};

// The application identities the host resolves folders for.
inline constexpr QLatin1String kFullEditionIdentity{"net.mirovex.tolvane.full"};
inline constexpr QLatin1String kLiteEditionIdentity{"net.mirovex.tolvane.lite"};

}  // namespace tolvane
