/*
 * Answers a channel call by checking the method and the argument type, then passing the identity
 * to the path resolver and turning its variant into a reply. Each path through the handler replies
 * once, and no state is kept between calls.
 */
#include "runner/channels/platform_paths_channel.h"

#include "core/platform/method_channel_registry.h"
#include "core/platform/platform_channels.h"
#include "runner/channels/native_app_paths.h"

namespace tolvane::PlatformPathsChannel {
namespace {

// Shared by a non-string argument and an identity that is not served, so both give the same error
// code.
void replyInvalidIdentity(const MethodResult& result)
{
    result.error(QStringLiteral("invalid_identity"), QStringLiteral("无效的应用身份"));
}

}  // namespace

void registerWith(MethodChannelRegistry& registry)
{
    registry.setMethodCallHandler(kPlatformPathsChannel, handle);
}

void handle(const MethodCall& call, const MethodResult& result)
{
    if (call.method != QLatin1String("resolve")) {
        result.notImplemented();
        return;
    }
    // The identity comes as the bare argument, never inside a map.
    if (call.arguments.typeId() != QMetaType::QString) {
        replyInvalidIdentity(result);
        return;
    }
    // No lookup is passed, so the process environment is read anew on each call.
    const auto resolved = NativeAppPaths::resolve(call.arguments.toString());
    if (const auto* paths = std::get_if<QStringList>(&resolved)) {
        result.success(*paths);
    } else if (std::get<NativeAppPaths::Failure>(resolved) == NativeAppPaths::Failure::invalidIdentity) {
        replyInvalidIdentity(result);
    } else {
        result.error(QStringLiteral("paths_unavailable"), QStringLiteral("原生目录不可用"));
    }
}

}  // namespace tolvane::PlatformPathsChannel
