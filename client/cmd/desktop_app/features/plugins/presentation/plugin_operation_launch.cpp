/*
 * Starts an operation coroutine without waiting for it and turns a refusal into error feedback.
 */
#include "features/plugins/presentation/plugin_operation_launch.h"

#include "features/plugins/state/plugin_session.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"

namespace tolvane {

namespace {

// The bool result is dropped. Exceptions other than PluginOperationRefused pass on to
// launchGuarded. `scope` is read after the wait, so it must outlive the operation.
QCoro::Task<void> guarded(ProviderContainer* scope, QCoro::Task<bool> operation)
{
    try {
        co_await std::move(operation);
    } catch (const PluginOperationRefused& refusal) {
        scope->read(appFeedbackProvider).error(publicErrorMessage(refusal));
    }
}

} // namespace

void launchPluginOperation(ProviderContainer& scope, QCoro::Task<bool> operation)
{
    launchGuarded(guarded(&scope, std::move(operation)));
}

} // namespace tolvane
