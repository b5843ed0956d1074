#pragma once

// Guidance of the executing run: the one way guidance reaches a running run (composer and run
// guidance dialog alike), and the guidance already queued for the run itself. Tests override the
// submitter and the reader with scripted functions.
//
//   RunGuidanceRuntime accepted = co_await scope.read(runGuidanceSubmitterProvider)(
//       runId, content, RunGuidanceRuntimeMode::nextSafeBoundary, attachments);
//   scope.invalidate(activeRunGuidanceProvider);

#include "features/chat/operations/goal_runtime.h"

#include "core/state/async_value_notifier.h"
#include "core/state/provider.h"

#include "brivanta/facade/llm/chat.pb.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace tolvane {

using RunGuidanceAttachments = std::vector<brivanta::facade::llm::Attachment>;
using RunGuidanceSubmitter = std::function<QCoro::Task<RunGuidanceRuntime>(QString runId, QString content,
    RunGuidanceRuntimeMode mode, RunGuidanceAttachments attachments)>;
// Every guidance item of a run, in the node agent's order.
using RunGuidanceReader = std::function<QCoro::Task<std::vector<RunGuidanceRuntime>>(QString runId)>;

using RunGuidanceList = std::shared_ptr<const std::vector<RunGuidanceRuntime>>;
using RunGuidanceListNotifier = AsyncValueNotifier<RunGuidanceList>;

// Forwards to the engine's goal service unchanged (it reads the run's version and the end of its
// event log, then sends with a fresh request id).
extern const Provider<RunGuidanceSubmitter> runGuidanceSubmitterProvider;
extern const Provider<RunGuidanceReader> runGuidanceReaderProvider;
// The executing run's guidance addressed to the run itself (sub-agents' guidance left out);
// empty without an executing run, with no call.
extern const NotifierProvider<RunGuidanceListNotifier> activeRunGuidanceProvider;

} // namespace tolvane
