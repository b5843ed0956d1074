/*
 * Submits guidance to a run and keeps the active run's guidance list loaded. The submitter and
 * reader are plain functions behind providers, so either can be replaced without touching the list
 * logic. The list notifier is rebuilt when the active run id changes and reloads in place when
 * guidance of the run view is invalidated.
 */
#include "features/run_workspace/state/run_guidance_providers.h"

#include "features/chat/state/active_execution_run.h"
#include "features/run_workspace/state/run_view_invalidations.h"

#include "features/chat/engine/llm_grpc_service.h"
#include "features/chat/operations/llm_goal_service.h"

#include "core/state/ref.h"

namespace tolvane {

namespace {

QCoro::Task<RunGuidanceRuntime> submitToEngine(QString runId, QString content, RunGuidanceRuntimeMode mode,
    RunGuidanceAttachments attachments)
{
    QCoro::Task<RunGuidanceRuntime> guiding = LLMGrpcService::instance().goals().guideRun(runId.toStdString(),
        std::move(content), mode, std::move(attachments));
    RunGuidanceRuntime accepted = co_await guiding;
    co_return accepted;
}

QCoro::Task<std::vector<RunGuidanceRuntime>> readFromEngine(QString runId)
{
    QCoro::Task<std::vector<RunGuidanceRuntime>> listing =
        LLMGrpcService::instance().goals().listRunGuidance(runId.toStdString());
    std::vector<RunGuidanceRuntime> all = co_await listing;
    co_return all;
}

// The reader and run id are taken by value, so the coroutine keeps its own copies after the
// provider callback or signal handler that started it has returned.
QCoro::Task<RunGuidanceList> loadRunGuidance(RunGuidanceReader reader, QString runId)
{
    QCoro::Task<std::vector<RunGuidanceRuntime>> listing = reader(runId);
    const std::vector<RunGuidanceRuntime> all = co_await listing;
    auto own = std::make_shared<std::vector<RunGuidanceRuntime>>();
    for (const RunGuidanceRuntime& guidance : all) {
        // Guidance aimed at a sub-agent is left out: targets "", "a1", "" give a list of two, in
        // the order read.
        if (guidance.targetSubAgentId.isEmpty())
            own->push_back(guidance);
    }
    co_return own;
}

} // namespace

const Provider<RunGuidanceSubmitter> runGuidanceSubmitterProvider{
    "runGuidanceSubmitterProvider", [](Ref&) -> RunGuidanceSubmitter { return submitToEngine; }};

const Provider<RunGuidanceReader> runGuidanceReaderProvider{
    "runGuidanceReaderProvider", [](Ref&) -> RunGuidanceReader { return readFromEngine; }};

const NotifierProvider<RunGuidanceListNotifier> activeRunGuidanceProvider{
    "activeRunGuidanceProvider",
    [](Ref& ref) {
        const RunGuidanceReader reader = ref.read(runGuidanceReaderProvider);
        const std::optional<QString> runId = ref.watch(activeExecutionRunIdProvider);
        // An empty id counts as no run, and the result is a loaded empty list, so without a run
        // the view shows neither loading nor an error.
        if (!runId || runId->isEmpty()) {
            return std::make_unique<RunGuidanceListNotifier>(
                AsyncValue<RunGuidanceList>::data(std::make_shared<const std::vector<RunGuidanceRuntime>>()));
        }
        auto notifier = std::make_unique<RunGuidanceListNotifier>();
        notifier->load(loadRunGuidance(reader, *runId));
        // A run watch signal about guidance reloads it in place.
        RunGuidanceListNotifier* raw = notifier.get();
        // The notifier is the context object, so the connection ends with it. The run id is
        // captured by value, which ties each reload to the run this notifier was built for, even
        // if another run has become active since.
        QObject::connect(&ref.read(runViewInvalidationsProvider), &RunViewInvalidations::invalidated, raw,
            [raw, reader, run = *runId](RunView view) {
                if (view == RunView::guidance)
                    raw->load(loadRunGuidance(reader, run));
            });
        return notifier;
    },
    {&runGuidanceReaderProvider, &activeExecutionRunIdProvider}};

} // namespace tolvane
