#pragma once

// The chat page's operations on the current conversation: a new task with the first model
// provider, switching the project's provider, the menu's "clear" and "export", the Markdown
// export and the diagnostic report. Failures become one text in the export error notifier (and,
// for a failed creation or export, an error message as well).
//
//   LLMChatController controller(services, projectList, current, list, errors, feedback);
//   co_await controller.switchProvider(projectId, providerId);
//   co_await controller.handleMenuAction(QStringLiteral("clear"));

#include "features/chat/controller/conversation_export_service.h"
#include "features/chat/support/diagnostic_export.h"

#include "brivanta/facade/llm/projects.pb.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tolvane {

class AppFeedbackNotifier;
class CurrentProjectNotifier;
class ExportErrorNotifier;
class MessageListNotifier;
class ProjectGateway;
class ProjectListNotifier;
class ThreadGateway;
struct ChatProject;

// What the diagnostic report's run health sections read: the current run's timing and cost and
// the project's runtime metrics, each none while its view holds no value.
struct DiagnosticRunHealth {
    std::optional<RunCostSummary> cost;
    std::optional<RunExecutionTiming> timing;
    std::optional<brivanta::facade::llm::RunRuntimeMetricsSummary> metrics;
};

struct ChatControllerServices {
    ProjectGateway& projects;
    ThreadGateway& threads;
    std::function<QCoro::Task<brivanta::facade::llm::GetProjectResponse>(std::string projectId)> getProject;
    // The first usable model provider; none while the list is loading or empty.
    std::function<std::optional<QString>()> firstProviderId;
    std::function<void()> reloadProviders;
    // The platform's save-file dialog: a title, a suggested name and the allowed extensions;
    // none when the user chose no file.
    std::function<QCoro::Task<std::optional<QString>>(QString title, QString suggestedName, QStringList extensions)>
        pickSavePath;
    // Where the conversation export goes; none saves a file through pickSavePath.
    std::shared_ptr<ConversationExportService> conversationExport;
    // Onboarding's first task: a result was saved.
    std::function<QCoro::Task<void>()> markResultSaved;
    // The run workspace's records at the moment of a diagnostic export; none reports no run.
    std::function<DiagnosticRunHealth()> runHealth;
};

// What a new session is made for: the failure names the action the user took.
enum class NewSessionAction { newTask, addWorkspace };

class LLMChatController : public QObject {
public:
    LLMChatController(ChatControllerServices services, ProjectListNotifier& projectList,
        CurrentProjectNotifier& current, MessageListNotifier& messages, ExportErrorNotifier& errors,
        AppFeedbackNotifier& feedback);

    QCoro::Task<void> createNewSession(QString title, std::optional<QString> workspacePath = std::nullopt,
        NewSessionAction action = NewSessionAction::newTask);
    QCoro::Task<void> switchProvider(QString projectId, QString providerId);
    // "clear" empties the current conversation, "export" saves it; other actions are not the
    // controller's.
    QCoro::Task<void> handleMenuAction(QString action);
    // The user turns and finished answers of the conversation on screen, as Markdown.
    QCoro::Task<ConversationExportActionOutcome> exportConversation();
    // The support report of the conversation on screen, saved where the user chooses.
    QCoro::Task<void> exportDiagnostic(DiagnosticExportOptions options);

private:
    QCoro::Task<void> clearMessages(ChatProject project);
    void reportProjectCreationFailure(std::exception_ptr error, NewSessionAction action);

    ChatControllerServices services_;
    std::shared_ptr<ConversationExportService> conversationExport_;
    ProjectListNotifier& projectList_;
    CurrentProjectNotifier& current_;
    MessageListNotifier& messages_;
    ExportErrorNotifier& errors_;
    AppFeedbackNotifier& feedback_;
};

} // namespace tolvane
