/*
 * Decides from a few facts what the speech card offers, and supplies the button labels and text.
 * The functions keep no state and perform no action, so equal facts give equal choices.
 */
#include "features/voice/presentation/wake/global_speech_card_actions.h"

#include "core/i18n/tr.h"

namespace tolvane {

GlobalSpeechCardActions globalSpeechCardActions(const GlobalSpeechCardFacts& facts)
{
    using P = GlobalSpeechPhase;
    using A = GlobalSpeechAction;
    // An empty result also means not dismissible, so a failure cannot be closed while an action is
    // pending.
    if (facts.controlPending || facts.phase == P::hidden) {
        return {};
    }
    const bool speaking = facts.phase == P::speaking;
    const bool executing = facts.phase == P::executing;
    GlobalSpeechCardActions actions;
    // Waiting for the user outranks the phase: when speaking and waiting, the main action is
    // resumeCloudListening, not stopPlayback, with stopByUser beside it.
    if (facts.awaitingUser) {
        actions.main = A::resumeCloudListening;
    } else if (speaking) {
        actions.main = A::stopPlayback;
    } else if (executing) {
        actions.main = A::cancelRun;
    } else if (facts.phase == P::listening || facts.phase == P::transcribing) {
        actions.main = A::stopByUser;
    } else if (facts.phase == P::error && facts.needsConfiguration) {
        // Must precede the general error branch, which would otherwise offer resumeByUser for a
        // missing configuration.
        actions.main = A::openConfiguration;
    } else if (facts.phase == P::stopped || facts.phase == P::error) {
        // A phase matched by no branch leaves main empty.
        actions.main = A::resumeByUser;
    }
    // Here the main action does something other than stopByUser, so that is offered separately;
    // while listening or transcribing it is already the main one.
    if (executing || speaking || facts.awaitingUser) {
        actions.secondary = A::stopByUser;
    }
    actions.dismissible = facts.phase == P::error;
    return actions;
}

QString globalSpeechActionLabel(GlobalSpeechAction action)
{
    switch (action) {
    case GlobalSpeechAction::resumeCloudListening:
        return tolvane::tr(QStringLiteral("voice.cloud.resume_listening"), QStringLiteral("继续听取"));
    case GlobalSpeechAction::stopPlayback:
        return tolvane::tr(QStringLiteral("llm.voice.action.stop_playback"), QStringLiteral("停止播报"));
    case GlobalSpeechAction::cancelRun:
        return tolvane::tr(QStringLiteral("llm.voice.action.cancel_run"), QStringLiteral("取消本轮"));
    case GlobalSpeechAction::stopByUser:
        return tolvane::tr(QStringLiteral("llm.voice.action.stop"), QStringLiteral("停止语音助手"));
    case GlobalSpeechAction::openConfiguration:
        return tolvane::tr(QStringLiteral("llm.voice.action.open_settings"), QStringLiteral("打开设置"));
    case GlobalSpeechAction::resumeByUser:
        return tolvane::tr(QStringLiteral("llm.voice.action.resume"), QStringLiteral("恢复唤醒"));
    }
    return {};
}

QString globalSpeechCardMessage(const GlobalSpeechCardFacts& facts, const QString& message)
{
    if (facts.awaitingUser) {
        return tolvane::tr(QStringLiteral("voice.cloud.half_duplex_wait"),
            QStringLiteral("半双工已暂停麦克风。听完回答后点击继续听取。"));
    }
    return message;
}

} // namespace tolvane
