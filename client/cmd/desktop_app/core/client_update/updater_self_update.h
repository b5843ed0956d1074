#pragma once

// Replacing the installed updater with the updater's help: it cannot overwrite its own running
// executable, so a verified copy in a temporary "executor-" folder of the update root records the
// installed updater with `init --reconcile` and then runs the installation over it.
//
//   UpdaterSelfUpdate selfUpdate(UpdateProcess(startProcess), runBoundedProcess);
//   co_await selfUpdate.apply(arguments, version, updaterPath, updateRoot, onProgress);
//
// The temporary folder is removed on every way out.

#include "core/client_update/update_process.h"
#include "core/process/bounded_process.h"

#include <QCoro/QCoroTask>

#include <functional>

namespace tolvane {

using BoundedProcessRunner =
    std::function<QCoro::Task<ProcessResult>(QString executable, QStringList arguments, BoundedProcessOptions options)>;

class UpdaterSelfUpdate {
public:
    static constexpr std::chrono::seconds kChmodTimeout{10};
    static constexpr std::chrono::seconds kReconcileTimeout{30};

    UpdaterSelfUpdate(UpdateProcess process, BoundedProcessRunner runBounded);

    QCoro::Task<void> apply(QStringList arguments, QString version, QString updaterPath, QString updateRoot,
                            UpdateProgressCallback onProgress) const;

private:
    QCoro::Task<void> installWithCopy(QStringList arguments, QString version, QString updaterPath,
                                      QString updateRoot, QString folder, UpdateProgressCallback onProgress) const;

    UpdateProcess m_process;
    BoundedProcessRunner m_runBounded;
};

}  // namespace tolvane
