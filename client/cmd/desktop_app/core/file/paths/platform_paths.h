#pragma once

#include <QString>

namespace tolvane {

// The app's four folders, resolved once at start-up. They need not exist; whoever writes into one
// creates it.
struct PlatformPaths {
    QString configDir;   // bookmark store, log configuration, the node agent's configuration
    QString dataDir;     // installed components, update state, machine id
    QString stateDir;    // logs, runtime diagnostics
    QString runtimeDir;  // the node agent's port and pid files

    bool operator==(const PlatformPaths&) const = default;
};

}  // namespace tolvane
