#pragma once

// Which LLM the local voice chain answers with. With an LLM chosen in the voice selection, that
// one; otherwise the calling project's provider when it is a usable LLM. The answer is recorded
// as the selection's LLM, so the settings card shows it from then on.
//
//   const VoiceLLMResolver& resolve = container.read(voiceLLMResolverProvider);
//   RoutingTarget target = co_await resolve(scope, project->providerId);   // VoiceLocalModelRequired

#include "core/services/capability/routing_values.h"
#include "core/services/capability_routing_scope.h"
#include "core/state/provider.h"
#include "core/utils/app_errors.h"

#include <QCoro/QCoroTask>

#include <functional>

namespace tolvane {

class VoiceCloudSelectionController;
class VoiceModelDirectoryNotifier;

// No verified LLM can carry the voice chain in this scope.
class VoiceLocalModelRequired : public StateError {
public:
    VoiceLocalModelRequired() : StateError(QStringLiteral("voice LLM model is not configured")) {}
};

using VoiceLLMResolver = std::function<QCoro::Task<RoutingTarget>(CapabilityRoutingScope scope, QString providerId)>;

struct VoiceLLMResolverSources {
    std::function<bool()> alive;
    std::function<std::optional<CapabilityRoutingScope>()> currentScope;
    std::function<VoiceModelDirectoryNotifier*()> directory;
    std::function<VoiceCloudSelectionController*()> selection;
};

VoiceLLMResolver makeVoiceLLMResolver(VoiceLLMResolverSources sources);

extern const Provider<VoiceLLMResolver> voiceLLMResolverProvider;

// The user's text for VoiceLocalModelRequired.
QString voiceLocalModelMessage();

} // namespace tolvane
