#pragma once

// Resolves the app's folders: under BRIVANTA_HOME when it is set, otherwise from the host's paths
// channel, which knows where this edition keeps its files.

#include "core/file/paths/platform_paths.h"

#include <QCoro/QCoroTask>
#include <QVariant>

#include <optional>

namespace tolvane {

class MethodChannel;

namespace NativePaths {

inline constexpr const char* kApplicationIdentity = "net.mirovex.tolvane.full";

// Throws ArgumentError, StateError, or the channel's PlatformError.
QCoro::Task<PlatformPaths> resolve(const MethodChannel& pathsChannel);

// The folders under an override home; nullopt when the value (trimmed) is empty. Throws
// ArgumentError "BRIVANTA_HOME 必须为绝对路径" for a relative path or one with NUL.
std::optional<PlatformPaths> fromHomeOverride(const QString& value);

// The folders from the channel's reply of five paths; throws StateError for any other reply.
PlatformPaths fromChannelReply(const QVariant& reply);

}  // namespace NativePaths

}  // namespace tolvane
