#pragma once

// The node-agent installation as a small transaction: stop the node agent, apply the release,
// and start the node agent again whatever happened. A failure comes out as a NodeUpdateFailure
// that names the failed step, whether it timed out and whether the restart failed too.
//
//   co_await runNodeUpdate([&] { return process.run(updater, args, onProgress); }, onProgress,
//                          [&] { return control.startIfNeeded(); }, [&] { return control.stop(); });

#include "core/client_update/update_progress.h"

#include <QCoro/QCoroTask>

#include <functional>

namespace tolvane {

using AsyncStep = std::function<QCoro::Task<void>()>;

QCoro::Task<void> runNodeUpdate(AsyncStep apply, UpdateProgressCallback onProgress, AsyncStep restart,
                                AsyncStep stop);

}  // namespace tolvane
