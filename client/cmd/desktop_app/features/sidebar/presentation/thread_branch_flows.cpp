/*
 * Runs three user flows as coroutines: each reads its state from the ProviderContainer, may wait
 * for a dialog or a service, and hands the change to the thread branch controller. The widget can
 * be destroyed during a wait, so each flow keeps it in a QPointer and checks that before showing
 * anything more. The container is held by reference and has to outlive the whole flow. Failures
 * caught while listing, creating or forking are logged in any case, but shown only if the widget
 * is still there.
 */
#include "features/sidebar/presentation/thread_branch_flows.h"

#include "features/sidebar/presentation/sidebar_log.h"
#include "features/sidebar/presentation/sidebar_choice_dialog.h"
#include "features/sidebar/domain/sidebar_new_task_route.h"
#include "features/sidebar/state/thread_branch_providers.h"

#include "features/chat/engine/llm_gateway_providers.h"
#include "features/chat/state/message_list_notifier.h"
#include "features/chat/state/message_list_providers.h"
#include "features/chat/projects/project_providers.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/feedback/scaffold_messenger_x.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/widgets/dialogs/app_dialog.h"

#include <QPointer>
#include <QWidget>

namespace tolvane {

namespace llm = brivanta::facade::llm;

namespace {

// The choices are pushed in the order of the projects, so the chosen index can be used on the list
// directly. The list is a reference read again after the wait: the caller has to keep it alive and
// unchanged until then. Closing the dialog without a choice gives nullopt.
QCoro::Task<std::optional<ChatProject>> chooseProject(QWidget* context, const ProjectList& projects)
{
    std::vector<SidebarChoice> choices;
    for (const ChatProject& project : projects)
        choices.push_back({QStringLiteral("llm_sidebar_workspace_") + MCPDebugKeys::_slug(project.id), project.title, {}, false});
    QCoro::Task<std::optional<std::size_t>> picking = SidebarChoiceDialog::choose(context,
        tolvane::tr(QStringLiteral("llm.sidebar.choose_workspace"), QStringLiteral("选择工作区")), std::move(choices));
    const std::optional<std::size_t> chosen = co_await picking;
    if (!chosen)
        co_return std::nullopt;
    co_return projects[*chosen];
}

} // namespace

QCoro::Task<void> startNewTask(QWidget* context, ProviderContainer& scope, std::function<void()> createWorkspace)
{
    const ProjectListState& listed = scope.read(projectListProvider).state();
    const SidebarNewTaskRoute route = resolveSidebarNewTaskRoute(scope.read(currentProjectProvider).project(), listed);
    QPointer<QWidget> view = context;
    // Stays as the route gave it for the current project; only the chooser below replaces it.
    std::optional<ChatProject> project = route.project;
    switch (route.kind) {
    case SidebarNewTaskRouteKind::blocked:
        co_return;
    case SidebarNewTaskRouteKind::createWorkspace:
        if (createWorkspace)
            createWorkspace();
        co_return;
    case SidebarNewTaskRouteKind::chooseWorkspace: {
        // A copy, because the listed state belongs to the provider and may change while the dialog
        // is open. The chosen index would then point at another project.
        const ProjectList projects = listed.value();
        QCoro::Task<std::optional<ChatProject>> choosing = chooseProject(context, projects);
        project = co_await choosing;
        break;
    }
    case SidebarNewTaskRouteKind::useCurrent:
        break;
    }
    // Stops when no project was chosen, and also when the widget went away while the user was
    // choosing; no task is created in either case.
    if (!project || !view)
        co_return;
    try {
        QCoro::Task<std::optional<ChatProject>> creating = scope.read(threadBranchControllerProvider)
            .createRootThread(*project, tolvane::tr(QStringLiteral("llm.sidebar.new_task_default"), QStringLiteral("新任务")));
        // The returned project is not used. The wait is there so that a failure arrives inside
        // this try block.
        co_await creating;
    } catch (const std::exception& error) {
        sidebarLogger().w(QStringLiteral("A new task could not be created"), {.error = error});
        if (view)
            ScaffoldMessengerX::showError(view, tolvane::tr(QStringLiteral("llm.sidebar.new_task_failed"), QStringLiteral("无法新建任务，请稍后重试")));
    }
}

// The message id is taken by value, since it is used after the confirmation and a reference could
// be gone by then.
QCoro::Task<void> forkFromMessage(QWidget* context, ProviderContainer& scope, QString messageId)
{
    if (scope.read(messageListProvider).isGenerating())
        co_return;
    QPointer<QWidget> view = context;
    QCoro::Task<std::optional<bool>> asking = AppDialog::confirm(context,
        tolvane::tr(QStringLiteral("llm.thread_branch.confirm_title")),
        tolvane::tr(QStringLiteral("llm.thread_branch.confirm_message")),
        tolvane::tr(QStringLiteral("llm.thread_branch.confirm_action")),
        ConfirmOptions{.cancelLabel = tolvane::tr(QStringLiteral("common.cancel")),
            .confirmKey = QStringLiteral("llm_thread_branch_confirm"),
            .cancelKey = QStringLiteral("llm_thread_branch_cancel")});
    const std::optional<bool> confirmed = co_await asking;
    // The answer has three states: true, false and no value. Comparing with true treats a dialog
    // closed without an answer like a refusal.
    if (confirmed != true || !view)
        co_return;
    try {
        QCoro::Task<std::optional<ChatProject>> forking =
            scope.read(threadBranchControllerProvider).forkCurrentThreadAtMessage(messageId);
        const std::optional<ChatProject> forked = co_await forking;
        // An empty result shows neither success nor failure.
        if (forked && view)
            ScaffoldMessengerX::showSuccess(view, tolvane::tr(QStringLiteral("llm.thread_branch.created")));
    } catch (const std::exception& error) {
        sidebarLogger().w(QStringLiteral("A thread could not be forked at a message"), {.error = error});
        if (view)
            ScaffoldMessengerX::showError(view, tolvane::tr(QStringLiteral("llm.thread_branch.failed")));
    }
}

QCoro::Task<void> showThreadPicker(QWidget* context, ProviderContainer& scope)
{
    const ChatProject* current = scope.read(currentProjectProvider).project();
    if (!current || current->threadId.isEmpty())
        co_return;
    // The pointer leads into the provider's state, which may change during the waits below. With a
    // copy, the list, the mark for the current thread and the final selection all refer to the
    // same project.
    const ChatProject project = *current;
    QPointer<QWidget> view = context;
    std::vector<llm::Thread> threads;
    try {
        QCoro::Task<std::vector<llm::Thread>> listing =
            scope.read(threadGatewayProvider)->listUserThreads(project.id.toStdString());
        threads = co_await listing;
    } catch (const std::exception& error) {
        sidebarLogger().w(QStringLiteral("The project's tasks could not be listed for the picker"), {.error = error});
        if (view)
            ScaffoldMessengerX::showError(view, tolvane::tr(QStringLiteral("llm.thread_branch.load_failed")));
        co_return;
    }
    // With nothing to choose from, no dialog opens.
    if (!view || threads.empty())
        co_return;
    // Filled in the order of the threads, which then stay untouched, so the chosen index fits both
    // lists. The last value marks the current thread: with ids a and b and b current, the flags
    // are false and true.
    std::vector<SidebarChoice> choices;
    for (const llm::Thread& thread : threads) {
        const QString threadId = QString::fromStdString(thread.thread_id());
        const QString title = QString::fromStdString(thread.title());
        choices.push_back({QStringLiteral("llm_thread_branch_") + MCPDebugKeys::_slug(threadId),
            title.isEmpty() ? tolvane::tr(QStringLiteral("llm.thread_branch.untitled")) : title,
            tolvane::tr(QStringLiteral("llm.thread_branch.message_count"), std::nullopt,
                {{QStringLiteral("count"), thread.message_count()}}),
            threadId == project.threadId});
    }
    QCoro::Task<std::optional<std::size_t>> picking =
        SidebarChoiceDialog::choose(view, tolvane::tr(QStringLiteral("llm.thread_branch.picker_title")), std::move(choices));
    const std::optional<std::size_t> chosen = co_await picking;
    if (chosen)
        scope.read(threadBranchControllerProvider).selectThread(project.id, threads[*chosen]);
}

} // namespace tolvane
