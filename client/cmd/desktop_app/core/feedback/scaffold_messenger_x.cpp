/*
 * Finds the provider container for a widget and publishes the message through its feedback
 * notifier. Nothing is drawn here: the feedback listener shows the event later, under its own
 * rules for superseded events and navigation.
 */
#include "core/feedback/scaffold_messenger_x.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/state/provider_container.h"

#include <QWidget>

namespace tolvane {

namespace {

AppFeedbackNotifier* feedbackOf(const QWidget* context)
{
    ProviderContainer* container = ProviderContainer::of(context);
    return container ? &container->read(appFeedbackProvider) : nullptr;
}

AppFeedbackActionOptions actionOptions(const std::optional<SnackBarAction>& action)
{
    // No action gives an empty label and callback, for which the listener makes no button.
    if (!action) {
        return {};
    }
    return {action->label, action->onPressed};
}

}  // namespace

void ScaffoldMessengerX::showError(const QWidget* context, const QString& message,
                                   std::optional<SnackBarAction> action)
{
    if (auto* feedback = feedbackOf(context)) {
        const AppFeedbackActionOptions options = actionOptions(action);
        // The fields not named keep their defaults, so the guidance says that completion is
        // unknown and nothing is retried automatically. Callers who know more must use the
        // notifier directly.
        feedback->error(message, {.actionLabel = options.actionLabel, .onAction = options.onAction});
    }
}

void ScaffoldMessengerX::showSuccess(const QWidget* context, const QString& message,
                                     std::optional<SnackBarAction> action)
{
    if (auto* feedback = feedbackOf(context)) {
        const AppFeedbackActionOptions options = actionOptions(action);
        feedback->success(message, {.actionLabel = options.actionLabel, .onAction = options.onAction});
    }
}

void ScaffoldMessengerX::showInfo(const QWidget* context, const QString& message,
                                  std::optional<SnackBarAction> action)
{
    if (auto* feedback = feedbackOf(context)) {
        // Info takes the action options as they are; error and success have option types of their
        // own and need the fields copied.
        feedback->info(message, actionOptions(action));
    }
}

void ScaffoldMessengerX::showWarning(const QWidget* context, const QString& message)
{
    if (auto* feedback = feedbackOf(context)) {
        feedback->warning(message);
    }
}

}  // namespace tolvane
