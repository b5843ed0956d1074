/*
 * Carries out the project menu's rename, local title and delete flows through the thread actions,
 * with dialogs and messages shown over the calling widget. Rename is a plain call that starts its
 * update and returns, while the other two are coroutines that stay suspended across loading,
 * dialogs and requests. Those two hold the widget in a QPointer and test it after a wait before
 * going on, since it also tells whether the model and actions references may still be used.
 */
#include "features/sidebar/presentation/project_menu_flows.h"

#include "features/sidebar/presentation/project_deletion_disposition_dialog.h"
#include "features/sidebar/presentation/project_purge_result_dialog.h"
#include "features/sidebar/presentation/project_rename_dialog.h"
#include "features/sidebar/presentation/sidebar_log.h"

#include "core/async/guarded_launch.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/feedback/scaffold_messenger_x.h"
#include "core/i18n/tr.h"
#include "core/services/public_error_message.h"
#include "core/widgets/dialogs/app_dialog.h"

#include <QPointer>
#include <QUuid>
#include <QWidget>

namespace tolvane {

namespace llm = brivanta::facade::llm;

void renameProject(SidebarModel& model, ThreadBranchActions& actions, const ChatProject& project, const QString& name)
{
    // Only the empty string is caught here; the rename dialog trims its text first, so a name of
    // blanks arrives empty. The title compared is the one from when the dialog was opened.
    if (name.isEmpty() || name == project.title) {
        return;
    }
    QCoro::Task<void> renaming = actions.updateProjectTitle(project.id, name);
    launchGuarded(std::move(renaming));
    // The conversation header shows the new title before the node agent answers.
    if (const ChatProject* current = model.currentProject(); current && current->id == project.id) {
        // Copies the model's current project, not the captured one, so that whatever else changed
        // while the dialog was open is kept and only the title differs.
        actions.setCurrentProject(current->copyWith({.title = name}));
    }
}

void showProjectRenameDialog(QWidget* context, SidebarModel& model, ThreadBranchActions& actions, const ChatProject& project)
{
    // The callback keeps references to the model and the actions, which must outlive the dialog;
    // the project is copied into it.
    ProjectRenameDialog::open(context, project,
        [&model, &actions, project](const QString& name) { renameProject(model, actions, project, name); });
}

QCoro::Task<void> localRenameProject(QWidget* context, SidebarModel& model, ThreadBranchActions& actions, ChatProject project)
{
    QPointer<QWidget> view = context;
    // The wait below is for the current project's messages, so this project has to become current
    // first.
    actions.setCurrentProject(project);
    QCoro::Task<void> loading = actions.waitForCurrentMessages();
    co_await loading;
    // The model and the actions go with the sidebar, which may have gone meanwhile.
    if (!view) {
        co_return;
    }
    // The user went elsewhere meanwhile.
    if (const ChatProject* current = model.currentProject(); !current || current->id != project.id) {
        co_return;
    }
    ScaffoldMessengerX::showInfo(view, tolvane::tr(QStringLiteral("llm.feedback.ai_naming"), QStringLiteral("正在本地生成标题...")));
    // Only the generation is covered: an exception from the wait above goes to the caller. A
    // failure here is logged even when the view is gone, but shown only while it exists.
    try {
        QCoro::Task<void> generating = actions.generateTitleForProject(project);
        co_await generating;
        if (view) {
            ScaffoldMessengerX::showSuccess(view, tolvane::tr(QStringLiteral("llm.feedback.title_updated"), QStringLiteral("标题已更新")));
        }
    } catch (const std::exception& error) {
        sidebarLogger().w(QStringLiteral("Local title generation failed"), {.error = error});
        if (view) {
            ScaffoldMessengerX::showError(view, tolvane::tr(QStringLiteral("llm.feedback.ai_naming_failed"), QStringLiteral("本地命名失败: {error}"),
                {{QStringLiteral("error"), publicErrorMessage(error)}}));
        }
    }
}

QCoro::Task<void> confirmProjectDelete(QWidget* context, SidebarModel& model, ThreadBranchActions& actions, ChatProject project)
{
    QPointer<QWidget> view = context;
    // While an answer is being generated, the user gets a notice and the deletion ends before
    // anything is asked.
    if (model.isGenerating()) {
        QCoro::Task<> informing = AppDialog::info(context, tolvane::tr(QStringLiteral("project.delete.active_title")),
            tolvane::tr(QStringLiteral("project.delete.active_message")));
        co_await informing;
        co_return;
    }
    QCoro::Task<std::optional<bool>> confirming = AppDialog::confirmNamedDanger(context,
        tolvane::tr(QStringLiteral("project.delete.title")),
        tolvane::tr(QStringLiteral("project.delete.confirm"), std::nullopt, {{QStringLiteral("name"), project.title}}), project.title,
        tolvane::tr(QStringLiteral("common.type_name_to_confirm"), QStringLiteral("输入“{name}”以确认"), {{QStringLiteral("name"), project.title}}),
        MCPDebugKeys::llmProjectDeleteNameInput(project.id),
        NamedDangerOptions{.confirmLabel = tolvane::tr(QStringLiteral("project.delete.btn")),
            .cancelLabel = tolvane::tr(QStringLiteral("common.cancel"), QStringLiteral("取消")),
            .confirmKey = MCPDebugKeys::llmProjectDeleteConfirm(project.id),
            .cancelKey = MCPDebugKeys::llmProjectDeleteCancel(project.id)});
    const std::optional<bool> confirmed = co_await confirming;
    // A dismissed dialog gives no value and a refusal gives false; neither equals true, so both
    // stop here.
    if (confirmed != true || !view) {
        co_return;
    }
    QCoro::Task<std::optional<llm::ProjectWorkspaceDisposition>> choosing = ProjectDeletionDispositionDialog::show(view, project);
    const std::optional<llm::ProjectWorkspaceDisposition> disposition = co_await choosing;
    if (!disposition || !view) {
        co_return;
    }
    // Every attempt of this deletion, retries included, is the same operation to the node agent.
    const QString requestId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // Repeats with the same id and the same choice about the workspace until the purge completes,
    // the user declines, or the view is gone. If the first report is partial and the user retries,
    // a completed second one ends the loop: two requests, one report dialog.
    while (view) {
        QCoro::Task<llm::ProjectPurgeReport> deleting = actions.deleteProject(project.id, requestId, *disposition);
        const llm::ProjectPurgeReport report = co_await deleting;
        // With the view gone there is nowhere to show the report, so an unfinished purge ends here
        // without a retry.
        if (report.status() == llm::PROJECT_PURGE_STATUS_COMPLETED || !view) {
            co_return;
        }
        QCoro::Task<bool> reporting = ProjectPurgeResultDialog::show(view, report);
        const bool retry = co_await reporting;
        if (!retry) {
            co_return;
        }
    }
}

} // namespace tolvane
