// The composer's submission: a new turn, guidance for the running turn, stop, and the pickers and
// clipboard that feed the draft. Every step checks after each await that the composer still
// exists before touching it.

#include "features/chat/presentation/composer/chat_input.h"

#include "features/chat/presentation/composer/attachments/workbench_attachments.h"
#include "features/chat/presentation/composer/composer_text_edit.h"

#include "features/chat/controller/send_outcome_notice.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/tr.h"
#include "core/log/tagged_logger.h"
#include "core/services/common_public_failure.h"
#include "core/services/public_error_message.h"
#include "core/utils/secret_wipe.h"

#include <QPointer>

namespace tolvane {
namespace {

const TaggedLogger submissionLogger(QStringLiteral("ChatInput"));

const QString kSettingsRoute = QStringLiteral("/settings");

// Zeroes the secret values however the attempt ends.
struct SecretsWipe {
    std::vector<RunSkillSecretInput>& secrets;
    ~SecretsWipe()
    {
        for (RunSkillSecretInput& secret : secrets) {
            wipeSecret(secret.value);
        }
    }
};

// Rethrowing is how the type inside an exception_ptr is reached; any other exception type gives
// nullopt. The pointer must not be null, as rethrowing a null one is undefined behaviour.
std::optional<CommonPublicFailureKind> commonFailureKind(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const CommonPublicFailure& common) {
        return common.kind;
    } catch (...) {
        return std::nullopt;
    }
}

// Serves as the content of a turn or guidance whose text is blank but which has attachments.
QString attachmentOnlyContent()
{
    return tolvane::tr(QStringLiteral("chat.input.attachment_only"), QStringLiteral("请查看附件"));
}

} // namespace

// Started once by the constructor, so the panel can show the right state before any send.
// buildAttachments() asks again for each submission and does not rely on this answer.
QCoro::Task<void> ChatInput::detectSameMachine()
{
    QPointer<ChatInput> self = this;
    const bool sameMachine = co_await services_.isSameMachine();
    if (self && sameMachine != sameMachine_) {
        sameMachine_ = sameMachine;
        refresh();
    }
}

// Routes one submit: ignored while guidance is under way, guidance while a run generates, a new
// turn otherwise. A missing message snapshot is recovered first, and the turn goes on only if that
// produced one.
QCoro::Task<void> ChatInput::submitComposer()
{
    QPointer<ChatInput> self = this;
    if (submittingGuidance_) {
        co_return;
    }
    if (services_.isGenerating()) {
        co_await sendGuidance();
        co_return;
    }
    if (!services_.hasMessageSnapshot()) {
        std::exception_ptr failure;
        try {
            co_await services_.recoverConversation();
        } catch (...) {
            failure = std::current_exception();
        }
        // Tested before the failure is looked at, because services_ belongs to the composer and is
        // gone with it.
        if (!self) {
            co_return;
        }
        if (failure) {
            submissionLogger.w(QStringLiteral("The conversation could not be recovered before a send"), {.error = failure});
            services_.feedback->error(publicErrorMessage(failure));
            co_return;
        }
        // Recovery can finish without an exception and still leave no snapshot, so the result is
        // tested again.
        if (!services_.hasMessageSnapshot()) {
            // Nothing left the field: the draft is still where the user typed it.
            services_.feedback->warning(sendOutcomeNotice(MessageSendOutcome::notStarted).value_or(QString()));
            co_return;
        }
    }
    co_await sendMessage();
}

// Everything that can refuse or cancel the turn comes before clearComposer(): project, skill
// requirements, voice provider, secrets and attachments. An early return up to that point
// therefore leaves the draft as it is, and only the send itself needs the kept copies.
QCoro::Task<void> ChatInput::sendMessage()
{
    QPointer<ChatInput> self = this;
    const QString raw = field_->toPlainText();
    const QString trimmed = raw.trimmed();
    if (trimmed.isEmpty() && attachments_.isEmpty()) {
        co_return;
    }
    const std::optional<ChatProject> project = services_.currentProject();
    if (!project) {
        co_return;
    }
    // No value means the requirements are not known, while an empty list means there is nothing to
    // ask. With skills selected, an unknown answer is worth one reload and a second look; if it
    // stays unknown, the turn is refused rather than sent without its credentials.
    auto requirements = services_.secretRequirements(project->selectedSkillIds);
    if (!requirements && !project->selectedSkillIds.isEmpty()) {
        co_await services_.reloadSkills();
        if (!self) {
            co_return;
        }
        requirements = services_.secretRequirements(project->selectedSkillIds);
    }
    if (!requirements) {
        services_.feedback->error(tolvane::tr(QStringLiteral("llm.skill_secret.dependencies_stale"),
                                      QStringLiteral("Skill credential requirements are incomplete. Refresh the Skill list and try again.")),
            {.dataState = AppFeedbackDataState::unchanged});
        co_return;
    }
    // Filled only for a voice interaction project with a resolver; in other cases the send
    // receives no provider from here.
    std::optional<QString> providerId;
    if (project->kind == ProjectKind::voiceInteraction && services_.voiceProvider) {
        auto resolving = services_.voiceProvider(*project);
        providerId = co_await std::move(resolving);
        if (!self) {
            co_return;
        }
        if (!providerId) {
            services_.feedback->error(services_.voiceModelRequired(), {.dataState = AppFeedbackDataState::unchanged});
            co_return;
        }
    }
    std::vector<RunSkillSecretInput> secrets;
    // Declared after the vector, so it is destroyed first and wipes values that are still alive.
    // It holds a reference, so answers moved in later are covered, on early returns and exceptions
    // too.
    const SecretsWipe wipe{secrets};
    if (!requirements->empty()) {
        auto asking = services_.askSecrets(this, *requirements);
        std::optional<std::vector<RunSkillSecretInput>> answered = co_await std::move(asking);
        // The answers move into the wiped vector before the exit test below. Tested the other way
        // round, values entered while the composer was being destroyed would be released without
        // being zeroed.
        if (answered) {
            secrets = std::move(*answered);
        }
        if (!self || !answered) {
            co_return;
        }
    }

    ComposerServices::Attachments built;
    std::exception_ptr preparationFailure;
    try {
        // Works on the draft's current attachments, so it has to finish before clearComposer()
        // empties the list.
        QCoro::Task<ComposerServices::Attachments> building = buildAttachments(project->id);
        built = co_await std::move(building);
    } catch (...) {
        preparationFailure = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    if (preparationFailure) {
        submissionLogger.w(QStringLiteral("The attachments could not be prepared for a send"), {.error = preparationFailure});
        services_.feedback->error(publicErrorMessage(preparationFailure), {.dataState = AppFeedbackDataState::unchanged});
        co_return;
    }

    // The untrimmed text is kept: a draft of "  hi " is sent as "hi" but comes back as "  hi ".
    const QString keptText = raw;
    const PendingChatAttachments keptAttachments = attachments_;
    clearComposer();
    const QString content = trimmed.isEmpty() ? attachmentOnlyContent() : trimmed;
    // Kept apart from the composer, which may be gone when the send ends.
    const auto send = services_.send;
    std::optional<MessageSendOutcome> outcome;
    // The exception is stored and dealt with after the try, because a catch block cannot contain a
    // co_await and the report below needs one.
    std::exception_ptr failure;
    try {
        QCoro::Task<MessageSendOutcome> sending = send(content, project->id, std::move(built), secrets, providerId);
        outcome = co_await std::move(sending);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    if (outcome) {
        // The notice decides: an outcome without one leaves the composer cleared, an outcome with
        // one brings the draft back along with the warning.
        if (const std::optional<QString> notice = sendOutcomeNotice(*outcome)) {
            restoreComposer(keptText, keptAttachments);
            services_.feedback->warning(*notice);
        }
        co_return;
    }
    // Reached only when the send threw. The draft returns before the report, which may wait for a
    // provider check.
    restoreComposer(keptText, keptAttachments);
    QCoro::Task<void> reporting = reportSendFailure(failure, project->providerId);
    co_await std::move(reporting);
}

// Both arguments are taken by value, so they live in the coroutine's frame across the await. The
// failure must not be null, since its kind is found by rethrowing it.
QCoro::Task<void> ChatInput::reportSendFailure(std::exception_ptr failure, QString providerId)
{
    QPointer<ChatInput> self = this;
    submissionLogger.w(QStringLiteral("A new turn could not be sent"), {.error = failure});
    const std::optional<CommonPublicFailureKind> kind = commonFailureKind(failure);
    // Only an invalid request is worth the readiness check, as an unvalidated provider may be
    // behind it. If the provider is ready, the general report below is used.
    if (kind == CommonPublicFailureKind::invalidRequest) {
        QCoro::Task<bool> checking = services_.isProviderReady(providerId);
        const bool ready = co_await std::move(checking);
        if (!self) {
            co_return;
        }
        if (!ready) {
            // Copied out because the action runs when the user presses it, which can be after the
            // composer is gone.
            const auto navigate = services_.navigate;
            services_.feedback->warning(
                tolvane::tr(QStringLiteral("chat.input.provider_not_ready"),
                    QStringLiteral("The current AI Provider has not passed validation. Test the connection in Settings and try again.")),
                {.actionLabel = tolvane::tr(QStringLiteral("chat.input.provider_not_ready_action"), QStringLiteral("Open settings")),
                    .onAction = [navigate] {
                        if (navigate) {
                            navigate(kSettingsRoute);
                        }
                    }});
            co_return;
        }
    }
    // These three kinds are refusals, so the data is reported as unchanged. Any other failure
    // leaves open whether the turn was taken: a plain std::runtime_error, for instance, has no
    // kind, matches none of the three and is reported as completionUnknown.
    const bool unchanged = kind == CommonPublicFailureKind::authorization
        || kind == CommonPublicFailureKind::authentication || kind == CommonPublicFailureKind::invalidRequest;
    services_.feedback->error(publicErrorMessage(failure),
        {.dataState = unchanged ? AppFeedbackDataState::unchanged : AppFeedbackDataState::completionUnknown});
}

// Unlike a new turn, guidance leaves the draft in the field until it has been accepted, so a
// failure has nothing to restore. The run id is read before the first await, so the guidance goes
// to the run that was active at the submit.
QCoro::Task<void> ChatInput::sendGuidance()
{
    QPointer<ChatInput> self = this;
    const QString runId = services_.activeRunId();
    const QString trimmed = field_->toPlainText().trimmed();
    if (runId.isEmpty() || (trimmed.isEmpty() && attachments_.isEmpty())) {
        co_return;
    }
    setSubmittingGuidance(true);
    std::exception_ptr failure;
    try {
        const std::optional<ChatProject> project = services_.currentProject();
        if (!project) {
            // This return skips the reset at the end of the method, so the flag is cleared here.
            setSubmittingGuidance(false);
            co_return;
        }
        QCoro::Task<ComposerServices::Attachments> building = buildAttachments(project->id);
        ComposerServices::Attachments built = co_await std::move(building);
        if (!self) {
            co_return;
        }
        const QString content = trimmed.isEmpty() ? attachmentOnlyContent() : trimmed;
        // Copied to a local, so the callable and its captures outlive a composer destroyed during
        // the await.
        const auto sendGuidance = services_.sendGuidance;
        QCoro::Task<void> guiding = sendGuidance(runId, content, std::move(built));
        co_await std::move(guiding);
        if (!self) {
            co_return;
        }
        clearComposer();
        services_.feedback->info(tolvane::tr(QStringLiteral("chat.input.guidance_sent"), QStringLiteral("指引已发送，任务会在下一个安全节点采纳。")));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    if (failure) {
        submissionLogger.w(QStringLiteral("Guidance could not be sent to the running task"), {.error = failure});
        services_.feedback->error(publicErrorMessage(failure),
            {.title = tolvane::tr(QStringLiteral("chat.input.guidance_failed"), QStringLiteral("指引发送失败")), .dataState = AppFeedbackDataState::unchanged});
    }
    setSubmittingGuidance(false);
}

// Adapts the composer's services to prepareWorkbenchAttachments(): the machine check also updates
// the panel, and the uploader is bound to the project. Failures pass through to the caller, which
// reports them.
QCoro::Task<ComposerServices::Attachments> ChatInput::buildAttachments(QString projectId)
{
    const std::optional<ChatProject> project = services_.currentProject();
    QPointer<ChatInput> self = this;
    const auto isSameMachine = services_.isSameMachine;
    // This lambda is a coroutine, and its captures live in the lambda object, not in the
    // coroutine's frame. They stay valid because prepareWorkbenchAttachments() holds the check as
    // its own parameter until it ends; a temporary lambda would leave them dangling after the
    // first await.
    SameMachineCheck check = [self, isSameMachine]() -> QCoro::Task<bool> {
        const bool sameMachine = co_await isSameMachine();
        if (self && sameMachine != self->sameMachine_) {
            self->sameMachine_ = sameMachine;
            self->refresh();
        }
        co_return sameMachine;
    };
    const auto upload = services_.uploadAttachment;
    AttachmentUploader uploader = [upload, projectId](PendingChatAttachment attachment) {
        return upload(std::move(attachment), projectId);
    };
    // The list is passed by value, so edits of the draft during the uploads do not reach this
    // preparation.
    QCoro::Task<ComposerServices::Attachments> preparing = prepareWorkbenchAttachments(attachments_,
        project ? project->providerId : QString(), std::move(check), services_.routingScope(), std::move(uploader));
    ComposerServices::Attachments built = co_await std::move(preparing);
    co_return built;
}

// A successful cancel shows nothing from here, and a failure is reported only if the composer
// still exists.
QCoro::Task<void> ChatInput::stopGeneration()
{
    QPointer<ChatInput> self = this;
    std::exception_ptr failure;
    try {
        const auto cancel = services_.cancelGeneration;
        co_await cancel();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure && self) {
        submissionLogger.w(QStringLiteral("The running task could not be cancelled"), {.error = failure});
        services_.feedback->error(publicErrorMessage(failure),
            {.title = tolvane::tr(QStringLiteral("llm.run.cancel_failed"), QStringLiteral("取消本轮任务失败"))});
    }
}

// The flag drops a repeated shortcut while a read is under way, so holding the keys does not
// attach the same image several times.
QCoro::Task<void> ChatInput::pasteClipboardImage()
{
    if (pastingImage_ || !services_.clipboard) {
        co_return;
    }
    QPointer<ChatInput> self = this;
    pastingImage_ = true;
    std::exception_ptr failure;
    try {
        const auto clipboard = services_.clipboard;
        const std::optional<PendingChatAttachment> image = co_await clipboard->readImage();
        if (image && self) {
            // Set before the append, whose refresh then shows the panel; it also stays open if the
            // image is removed again.
            showAttachments_ = true;
            appendAttachments({*image});
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Reset before the rethrow below, or one malformed reply would block every later paste.
    if (self) {
        pastingImage_ = false;
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

QCoro::Task<void> ChatInput::pickFiles()
{
    QPointer<ChatInput> self = this;
    QCoro::Task<PendingChatAttachments> picking = pickChatFiles(services_.filePicker, this);
    const PendingChatAttachments picked = co_await std::move(picking);
    // An empty pick must not reach appendAttachments(): even with nothing to add, that would
    // return the files already listed to local processing.
    if (self && !picked.isEmpty()) {
        appendAttachments(picked);
    }
}

QCoro::Task<void> ChatInput::pickImages()
{
    QPointer<ChatInput> self = this;
    QCoro::Task<PendingChatAttachments> picking = pickChatImages(services_.filePicker, this);
    const PendingChatAttachments picked = co_await std::move(picking);
    if (self && !picked.isEmpty()) {
        appendAttachments(picked);
    }
}

// Whether the agent can take a folder is not tested here; prepareWorkbenchAttachments() throws at
// the send if the agent is on another machine.
QCoro::Task<void> ChatInput::pickFolder()
{
    QPointer<ChatInput> self = this;
    QCoro::Task<std::optional<PendingChatAttachment>> picking = pickChatFolder(services_.filePicker, this);
    const std::optional<PendingChatAttachment> folder = co_await std::move(picking);
    if (self && folder) {
        appendAttachments({*folder});
    }
}

} // namespace tolvane
