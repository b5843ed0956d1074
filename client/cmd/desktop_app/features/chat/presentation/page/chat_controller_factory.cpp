/*
 * Adapts the app's window, dialog and onboarding state to the callbacks that the chat controller
 * expects from its host.
 */
#include "features/chat/presentation/page/chat_controller_factory.h"

#include "features/chat/controller/llm_chat_controller_factory.h"
#include "core/widgets/dialogs/save_path_dialog.h"
#include "features/onboarding/state/first_task_progress_controller.h"

#include "core/state/provider_container.h"

#include <QWidget>

namespace tolvane {

std::unique_ptr<LLMChatController> makeLLMChatController(ProviderContainer& scope, QPointer<QWidget> window,
    decltype(ChatControllerServices::runHealth) runHealth)
{
    // The ChatControllerHost argument selects another overload, so this is no recursion. The
    // callbacks keep `scope` by reference, which must therefore outlive them, and `window` as a
    // QPointer, which turns null once the widget is destroyed.
    return makeLLMChatController(scope, ChatControllerHost{
        .pickSavePath = [window](QString title, QString name, QStringList extensions) {
            return pickSavePath(window, std::move(title), std::move(name), std::move(extensions));
        },
        .markResultSaved = [&scope] { return scope.read(firstTaskProgressControllerProvider).markResultSaved(); },
        .runHealth = std::move(runHealth),
    });
}

} // namespace tolvane
