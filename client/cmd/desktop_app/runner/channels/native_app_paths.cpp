#include "runner/channels/native_app_paths.h"

#include "core/platform/platform_channels.h"

#include <QDir>

#include <algorithm>
#include <array>
#include <optional>

namespace tolvane::NativeAppPaths {
namespace {

const std::array<QString, 2> kServedIdentities = {kLiteEditionIdentity, kFullEditionIdentity};

struct BaseDirectory {
    const char* variable;
    const char* homeFallback;  // below $HOME when the variable is unset
};

// In reply order: configuration, data, state, cache. The runtime folder follows separately.
constexpr std::array<BaseDirectory, 4> kBaseDirectories = {{
    {"XDG_CONFIG_HOME", ".config"},
    {"XDG_DATA_HOME", ".local/share"},
    {"XDG_STATE_HOME", ".local/state"},
    {"XDG_CACHE_HOME", ".cache"},
}};

// The XDG rules: a relative value counts as unset.
std::optional<QString> absoluteVariable(const EnvironmentLookup& environment, const char* name)
{
    const QString value = environment(name);
    if (value.isEmpty() || !QDir::isAbsolutePath(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<QString> baseDirectory(const EnvironmentLookup& environment,
                                     const BaseDirectory& base)
{
    if (auto value = absoluteVariable(environment, base.variable)) {
        return value;
    }
    const auto home = absoluteVariable(environment, "HOME");
    if (!home) {
        return std::nullopt;
    }
    return *home + QLatin1Char('/') + QLatin1String(base.homeFallback);
}

QString joined(const QString& base, const QString& component)
{
    return QDir::cleanPath(base + QLatin1Char('/') + component);
}

}  // namespace

QString processEnvironment(const char* name)
{
    return qEnvironmentVariable(name);
}

std::variant<QStringList, Failure> resolve(const QString& applicationID,
                                           const EnvironmentLookup& environment)
{
    if (std::find(kServedIdentities.begin(), kServedIdentities.end(), applicationID)
        == kServedIdentities.end()) {
        return Failure::invalidIdentity;
    }
    QStringList paths;
    for (const BaseDirectory& base : kBaseDirectories) {
        const auto directory = baseDirectory(environment, base);
        if (!directory) {
            return Failure::unavailable;
        }
        paths.append(joined(*directory, applicationID));
    }
    // Without a runtime directory the identity's cache folder stands in: private to the user,
    // unlike a shared temporary folder where another account could plant the port file.
    if (const auto runtime = absoluteVariable(environment, "XDG_RUNTIME_DIR")) {
        paths.append(joined(*runtime, applicationID));
    } else {
        paths.append(joined(paths.at(3), QStringLiteral("runtime")));
    }
    return paths;
}

}  // namespace tolvane::NativeAppPaths
