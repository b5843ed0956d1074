/*
 * Keeps the cloud target and the local LLM as two independent choices and publishes changes
 * through setState(). Selecting either model first passes requireMember(), which checks the
 * candidate against the live scope and directory; returning to the local chain needs no check. The
 * provider supplies those sources and builds a fresh controller when the routing scope changes.
 */
#include "features/voice/state/cloud/voice_cloud_selection_controller.h"

#include "features/voice/state/voice_model_directory_notifier.h"

#include "core/state/ref.h"
#include "core/utils/app_errors.h"
#include "core/workspace/capability_routing_scope_provider.h"

namespace tolvane {

namespace common = brivanta::client::common;

VoiceCloudSelectionController::VoiceCloudSelectionController(VoiceCloudSelectionSources sources)
    : sources_(std::move(sources))
{
}

void VoiceCloudSelectionController::requireMember(const CapabilityRoutingScope& scope,
    const RoutingCandidate& candidate, WorkerType type) const
{
    const bool member = [&] {
        // Missing callbacks, as after dispose(), fail here before being called. An absent current
        // scope also differs from the requested one and is refused.
        if (!sources_.currentScope || !sources_.directory || sources_.currentScope() != scope) {
            return false;
        }
        const AsyncValue<VoiceModelDirectory>& directory = sources_.directory();
        // The order matters: value() is read only after hasValue(). A directory that is reloading
        // is refused even if it still holds an older value.
        return !directory.isLoading() && !directory.hasError() && directory.hasValue()
            && directory.value().scope == scope && directory.value().contains(candidate, type);
    }();
    if (!member) {
        throw StateError(QStringLiteral("语音模型目录或候选已失效"));
    }
}

void VoiceCloudSelectionController::selectCloud(const CapabilityRoutingScope& scope, const RoutingCandidate& candidate)
{
    requireMember(scope, candidate, common::WORKER_TYPE_S2S);
    // Copying the state keeps localModel, so the LLM choice is still there after selectLocal().
    VoiceCloudSelection next = state();
    next.cloudTarget = RoutingTarget{common::WORKER_TYPE_S2S, candidate.providerId, candidate.modelId};
    setState(next);
}

void VoiceCloudSelectionController::selectLocal()
{
    VoiceCloudSelection next = state();
    next.cloudTarget.reset();
    setState(next);
}

void VoiceCloudSelectionController::selectLLM(const CapabilityRoutingScope& scope, const RoutingCandidate& candidate)
{
    requireMember(scope, candidate, common::WORKER_TYPE_LLM);
    VoiceCloudSelection next = state();
    // cloudTarget is left as it is; choosing an LLM does not by itself switch back to the local
    // chain.
    next.localModel = RoutingTarget{common::WORKER_TYPE_LLM, candidate.providerId, candidate.modelId};
    setState(next);
}

const NotifierProvider<VoiceCloudSelectionController> voiceCloudSelectionProvider{
    "voiceCloudSelectionProvider",
    [](Ref& ref) {
        // Watching the scope rebuilds the selection empty for another profile or space.
        ref.watch(capabilityRoutingScopeProvider);
        VoiceCloudSelectionSources sources;
        // Both sources read at call time, so a check sees the scope and directory of that moment,
        // not those at construction.
        sources.currentScope = [ref]() mutable { return ref.read(capabilityRoutingScopeProvider); };
        sources.directory = [ref]() mutable -> const AsyncValue<VoiceModelDirectory>& {
            return ref.read(voiceModelDirectoryProvider).state();
        };
        auto controller = std::make_unique<VoiceCloudSelectionController>(std::move(sources));
        ref.onDispose([raw = controller.get()] { raw->dispose(); });
        return controller;
    },
    {&capabilityRoutingScopeProvider, &voiceModelDirectoryProvider}};

} // namespace tolvane
