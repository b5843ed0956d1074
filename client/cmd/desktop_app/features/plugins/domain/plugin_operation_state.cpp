/*
 * Reduces exceptions and wire errors to a code with a retry flag, and derives each new operation
 * state from the one before. The state is not changed in place: a copy is built from the given
 * changes and returned.
 */
#include "features/plugins/domain/plugin_operation_state.h"

#include "core/services/common_public_failure.h"
#include "core/services/public_failure.h"

#include <cmath>

namespace tolvane {

PluginOperationFailure PluginOperationFailure::fromObject(std::exception_ptr error)
{
    // A null pointer skips the rethrow and reaches the same fallback as an exception of another
    // type.
    try {
        if (error) {
            std::rethrow_exception(error);
        }
    } catch (const PublicFailure& failure) {
        return {failure.code, failure.retryable};
    } catch (...) {
    }
    return {brivanta::client::common::ERROR_CODE_INTERNAL_ERROR, true};
}

PluginOperationFailure PluginOperationFailure::fromError(const brivanta::client::common::Error& error)
{
    const CommonPublicFailure failure = commonPublicFailureFromError(&error);
    return {failure.code, failure.retryable};
}

PluginOperationState PluginOperationState::copyWith(Changes changes) const
{
    PluginOperationState next;
    next.isLoading = changes.isLoading.value_or(isLoading);
    next.error = std::move(changes.error);
    next.message = std::move(changes.message);
    // Nothing given keeps the current plug-in, so this field cannot be cleared through a copy.
    next.pluginId = changes.pluginId ? std::move(changes.pluginId) : pluginId;
    next.progress = changes.progress;
    next.stageMessage = std::move(changes.stageMessage);
    next.canRetry = changes.canRetry.value_or(canRetry);
    next.failure = changes.failure;
    return next;
}

// A fraction of 0.125 becomes 12.5 and then 13. The value is not clamped, so 1.2 gives 120.
std::optional<int> overlayPercent(std::optional<double> progress)
{
    if (!progress) {
        return std::nullopt;
    }
    // std::round rounds halves away from zero.
    return static_cast<int>(std::round(*progress * 100.0));
}

} // namespace tolvane
