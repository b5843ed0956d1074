#include "features/run_workspace/goals/run_plan_revision_history.h"

#include "features/run_workspace/goals/goals_log.h"

#include "core/utils/app_errors.h"

#include <exception>

namespace tolvane {

const Provider<RunPlanRevisionHistorySource> runPlanRevisionHistorySourceProvider{
    "runPlanRevisionHistorySourceProvider", [](Ref&) -> RunPlanRevisionHistorySource {
        return [](ProviderContainer&, QString) {
            const auto missing = std::make_exception_ptr(StateError(QStringLiteral("Plan revision history is not wired")));
            logGoalsFailure(QStringLiteral("计划修订记录来源未接入"), missing);
            return RunPlanRevisionHistory{[missing] { return AsyncValue<RunPlanRevisionList>::error(missing); },
                [](QObject*, std::function<void()>) { return Subscription(); }};
        };
    }};

} // namespace tolvane
