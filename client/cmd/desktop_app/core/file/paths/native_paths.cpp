/*
 * Finds the four app folders and gives them back in one value, or throws. resolve() looks at the
 * environment first and asks the host only when no override is set. Both sources pass the same
 * test for absolute paths without NUL, so a relative path is refused wherever it comes from.
 */
#include "core/file/paths/native_paths.h"

#include "core/file/platform_reply.h"

#include "core/platform/method_channel.h"
#include "core/utils/posix_path.h"
#include "core/utils/app_errors.h"

#include <QStringList>

namespace tolvane::NativePaths {

namespace {

bool isAbsoluteWithoutNul(const QString& path)
{
    return path.startsWith(QLatin1Char('/')) && !path.contains(QChar(u'\0'));
}

}  // namespace

std::optional<PlatformPaths> fromHomeOverride(const QString& value)
{
    const QString home = value.trimmed();
    if (home.isEmpty()) {
        return std::nullopt;
    }
    if (!isAbsoluteWithoutNul(home)) {
        throw ArgumentError(QStringLiteral("BRIVANTA_HOME 必须为绝对路径"));
    }
    // A home of "/tmp/b" gives "/tmp/b/config" and, for the runtime folder,
    // "/tmp/b/runtime/net.mirovex.tolvane.full".
    const auto under = [&home](std::initializer_list<QString> names) { return normalisePosix(joinPosix(home, names)); };
    return PlatformPaths{under({QStringLiteral("config")}), under({QStringLiteral("data")}),
                         under({QStringLiteral("state")}),
                         under({QStringLiteral("runtime"), QString::fromLatin1(kApplicationIdentity)})};
}

PlatformPaths fromChannelReply(const QVariant& reply)
{
    const QStringList entries = reply.toStringList();
    // A lone string also converts to a list, of one entry, so the count is tested besides the
    // conversion.
    const bool valid = reply.isValid() && !reply.isNull() && reply.canConvert<QStringList>() && entries.size() == 5 &&
                       std::all_of(entries.begin(), entries.end(), isAbsoluteWithoutNul);
    if (!valid) {
        throw StateError(QStringLiteral("原生平台返回无效的应用路径"));
    }
    // Entry 3 is the cache folder, which the app does not use.
    return PlatformPaths{entries[0], entries[1], entries[2], entries[4]};
}

QCoro::Task<PlatformPaths> resolve(const MethodChannel& pathsChannel)
{
    if (auto overridden = fromHomeOverride(qEnvironmentVariable("BRIVANTA_HOME"))) {
        co_return *overridden;
    }
    const MethodReply reply =
        co_await pathsChannel.invoke(QStringLiteral("resolve"), QString::fromLatin1(kApplicationIdentity));
    // Must come before the value is read, or a host error would surface as the StateError for
    // invalid paths.
    throwIfReplyFailed(reply, QStringLiteral("resolve"), pathsChannel.name());
    co_return fromChannelReply(reply.value());
}

}  // namespace tolvane::NativePaths
