/*
 * Works out which conversation read-out should follow and hands it to the notifier. The target
 * provider computes the target from the active space, the current project's thread and the voice
 * session, and again whenever one of the latter two signals a change; a missing part yields no
 * target. The notifier provider passes on the present target, then later ones, and starts the
 * first load once the signal is connected.
 */
#include "features/voice/state/system_tts/system_tts_providers.h"

#include "features/voice/state/voice_providers.h"

#include "features/chat/domain/chat_project.h"

#include "features/chat/projects/project_providers.h"

#include "core/async/guarded_launch.h"
#include "core/state/ref.h"
#include "core/workspace/active_space_providers.h"

namespace tolvane {

std::optional<SystemTtsPlaybackTarget> systemTTSPlaybackTargetOf(
    const QString& spaceId, const ChatProject* project, const VoiceSessionState& voice)
{
    // Ids are trimmed before the test and stored trimmed, so a space id of blanks counts as
    // missing, as does a null project.
    const QString space = spaceId.trimmed();
    const QString thread = project ? project->threadId.trimmed() : QString();
    if (space.isEmpty() || thread.isEmpty() || !voice.ready() || !voice.snapshot) {
        return std::nullopt;
    }
    return SystemTtsPlaybackTarget{space.toStdString(), thread.toStdString(), voice.snapshot->session_id(),
        voice.snapshot->session_generation()};
}

const Provider<std::shared_ptr<SystemTTSGateway>> systemTTSGatewayProvider{"systemTTSGatewayProvider",
    [](Ref&) -> std::shared_ptr<SystemTTSGateway> { return std::make_shared<SystemTTSGrpcGateway>(); }};

const NotifierProvider<StateHolder<SystemTTSPlaybackTargetState>> systemTTSPlaybackTargetProvider{
    "systemTTSPlaybackTargetProvider",
    [](Ref& ref) {
        // The recompute lambda keeps this id by value, so a switch of space has to come through
        // watch; project and voice changes arrive by signal.
        const QString spaceId = ref.watch(activeSpaceIdProvider);
        CurrentProjectNotifier& project = ref.read(currentProjectProvider);
        auto voice = ref.read(voiceSessionProvider);
        auto holder = std::make_unique<StateHolder<SystemTTSPlaybackTargetState>>(
            SystemTTSPlaybackTargetState{systemTTSPlaybackTargetOf(spaceId, project.project(), voice->state())});
        auto recompute = [holder = holder.get(), spaceId, &project, voice = voice.get()] {
            holder->setState({systemTTSPlaybackTargetOf(spaceId, project.project(), voice->state())});
        };
        // The holder is the context object, so both connections end with it and the lambda's raw
        // holder pointer is not used after that.
        QObject::connect(&project, &NotifierBase::changed, holder.get(), recompute);
        QObject::connect(voice.get(), &NotifierBase::changed, holder.get(), recompute);
        return holder;
    },
    {&activeSpaceIdProvider, &currentProjectProvider, &voiceSessionProvider}};

const NotifierProvider<SystemTTSNotifier> systemTTSProvider{"systemTTSProvider",
    [](Ref& ref) {
        auto notifier = std::make_unique<SystemTTSNotifier>(ref.read(systemTTSGatewayProvider));
        auto& target = ref.read(systemTTSPlaybackTargetProvider);
        // The signal reports later changes alone; without this call a target that already exists
        // would go unnoticed until its next change.
        launchGuarded(notifier->setTarget(target.state().target));
        QObject::connect(&target, &NotifierBase::changed, notifier.get(),
            [notifier = notifier.get(), &target] { launchGuarded(notifier->setTarget(target.state().target)); });
        notifier->build();
        ref.onDispose([raw = notifier.get()] { raw->dispose(); });
        return notifier;
    },
    {&systemTTSGatewayProvider, &systemTTSPlaybackTargetProvider}};

} // namespace tolvane
