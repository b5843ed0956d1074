#pragma once

// The build's update settings: the release server root (an https URL whose path is "/releases";
// empty switches updates off), the channel, and the product version, which is the UI's own
// version and the node agent's fallback version.

#include <QString>

namespace tolvane {

struct ClientUpdateConfig {
    QString releaseBaseUrl;
    QString channel = QStringLiteral("stable");
    QString productVersion;

    // The values this client was built with.
    static ClientUpdateConfig fromBuild();
};

}  // namespace tolvane
