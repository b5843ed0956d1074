#pragma once

// What the run guidance dialog reads and calls outside itself, as one value, and the send that
// follows a confirmed dialog. runGuidanceServicesFor() joins them to the app's providers; tests
// build one with fakes.
//
//   RunGuidanceDraft draft{text, mode, attachments};
//   co_await sendRunGuidance(runGuidanceServicesFor(scope), runId, draft);

#include "features/run_workspace/state/run_guidance_providers.h"

#include "features/chat/presentation/composer/attachments/chat_attachment_pickers.h"
#include "features/chat/presentation/composer/attachments/pending_chat_attachment.h"

#include "features/chat/domain/chat_project.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace tolvane {

class AppFeedbackNotifier;
class ProviderContainer;

struct RunGuidanceServices {
    // Whether the UI runs on the node agent's own machine.
    std::function<QCoro::Task<bool>()> isSameMachine;
    // The current project as it stands, without waiting for a load.
    std::function<std::optional<ChatProject>()> currentProject;
    // A file or image to the node agent; throws its failure (also an empty path or name, or a
    // size that is not positive).
    std::function<QCoro::Task<brivanta::facade::llm::Attachment>(brivanta::facade::llm::AttachmentKind kind,
        PendingChatAttachment attachment, QString projectId)>
        uploadAttachment;
    RunGuidanceSubmitter submit;
    // After guidance was accepted: the queued guidance is read again.
    std::function<void()> guidanceSent;
    std::shared_ptr<ChatFilePicker> filePicker;
    AppFeedbackNotifier* feedback = nullptr;
};

RunGuidanceServices runGuidanceServicesFor(ProviderContainer& scope);

struct RunGuidanceDraft {
    QString content;   // as typed
    RunGuidanceRuntimeMode mode = RunGuidanceRuntimeMode::nextSafeBoundary;
    PendingChatAttachments attachments;
};

// Whether a confirmed dialog sends anything: text, an attachment, or a stop request (which needs
// no text).
bool runGuidanceHasContent(const RunGuidanceDraft& draft);

// Sends a confirmed dialog's guidance and reports the outcome as feedback; nothing is retried and
// files already uploaded stay uploaded. `sameMachine` is the answer of the dialog's own check when
// it has come; otherwise the check is awaited here.
QCoro::Task<void> sendRunGuidance(RunGuidanceServices services, QString runId, RunGuidanceDraft draft,
    std::optional<bool> sameMachine);

} // namespace tolvane
