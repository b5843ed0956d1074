/*
 * Runs the page's conversation actions as coroutines with a common shape: read what is needed from
 * the notifiers, await the services, catch a failure into an exception_ptr and report it after the
 * try block. The page may destroy the controller during a wait, so a QPointer is tested before
 * members are used again, and what must outlast the wait is held in locals. Successful results
 * flow back into the project list, the message list or the error notifier.
 */
#include "features/chat/controller/llm_chat_controller.h"

#include "features/chat/controller/conversation_markdown.h"
#include "features/chat/controller/conversation_message_mapping.h"
#include "features/chat/controller/conversation_wiring.h"
#include "features/chat/controller/file_conversation_export_service.h"
#include "features/chat/controller/export_error_notifier.h"
#include "features/chat/controller/text_file_writer.h"
#include "features/chat/domain/chat_project_mapping.h"
#include "features/chat/operations/project_gateway.h"
#include "features/chat/operations/thread_gateway.h"
#include "features/chat/state/current_message_snapshot.h"
#include "features/chat/state/message_list_notifier.h"
#include "features/chat/projects/current_project_notifier.h"
#include "features/chat/projects/project_list_notifier.h"

#include "core/async/run_on_worker.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/file/file_system_error.h"
#include "core/i18n/tr.h"
#include "core/log/tagged_logger.h"
#include "core/services/public_error_message.h"

#include <QDateTime>
#include <QPointer>
#include <QUuid>

#include <algorithm>

namespace tolvane {

namespace llm = brivanta::facade::llm;

namespace {

const TaggedLogger& llmChatLogger()
{
    static const TaggedLogger log(QStringLiteral("LLM-Chat"));
    return log;
}

// The user sees only what publicErrorMessage makes of the exception, put into the "error"
// placeholder of the translated text; callers log the exception itself.
QString failureText(const QString& key, std::exception_ptr error)
{
    return tr(key, std::nullopt, {{QStringLiteral("error"), publicErrorMessage(error)}});
}

} // namespace

LLMChatController::LLMChatController(ChatControllerServices services, ProjectListNotifier& projectList,
    CurrentProjectNotifier& current, MessageListNotifier& messages, ExportErrorNotifier& errors,
    AppFeedbackNotifier& feedback)
    : services_(std::move(services))
    , projectList_(projectList)
    , current_(current)
    , messages_(messages)
    , errors_(errors)
    , feedback_(feedback)
{
    // conversationExport_ is never null after this. pickSavePath is copied, not moved, because
    // exportDiagnostic still calls it; if it is empty, the file service answers every export with
    // cancelled.
    conversationExport_ = services_.conversationExport
        ? services_.conversationExport
        : std::make_shared<FileConversationExportService>(services_.pickSavePath);
}

// Without a provider no project is created and the request is not kept: the list is asked for
// again and the user has to repeat the action.
QCoro::Task<void> LLMChatController::createNewSession(QString title, std::optional<QString> workspacePath,
    NewSessionAction action)
{
    const std::optional<QString> providerId = services_.firstProviderId ? services_.firstProviderId() : std::nullopt;
    if (!providerId) {
        // Nothing to report yet: the list may simply not have arrived.
        if (services_.reloadProviders)
            services_.reloadProviders();
        co_return;
    }
    QPointer self(this);
    std::exception_ptr failure;
    try {
        co_await projectList_.createProject(*providerId, title, workspacePath);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure && self)
        reportProjectCreationFailure(failure, action);
}

// The action selects only the wording: addWorkspace and newTask differ in log line and translation
// key, and both reach the error notifier and the feedback message.
void LLMChatController::reportProjectCreationFailure(std::exception_ptr error, NewSessionAction action)
{
    const bool workspace = action == NewSessionAction::addWorkspace;
    llmChatLogger().w(workspace ? QStringLiteral("添加工作区失败") : QStringLiteral("创建任务失败"), {.error = LogError(error)});
    const QString text = failureText(
        workspace ? QStringLiteral("llm.workspace.add_failed") : QStringLiteral("llm.project.create_failed"), error);
    errors_.report(text);
    feedback_.error(text);
}

// The update carries the provider id alone. The project is then read back, so the list shows the
// stored record rather than a locally edited copy; a reply without success or without a project
// leaves the list entry as it was.
QCoro::Task<void> LLMChatController::switchProvider(QString projectId, QString providerId)
{
    QPointer self(this);
    std::exception_ptr failure;
    try {
        // A named value: GCC 12 destroys a braced temporary inside co_await twice.
        ProjectUpdate update;
        update.providerId = providerId.toStdString();
        co_await services_.projects.updateProject(projectId.toStdString(), std::move(update));
        // The page that owned this controller may have closed meanwhile; its services went with it.
        if (!self)
            co_return;
        const llm::GetProjectResponse reply = co_await services_.getProject(projectId.toStdString());
        if (self && reply.success() && reply.has_project())
            projectList_.upsertProject(mapProtoProject(reply.project()));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure && self) {
        llmChatLogger().w(QStringLiteral("切换模型失败"), {.error = LogError(failure)});
        errors_.report(failureText(QStringLiteral("llm.provider.switch_failed"), failure));
    }
}

QCoro::Task<void> LLMChatController::handleMenuAction(QString action)
{
    if (action == QLatin1String("clear")) {
        if (const ChatProject* project = current_.project())
            co_await clearMessages(*project);
    } else if (action == QLatin1String("export")) {
        // The outcome is dropped because exportConversation reports success and failure itself; a
        // cancelled or empty export passes silently.
        co_await exportConversation();
    }
}

QCoro::Task<ConversationExportActionOutcome> LLMChatController::exportConversation()
{
    const ChatProject* project = current_.project();
    const auto snapshot = CurrentMessageSnapshot::of(messages_, conversationScopeOf(project));
    // The snapshot must belong to the current project and hold a completed assistant answer, so a
    // conversation with only a user turn, or one still on its first answer, gives noContent and
    // opens no dialog.
    if (!project || !snapshot || snapshot->projectId != project->id || !snapshot->hasCompletedAssistantAnswer())
        co_return ConversationExportActionOutcome::noContent;
    const QString title =
        project->title.isEmpty() ? tolvane::tr(QStringLiteral("llm.export.default_title")) : project->title;
    // Title and Markdown are finished before the first wait: project points into the notifier's
    // state, which can change while the dialog is open.
    const QString markdown =
        conversationMarkdown(title, snapshot->exportableMessages(), QDateTime::currentDateTime());
    QPointer self(this);
    // This copy keeps the export service alive through the save even if the controller is
    // destroyed meanwhile.
    std::shared_ptr<ConversationExportService> saver = conversationExport_;
    std::exception_ptr failure;
    try {
        auto saving = saver->saveMarkdown(
            markdown, tolvane::tr(QStringLiteral("llm.export")), conversationExportFileName(title));
        const ConversationSaveOutcome saved = co_await std::move(saving);
        // Returning here skips the clear below, so a cancelled save leaves an earlier failure text
        // in place.
        if (saved == ConversationSaveOutcome::cancelled)
            co_return ConversationExportActionOutcome::cancelled;
        if (self && services_.markResultSaved) {
            auto marking = services_.markResultSaved();
            co_await std::move(marking);
        }
        // Marking the result may suspend too, so self is tested a second time.
        if (self) {
            errors_.clear();
            feedback_.success(tolvane::tr(QStringLiteral("llm.export.succeeded")));
        }
        co_return ConversationExportActionOutcome::saved;
    } catch (...) {
        failure = std::current_exception();
    }
    llmChatLogger().w(QStringLiteral("对话导出失败"), {.error = LogError(failure)});
    if (self) {
        // The same text as a failed diagnostic export, with the public reason of the failure.
        const QString text = failureText(QStringLiteral("llm.export.failed"), failure);
        errors_.report(text);
        feedback_.error(text);
    }
    co_return ConversationExportActionOutcome::failed;
}

// The project is taken by value so that its ids stay valid in the coroutine while the current
// project changes.
QCoro::Task<void> LLMChatController::clearMessages(ChatProject project)
{
    QPointer self(this);
    std::exception_ptr failure;
    try {
        // The tree is fetched first because the clear request carries the thread's version. A
        // thread no longer in the tree ends the call quietly, with the messages kept. Each clear
        // request gets a fresh UUID.
        const std::vector<llm::Thread> tree = co_await services_.threads.listThreadTree(project.id.toStdString());
        const std::string threadId = project.threadId.toStdString();
        const auto thread = std::find_if(tree.begin(), tree.end(),
            [&](const llm::Thread& candidate) { return candidate.thread_id() == threadId; });
        if (!self || thread == tree.end())
            co_return;
        const llm::ClearThreadMessagesResult result = co_await services_.threads.clearThreadMessages(
            thread->version(), QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString(), threadId);
        // A clear left pending or partial keeps the messages: they may still be on the node agent.
        if (self && result.status() == llm::THREAD_CLEAR_STATUS_COMPLETED)
            messages_.clearMessages();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure && self) {
        llmChatLogger().w(QStringLiteral("清空对话失败"), {.error = LogError(failure)});
        errors_.report(failureText(QStringLiteral("llm.chat.clear_failed"), failure));
    }
}

QCoro::Task<void> LLMChatController::exportDiagnostic(DiagnosticExportOptions options)
{
    const ChatProject* current = current_.project();
    // With no section chosen, no current project, no loaded messages or no save dialog, the call
    // ends without a report or an error.
    if (!options.any() || !current || !messages_.state().hasValue() || !services_.pickSavePath)
        co_return;
    // Project and report text are fixed before the dialog opens, so the file describes the
    // conversation as it was when the export was requested, even if the user takes a minute to
    // choose a name or another run goes on.
    const ChatProject project = *current;
    const DiagnosticRunHealth health = services_.runHealth ? services_.runHealth() : DiagnosticRunHealth{};
    const QString text = buildDiagnosticExport(health.cost, health.timing, toConversationMessages(messages_.messages()),
        options, project.id, project.title, health.metrics);
    QPointer self(this);
    std::exception_ptr failure;
    try {
        auto picking = services_.pickSavePath(tolvane::tr(QStringLiteral("llm.diagnostic_export.title")),
            diagnosticExportFileName(project.title), QStringList{QStringLiteral("md")});
        std::optional<QString> path = co_await std::move(picking);
        if (!path || path->trimmed().isEmpty())
            co_return;
        auto writing = runOnWorker([target = *path, text] { writeTextFile(target, text); });
        co_await std::move(writing);
        if (self)
            errors_.clear();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure || !self)
        co_return;
    llmChatLogger().w(QStringLiteral("诊断报告导出失败"), {.error = LogError(failure)});
    // Rethrowing sorts the failure by type: a FileSystemError is shown with its own message under
    // a separate key, anything else goes through failureText.
    try {
        std::rethrow_exception(failure);
    } catch (const FileSystemError& error) {
        errors_.report(tolvane::tr(QStringLiteral("llm.export.failed_file_system"), std::nullopt,
            {{QStringLiteral("error"), error.message()}}));
    } catch (...) {
        errors_.report(failureText(QStringLiteral("llm.export.failed"), failure));
    }
}

} // namespace tolvane
