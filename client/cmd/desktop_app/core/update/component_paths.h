#pragma once

// The one place that knows where the app's local components live: the installed node agent and
// updater under the data folder, the updater's per-component state, the node agent's runtime
// files, and the copies shipped with the application. Getters touch no file; the ones that need
// a folder that is not known raise StateError.

#include <QHash>
#include <QString>

#include <optional>

namespace tolvane {

class ComponentPaths {
public:
    struct Inputs {
        QString resolvedExecutable;
        QHash<QString, QString> environment;
        QString operatingSystem;
        std::optional<QString> dataDirectory;
        std::optional<QString> runtimeDirectory;
    };

    explicit ComponentPaths(Inputs inputs);
    // This process: its executable, environment and the folders resolved at start-up.
    static ComponentPaths current();

    QString nodeAgentInstallTarget() const;
    QString nodeAgentPath() const;
    QString backgroundServiceDisabledMarker() const;
    QString updaterPath() const;
    QString updateRoot(const QString& component) const;
    QString nodeAgentProcessFile() const;
    QString nodeAgentPortFile() const;
    QString runtimeRoot() const;

    QString bundledDirectory() const;
    QString bundledNodeAgentPath() const;
    QString bundledUpdaterPath() const;
    QString uiInstallTarget() const;

    // Component names of the updater's install roots.
    static constexpr const char* kNodeAgent = "node_agent";
    static constexpr const char* kUi = "velaro";
    static constexpr const char* kUpdater = "updater";

private:
    QString componentRoot() const;

    Inputs m_inputs;
};

}  // namespace tolvane
