#pragma once

// The voice assistant's choice for this run of the app, in memory only: a cloud speech-to-speech
// target (none: the local chain) and the local chain's LLM (none: not chosen). Empty at first and
// again after every change of routing scope. A choice is taken only from the directory loaded for
// the scope in force; otherwise the select call throws StateError("语音模型目录或候选已失效").
//
//   auto& selection = container.read(voiceCloudSelectionProvider);
//   selection.selectCloud(scope, candidate);
//   if (selection.state().cloudTarget) ...

#include "features/voice/domain/voice_model_directory.h"

#include "core/state/async_value.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"

#include <functional>
#include <optional>

namespace tolvane {

struct VoiceCloudSelection {
    std::optional<RoutingTarget> cloudTarget;
    std::optional<RoutingTarget> localModel;

    bool operator==(const VoiceCloudSelection&) const = default;
};

struct VoiceCloudSelectionSources {
    std::function<std::optional<CapabilityRoutingScope>()> currentScope;
    std::function<const AsyncValue<VoiceModelDirectory>&()> directory;
};

class VoiceCloudSelectionController : public Notifier<VoiceCloudSelection> {
    Q_OBJECT
public:
    explicit VoiceCloudSelectionController(VoiceCloudSelectionSources sources);

    void selectCloud(const CapabilityRoutingScope& scope, const RoutingCandidate& candidate);
    void selectLocal();
    void selectLLM(const CapabilityRoutingScope& scope, const RoutingCandidate& candidate);
    // Forgets the sources; a later select fails the membership check.
    void dispose() { sources_ = {}; }

private:
    void requireMember(const CapabilityRoutingScope& scope, const RoutingCandidate& candidate, WorkerType type) const;

    VoiceCloudSelectionSources sources_;
};

extern const NotifierProvider<VoiceCloudSelectionController> voiceCloudSelectionProvider;

} // namespace tolvane
