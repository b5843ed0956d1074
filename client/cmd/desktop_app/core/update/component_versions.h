#pragma once

// Reading a component's version from what it prints, and ordering semantic versions. Shared by
// the component refresh at start-up and the client update checks.

#include <QJsonValue>
#include <QString>

#include <optional>

namespace tolvane {

// The UI's own version and its component name towards the updater.
inline constexpr const char* kUiVersion = "1.0.11";

// "Node Agent v1.2.3 (...)" gives "1.2.3"; nullopt without a version.
std::optional<QString> nodeAgentVersionFromOutput(const QString& output);
// "Brivanta Updater v0.4.0" gives "0.4.0".
std::optional<QString> updaterVersionFromOutput(const QString& output);
// "product_version" of the updater's status object when it is a non-blank text, else the UI's own.
QString installedVersionFromStatus(const QJsonValue& status);

// -1, 0 or 1 as a is lower than, equal to or higher than b; nullopt when either is not a
// semantic version. Build metadata never counts.
std::optional<int> compareSemanticVersions(const QString& a, const QString& b);

}  // namespace tolvane
