#pragma once

// Where the fake node agent keeps its files under $BRIVANTA_HOME: the runtime files the app reads
// (pid record, port) and the fake's own state (service markers, fault files).

#include <QString>

namespace tolvane::testing {

struct FakeAgentHome {
    // Reads $BRIVANTA_HOME; an unset variable gives an empty home (every command then fails).
    static FakeAgentHome fromEnvironment();

    bool isValid() const { return !home.isEmpty(); }

    QString runtimeNodeAgentDir() const;  // <home>/runtime/net.mirovex.tolvane.full/node_agent
    QString pidFile() const;
    QString portFile() const;
    QString stateDir() const;             // <home>/fake_node_agent
    QString serviceInstalledFile() const; // holds the executable the service runs
    QString servicePidFile() const;       // the agent the service started
    QString faultFile(const QString& command) const;  // e.g. "service-status"
    QString hangingMarker() const;        // written by a command that hangs on purpose
    QString grandchildPidFile() const;    // a grandchild left holding standard output

    QString home;
};

// Whole-file helpers of the fake; writes go through a temporary file and a rename.
QString readFakeFile(const QString& path);
void writeFakeFile(const QString& path, const QByteArray& content);

}  // namespace tolvane::testing
