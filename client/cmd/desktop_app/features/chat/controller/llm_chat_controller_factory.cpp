/*
 * Binds the controller to one container: the gateways and notifiers are resolved once, here, and
 * handed over as references, while the provider list is looked up again at each call. The host's
 * callbacks are moved in unchanged, so an empty one stays empty and the controller tests for it.
 */
#include "features/chat/controller/llm_chat_controller_factory.h"

#include "features/chat/controller/export_error_notifier.h"
#include "features/chat/engine/llm_gateway_providers.h"
#include "features/chat/engine/llm_grpc_service.h"
#include "features/chat/state/message_list_providers.h"
#include "features/model_providers/data/provider_list_providers.h"
#include "features/chat/projects/project_providers.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/state/provider_container.h"

namespace tolvane {

std::unique_ptr<LLMChatController> makeLLMChatController(ProviderContainer& container, ChatControllerHost host)
{
    ChatControllerServices services{
        .projects = *container.read(projectGatewayProvider),
        .threads = *container.read(threadGatewayProvider),
        .getProject = [](std::string projectId) { return LLMGrpcService::instance().getProject(std::move(projectId)); },
        .firstProviderId = [&container]() -> std::optional<QString> {
            // Reading at call time lets a list that arrives later be seen. Providers [a, b] give
            // a's id; a list without a value or without entries gives none, which makes
            // createNewSession call reloadProviders.
            const auto& providers = container.read(llmProviderListProvider).state();
            if (!providers.hasValue() || providers.value().isEmpty())
                return std::nullopt;
            return providers.value().first().providerId;
        },
        .reloadProviders = [&container] { container.invalidate(llmProviderListProvider); },
        .pickSavePath = std::move(host.pickSavePath),
        .conversationExport = nullptr,
        .markResultSaved = std::move(host.markResultSaved),
        .runHealth = std::move(host.runHealth),
    };
    return std::make_unique<LLMChatController>(std::move(services), container.read(projectListProvider),
        container.read(currentProjectProvider), container.read(messageListProvider),
        container.read(exportErrorProvider), container.read(appFeedbackProvider));
}

} // namespace tolvane
