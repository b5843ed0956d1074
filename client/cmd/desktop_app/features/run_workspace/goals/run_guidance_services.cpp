/*
 * Binds the guidance dialog's outside calls to the app's providers and carries out the send.
 * sendRunGuidance() settles whether the node agent is on this machine, turns attachments into
 * messages by path or by upload, submits them together with the text, and then has the queued
 * guidance read again. A failure along the way ends in one handler that logs it and shows an
 * error, so the awaiting caller does not see an exception.
 */
#include "features/run_workspace/goals/run_guidance_services.h"

#include "features/run_workspace/goals/goal_labels.h"
#include "features/run_workspace/goals/goals_log.h"

#include "features/chat/engine/llm_grpc_service.h"
#include "features/chat/engine/llm_control_service.h"
#include "features/chat/projects/project_providers.h"

#include "core/connection/recovery/node_agent_shortcuts.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr_literal.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/utils/app_errors.h"

namespace tolvane {

namespace llm = brivanta::facade::llm;

namespace {

// Describes a file by its path on this machine, placed in the url field, with no bytes sent. That
// holds just where the node agent can open the same path. An image is recognised before a folder,
// and anything else counts as a file.
llm::Attachment localAttachment(const PendingChatAttachment& pending)
{
    llm::Attachment message;
    message.set_kind(pending.isImage    ? llm::ATTACHMENT_KIND_IMAGE
                     : pending.isFolder ? llm::ATTACHMENT_KIND_FOLDER
                                        : llm::ATTACHMENT_KIND_FILE);
    message.set_name(pending.name.toStdString());
    message.set_mime_type(pending.mimeType.toStdString());
    message.set_size(pending.size);
    message.set_url(pending.path.toStdString());
    return message;
}

} // namespace

RunGuidanceServices runGuidanceServicesFor(ProviderContainer& scope)
{
    // The functions below hold on to this notifier and to the scope by reference or pointer, so
    // the returned services must not outlive the scope.
    CurrentProjectNotifier& current = scope.read(currentProjectProvider);
    ProviderContainer* container = &scope;
    RunGuidanceServices services;
    services.isSameMachine = []() -> QCoro::Task<bool> { co_return tolvane::isSameMachine(); };
    services.currentProject = [&current]() -> std::optional<ChatProject> {
        if (const ChatProject* project = current.project())
            return *project;
        return std::nullopt;
    };
    services.uploadAttachment = [](llm::AttachmentKind kind, PendingChatAttachment attachment, QString projectId) {
        return LLMGrpcService::instance().control().uploadRunAttachment(kind, attachment.mimeType.toStdString(),
            attachment.name.toStdString(), attachment.path, projectId.toStdString(), attachment.size);
    };
    services.submit = scope.read(runGuidanceSubmitterProvider);
    services.guidanceSent = [container] { container->invalidate(activeRunGuidanceProvider); };
    services.filePicker = scope.read(chatFilePickerProvider);
    services.feedback = &scope.read(appFeedbackProvider);
    return services;
}

bool runGuidanceHasContent(const RunGuidanceDraft& draft)
{
    // Blank text with no attachment counts as nothing in the other modes, but stopAfterStep is an
    // instruction by itself and passes with an empty text.
    return !draft.content.trimmed().isEmpty() || !draft.attachments.isEmpty()
        || draft.mode == RunGuidanceRuntimeMode::stopAfterStep;
}

// The parameters are taken by value so that the coroutine owns them across its waits; the dialog
// they came from is already closed. services.feedback must be set, as both outcomes use it.
QCoro::Task<void> sendRunGuidance(RunGuidanceServices services, QString runId, RunGuidanceDraft draft,
    std::optional<bool> sameMachine)
{
    if (!runGuidanceHasContent(draft))
        co_return;
    try {
        if (!sameMachine) {
            QCoro::Task<bool> checking = services.isSameMachine();
            sameMachine = co_await checking;
        }
        const bool local = *sameMachine;
        const std::optional<ChatProject> project = services.currentProject();
        // A project is needed just for uploading, which takes its id; on the same machine guidance
        // goes out without one. Past this check, project holds a value whenever local is false.
        if (!local && !project)
            throw StateError(QStringLiteral("The current project is not ready"));
        RunGuidanceAttachments attachments;
        for (const PendingChatAttachment& pending : draft.attachments) {
            if (local) {
                attachments.push_back(localAttachment(pending));
                continue;
            }
            // Thrown inside the loop: with a file followed by a folder, the file is uploaded
            // first, then the folder ends the send before anything is submitted.
            if (pending.isFolder)
                throw UnsupportedOperationError(QStringLiteral("Remote folder attachments are not supported"));
            QCoro::Task<llm::Attachment> uploading = services.uploadAttachment(
                pending.isImage ? llm::ATTACHMENT_KIND_IMAGE : llm::ATTACHMENT_KIND_FILE, pending, project->id);
            // Uploads run one after another, so the messages keep the order in which the
            // attachments were added.
            attachments.push_back(co_await uploading);
        }
        QCoro::Task<RunGuidanceRuntime> submitting = services.submit(runId, draft.content, draft.mode,
            std::move(attachments));
        co_await submitting;
        // Comes after the submit has returned, so that the fresh read can include the new
        // guidance.
        services.guidanceSent();
        services.feedback->info(t("llm.guidance.accepted"));
    } catch (...) {
        // The log line and the user's message are separate: the log takes the exception itself,
        // while the feedback shows just what publicErrorMessage() makes of it.
        logGoalsFailure(QStringLiteral("发送运行引导失败"), std::current_exception());
        services.feedback->error(publicErrorMessage(std::current_exception()));
    }
}

} // namespace tolvane
