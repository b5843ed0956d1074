#pragma once

// A data folder of its own for one test, with the fake updater installed where the client looks
// for the updater and a script that tells it what to print.
//
//   UpdateSandbox sandbox;
//   sandbox.script({{"version", {{{"out", "Brivanta Updater v1.2.0\n"}}}}});
//   ClientUpdateService service(sandbox.paths(), control, sandbox.options());
//   sandbox.calls();   // the argument lists of every run so far

#include "core/client_update/client_update_service.h"
#include "core/update/component_paths.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace tolvane::testing {

// Records the supervisor calls of an installation; `failStart` makes the restart fail.
class RecordingNodeAgent : public NodeAgentControl {
public:
    QCoro::Task<void> stop() override;
    QCoro::Task<void> startIfNeeded() override;

    QStringList calls;
    bool failStart = false;
};

class UpdateSandbox {
public:
    UpdateSandbox();
    ~UpdateSandbox();

    ComponentPaths paths() const;
    // Options with a configured release server.
    ClientUpdateServiceOptions options() const;
    QString path(const QString& relative) const { return m_dir.path() + QLatin1Char('/') + relative; }
    QString updaterPath() const { return paths().updaterPath(); }

    void installFakeUpdater() const;
    void script(const nlohmann::json& script) const;
    QList<QStringList> calls() const;

    static QString binary(const QString& name);

private:
    QTemporaryDir m_dir;
};

// Writes `text` to `path`, creating folders; `mode` applies.
void writeFile(const QString& path, const QByteArray& text, int mode = 0644);
QByteArray readFile(const QString& path);
// Waits in real time (at most 5 s) until `path` exists, keeping the event loop turning.
bool waitForFile(const QString& path);

}  // namespace tolvane::testing
