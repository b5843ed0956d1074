#pragma once

// A run that the node agent started for a cloud voice input, followed live in the chat: what the
// voice turn asks the message list for, and what it gets back once the list follows the run.
//
//   CloudRunRequest request{runId, threadId, nativeAudioBinding, [&] { return stillOurs(); }};
//   CloudRunReceipt receipt = co_await list.observeCloudVoiceRun(std::move(request));
//   MessageSendOutcome ended = co_await receipt.outcome->wait();

#include "features/chat/engine/run_input_binding.h"
#include "features/chat/state/message_send_outcome.h"

#include "core/async/one_shot.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>

namespace tolvane {

struct CloudRunRequest {
    QString runId;
    QString threadId;
    // The native-audio input the run must have been recorded with.
    RunInputBinding input;
    // The caller's own conditions (account, space, chat), asked again after every wait.
    std::function<bool()> stillCurrent;
};

struct CloudRunReceipt {
    QString runId;
    RunInputBinding binding;
    // completed, cancelled or failed as the run ended; superseded when the list let it go first.
    std::shared_ptr<OneShot<MessageSendOutcome>> outcome;
    // Stops following the run (the run itself goes on) and waits for `outcome`.
    std::function<QCoro::Task<void>()> release;
};

} // namespace tolvane
