#pragma once

// Which actions the wake listener's status card offers: the first matching fact decides the main
// action; stopping the session is offered beside it while a run executes, an answer plays or the
// cloud capture waits for the user; a failure can be closed. Nothing is offered while an action
// is running.
//
//   const GlobalSpeechCardActions actions = globalSpeechCardActions(facts);
//   if (actions.main) addButton(mainLabel(*actions.main));

#include "features/voice/presentation/wake/global_speech_wake_sync.h"

#include <QString>

#include <optional>

namespace tolvane {

enum class GlobalSpeechAction {
    resumeCloudListening,
    stopPlayback,
    cancelRun,
    stopByUser,
    openConfiguration,
    resumeByUser,
};

struct GlobalSpeechCardFacts {
    GlobalSpeechPhase phase = GlobalSpeechPhase::hidden;
    bool awaitingUser = false;         // the cloud capture waits for the user (half duplex)
    bool needsConfiguration = false;   // the shown error is a missing voice model
    bool controlPending = false;       // a card action is running
};

struct GlobalSpeechCardActions {
    std::optional<GlobalSpeechAction> main;
    std::optional<GlobalSpeechAction> secondary;   // always stopByUser when present
    bool dismissible = false;                      // a failure the user may close
};

GlobalSpeechCardActions globalSpeechCardActions(const GlobalSpeechCardFacts& facts);
QString globalSpeechActionLabel(GlobalSpeechAction action);
// The card's text: the half-duplex hint while the cloud capture waits, else the phase message.
QString globalSpeechCardMessage(const GlobalSpeechCardFacts& facts, const QString& message);

} // namespace tolvane
