/*
 * Picks the model by waiting for the directory to finish loading, then matching its LLM entries
 * against the stored choice or the caller's provider. The provider at the bottom wraps its Ref
 * lookups in source functions, and the coroutine calls those instead of holding the Ref. Since the
 * coroutine can suspend, liveness and scope are tested after the wait and before the selection is
 * written.
 */
#include "features/voice/state/cloud/voice_llm_resolver.h"

#include "features/voice/state/cloud/voice_cloud_selection_controller.h"
#include "features/voice/state/voice_model_directory_notifier.h"

#include "core/i18n/tr.h"
#include "core/state/ref.h"
#include "core/workspace/capability_routing_scope_provider.h"

#include <QCoroSignal>
#include <QPointer>

#include <algorithm>
#include <memory>

namespace tolvane {

namespace {

QCoro::Task<RoutingTarget> resolveVoiceLLM(std::shared_ptr<const VoiceLLMResolverSources> sources,
    CapabilityRoutingScope scope, QString providerId)
{
    // QPointer turns null if the notifier is destroyed while this task is suspended, which ends
    // the loop below.
    QPointer<VoiceModelDirectoryNotifier> directory = sources->directory();
    while (directory && directory->state().isLoading()) {
        auto changed = qCoro(directory.data(), &NotifierBase::changed);
        co_await std::move(changed);
    }
    // The alive test must precede sources->selection(), which has no alive guard of its own.
    if (!directory || !sources->alive() || sources->currentScope() != scope) {
        throw VoiceLocalModelRequired();
    }
    if (directory->state().hasError()) {
        std::rethrow_exception(directory->state().error());
    }
    if (!directory->state().hasValue() || directory->state().value().scope != scope) {
        throw VoiceLocalModelRequired();
    }
    VoiceCloudSelectionController* selection = sources->selection();
    const QList<RoutingCandidate>& llm = directory->state().value().llm;
    // A stored choice excludes the fallback: if the directory no longer lists it, the result is
    // VoiceLocalModelRequired even when providerId would match an entry.
    const std::optional<RoutingTarget> chosen = selection->state().localModel;
    const auto found = std::find_if(llm.cbegin(), llm.cend(), [&](const RoutingCandidate& candidate) {
        return chosen ? candidate.matches(*chosen) : candidate.providerId == providerId;
    });
    if (found == llm.cend()) {
        throw VoiceLocalModelRequired();
    }
    selection->selectLLM(scope, *found);
    co_return *selection->state().localModel;
}

} // namespace

VoiceLLMResolver makeVoiceLLMResolver(VoiceLLMResolverSources sources)
{
    // Each running task takes its own shared_ptr copy, so the sources outlive the returned
    // function if it is dropped during a wait.
    auto shared = std::make_shared<const VoiceLLMResolverSources>(std::move(sources));
    return [shared](CapabilityRoutingScope scope, QString providerId) {
        return resolveVoiceLLM(shared, std::move(scope), std::move(providerId));
    };
}

const Provider<VoiceLLMResolver> voiceLLMResolverProvider{"voiceLLMResolverProvider", [](Ref& ref) {
    // The flag is shared with the source functions, so it stays readable after the provider is
    // disposed.
    auto alive = std::make_shared<bool>(true);
    ref.onDispose([alive] { *alive = false; });
    VoiceLLMResolverSources sources;
    sources.alive = [alive] { return *alive; };
    sources.currentScope = [ref, alive]() mutable -> std::optional<CapabilityRoutingScope> {
        return *alive ? ref.read(capabilityRoutingScopeProvider) : std::nullopt;
    };
    sources.directory = [ref, alive]() mutable -> VoiceModelDirectoryNotifier* {
        return *alive ? &ref.read(voiceModelDirectoryProvider) : nullptr;
    };
    sources.selection = [ref]() mutable { return &ref.read(voiceCloudSelectionProvider); };
    return makeVoiceLLMResolver(std::move(sources));
}, {&capabilityRoutingScopeProvider, &voiceModelDirectoryProvider, &voiceCloudSelectionProvider}};

QString voiceLocalModelMessage()
{
    return tolvane::tr(QStringLiteral("voice.cloud.local_model_required"),
        QStringLiteral("请先在语音设置中选择已验证的组合链 LLM 模型。"));
}

} // namespace tolvane
