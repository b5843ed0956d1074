#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <variant>

namespace tolvane {

// The per-user folders of one application identity, from the XDG base directories. Nothing is
// created or tested on disk.
namespace NativeAppPaths {

enum class Failure {
    invalidIdentity,  // not one of the served identities
    unavailable,      // a base directory could not be determined
};

// Reads one environment variable; the empty string when it is unset.
using EnvironmentLookup = std::function<QString(const char* name)>;

QString processEnvironment(const char* name);

// Five absolute paths without trailing separator, in the order configuration, data, state,
// cache, runtime, each being the matching base directory joined with the identity.
std::variant<QStringList, Failure> resolve(const QString& applicationID,
                                           const EnvironmentLookup& environment = processEnvironment);

}  // namespace NativeAppPaths

}  // namespace tolvane
