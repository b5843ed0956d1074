#include "features/sidebar/presentation/sidebar_task_actions.h"

#include "features/sidebar/presentation/sidebar_log.h"
#include "features/sidebar/presentation/thread_rename_dialog.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/feedback/scaffold_messenger_x.h"
#include "core/i18n/tr.h"
#include "core/widgets/dialogs/app_dialog.h"

#include <QPointer>
#include <QWidget>

namespace tolvane {

namespace llm = brivanta::facade::llm;

QCoro::Task<void> renameSidebarTask(QWidget* context, ThreadBranchActions& actions, llm::Thread thread)
{
    QPointer<QWidget> view = context;
    QCoro::Task<std::optional<QString>> asking = ThreadRenameDialog::show(context, QString::fromStdString(thread.title()));
    const std::optional<QString> title = co_await asking;
    // Blanks are no title: nothing goes to the node agent, whichever controller is behind.
    if (!title || title->trimmed().isEmpty() || !view) {
        co_return;
    }
    QCoro::Task<void> renaming = actions.renameThread(thread, *title);
    co_await renaming;
}

QCoro::Task<void> mutateSidebarTask(QWidget* context, ThreadBranchActions& actions, llm::Thread thread,
    llm::ThreadLifecycleAction action)
{
    QPointer<QWidget> view = context;
    if (action == llm::THREAD_LIFECYCLE_ACTION_DELETE) {
        QCoro::Task<std::optional<bool>> asking = AppDialog::confirmDanger(context,
            tolvane::tr(QStringLiteral("llm.sidebar.delete_title"), QStringLiteral("删除任务？")),
            tolvane::tr(QStringLiteral("llm.sidebar.delete_message"), QStringLiteral("任务将移入最近删除，并可在任务管理中恢复。")),
            DangerOptions{
                .confirmLabel = tolvane::tr(QStringLiteral("llm.thread_lifecycle.delete")),
                .cancelLabel = tolvane::tr(QStringLiteral("common.cancel")),
                .confirmKey = MCPDebugKeys::llmThreadLifecycleAction(QString::fromStdString(thread.thread_id()),
                    QStringLiteral("delete_confirm")),
            });
        const std::optional<bool> confirmed = co_await asking;
        if (confirmed != true || !view) {
            co_return;
        }
    }
    try {
        QCoro::Task<std::optional<ThreadLifecycleReconciliation>> mutating = actions.mutateLifecycle(thread, action,
            tolvane::tr(QStringLiteral("llm.sidebar.new_task_default"), QStringLiteral("新任务")));
        const std::optional<ThreadLifecycleReconciliation> outcome = co_await mutating;
        if (!outcome || !view) {
            co_return;
        }
        if (*outcome == ThreadLifecycleReconciliation::pending) {
            ScaffoldMessengerX::showWarning(view, tolvane::tr(QStringLiteral("llm.thread_lifecycle.local_reconcile_pending"),
                QStringLiteral("远端任务已更新，本机列表仍需同步。")));
        } else {
            ScaffoldMessengerX::showSuccess(view, tolvane::tr(QStringLiteral("llm.thread_lifecycle.updated")));
        }
    } catch (const std::exception& error) {
        sidebarLogger().w(QStringLiteral("A task's lifecycle change failed"), {.error = error});
        if (view) {
            ScaffoldMessengerX::showError(view, tolvane::tr(QStringLiteral("llm.thread_lifecycle.update_failed")));
        }
    }
}

} // namespace tolvane
