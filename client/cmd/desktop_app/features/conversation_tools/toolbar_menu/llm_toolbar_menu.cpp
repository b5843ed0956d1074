/*
 * Builds the chat toolbar's button and popup from the menu catalogue and routes a chosen value to
 * the code that carries it out. A popup click passes the entry's stored value to select, which
 * either runs it directly or shows the group's dialog and then runs the picked member. Both ways
 * end in handleAction, which matches the name and leaves unmatched ones to the chat controller.
 * Project, run and openers are read from the provider container when an action starts, so they
 * reflect that moment. Dialogs suspend these coroutines, and the button may be gone when they
 * resume.
 */
#include "features/conversation_tools/toolbar_menu/llm_toolbar_menu.h"

#include "features/conversation_tools/toolbar_menu/menu_choice_dialog.h"
#include "features/conversation_tools/toolbar_menu/thread_settings_actions.h"
#include "features/conversation_tools/toolbar_menu/toolbar_menu_catalog.h"
#include "features/conversation_tools/toolbar_menu/toolbar_menu_openers.h"

#include "features/chat/controller/llm_chat_controller.h"
#include "features/chat/projects/current_project_notifier.h"
#include "features/chat/projects/project_providers.h"
#include "features/run_workspace/state/run_workspace_providers.h"
#include "features/sidebar/presentation/sidebar_branch_actions.h"
#include "features/sidebar/presentation/sidebar_state_model.h"
#include "features/sidebar/presentation/thread_branch_flows.h"
#include "features/sidebar/presentation/thread_lifecycle_dialog.h"
#include "features/thread_tools/checkpoints/thread_checkpoint_dialog.h"
#include "features/thread_tools/collaboration/thread_collaboration_dialog.h"
#include "features/thread_tools/inbox/project_inbox_dialog.h"
#include "features/thread_tools/memory/project_memory_history_dialog.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/theme/app_icons.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"

#include <QMenu>
#include <QPointer>

namespace tolvane {

namespace {

constexpr int kIconButtonSize = 40;
constexpr double kGlyphSize = 22;
constexpr double kEntryGlyphSize = 20;

// Returns a copy, so a caller can keep the project across a co_await even if the notifier moves on
// to another one meanwhile.
std::optional<ChatProject> currentProject(ProviderContainer& scope)
{
    const ChatProject* project = scope.read(currentProjectProvider).project();
    return project ? std::optional<ChatProject>(*project) : std::nullopt;
}

// A project with an open thread, as the thread tools need it.
std::optional<ChatProject> currentThreadProject(ProviderContainer& scope)
{
    std::optional<ChatProject> project = currentProject(scope);
    // An open project whose threadId is empty counts as no project here, so actions that need a
    // thread do not start on a project without one.
    if (!project || project->threadId.isEmpty())
        return std::nullopt;
    return project;
}

// The pixmap is drawn in the theme colour and pixel ratio of the moment and does not adapt later;
// rebuilding the entries at each opening refreshes both.
QIcon entryIcon(const QString& glyph, const QWidget* context)
{
    return QIcon(glyphPixmap(glyph, kEntryGlyphSize, themeOf(context).colorScheme.onSurfaceVariant, context->devicePixelRatioF()));
}

} // namespace

// The scope and controller are held by reference and must outlive the button. The popup is its
// child, so Qt deletes it along with the button.
LLMToolbarMenu::LLMToolbarMenu(ProviderContainer& scope, LLMChatController& controller, QWidget* parent)
    : QToolButton(parent), scope_(scope), controller_(controller), menu_(new QMenu(this))
{
    setObjectName(QStringLiteral("llm_toolbar_menu"));
    setProperty("variant", variantName(IconButtonVariant::standard));
    setFixedSize(kIconButtonSize, kIconButtonSize);
    setFont(iconFont(kGlyphSize));
    // In the icon font this text is a glyph name, not wording for the user, which is why an
    // accessible name is set separately.
    setText(QStringLiteral("more_vert"));
    setAccessibleName(iconButtonName(QStringLiteral("more_vert"), QString()));
    setCursor(Qt::PointingHandCursor);
    // The popup opens on press, without delay, and the button triggers no action of its own.
    setPopupMode(QToolButton::InstantPopup);
    // A tool button with a menu normally gets a small arrow; this hides it so that only the glyph
    // shows.
    setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
    menu_->setObjectName(QStringLiteral("llm_toolbar_menu_popup"));
    menu_->setStyleSheet(QStringLiteral("QMenu::item { min-height: 36px; padding: 6px 24px 6px 12px; }"
                                        "QMenu::separator { height: 1px; margin: 7px 0; }"));
    setMenu(menu_);
    // Fills the popup once up front, so entries() has content even before the first opening.
    rebuildEntries();
    // Built afresh each time it opens, so the labels follow the language.
    connect(menu_, &QMenu::aboutToShow, this, &LLMToolbarMenu::rebuildEntries);
    // Entries are told apart by the value in their data, not by their translated label. An action
    // without a value is ignored.
    connect(menu_, &QMenu::triggered, this, [this](QAction* action) {
        const QString value = action->data().toString();
        if (!value.isEmpty())
            launchGuarded(select(value));
    });
}

void LLMToolbarMenu::rebuildEntries()
{
    // Clearing deletes the actions the menu owns, so QAction pointers taken from entries() must
    // not be kept across a rebuild.
    menu_->clear();
    for (const QString& value : toolbarMenuPopupValues()) {
        // An empty value in the catalogue's list stands for a divider.
        if (value.isEmpty()) {
            menu_->addSeparator();
            continue;
        }
        QAction* entry = nullptr;
        // Groups are looked up before actions, as in select, so a value is shown and performed as
        // the same kind. A value found in neither adds no entry.
        if (const ToolbarMenuGroup* group = toolbarMenuGroup(value)) {
            entry = menu_->addAction(entryIcon(group->glyph, this), tolvane::tr(group->labelKey()));
            entry->setObjectName(group->automationKey());
        } else if (const ToolbarMenuAction* action = toolbarMenuAction(value)) {
            entry = menu_->addAction(entryIcon(action->glyph, this), tolvane::tr(action->labelKey));
            entry->setObjectName(action->automationKey);
        }
        if (entry)
            entry->setData(value);
    }
}

QCoro::Task<void> LLMToolbarMenu::select(QString value)
{
    const ToolbarMenuGroup* group = toolbarMenuGroup(value);
    // Anything that is not a group goes straight to handleAction, including a value the catalogue
    // does not know.
    if (!group) {
        QCoro::Task<void> acting = handleAction(value);
        co_await acting;
        co_return;
    }
    std::vector<MenuChoice> rows;
    // Rows are added in the order of the group's actions, because the dialog answers with a row
    // index that is later used on that same list. Each member must itself be a catalogue action,
    // since its key, glyph and label are read from the lookup.
    for (const QString& member : group->actions) {
        const ToolbarMenuAction* action = toolbarMenuAction(member);
        rows.push_back({action->automationKey, action->glyph, tolvane::tr(action->labelKey), {}, false});
    }
    // Taken before the dialog suspends this coroutine, so that the deletion of the button in the
    // meantime can be noticed afterwards.
    const QPointer<LLMToolbarMenu> self(this);
    const QStringList members = group->actions;
    QCoro::Task<std::optional<int>> choosing = MenuChoiceDialog::choose(this, tolvane::tr(group->labelKey()),
        std::move(rows), {}, QStringLiteral("llm_toolbar_menu_group_dialog_") + group->id);
    const std::optional<int> chosen = co_await choosing;
    // The action runs only while the menu is still on screen.
    if (!chosen || !self || !self->isVisible())
        co_return;
    // The index maps back to the member at the same place: choosing the third row gives 2 and runs
    // members.at(2).
    QCoro::Task<void> acting = self->handleAction(members.at(*chosen));
    co_await acting;
}

QCoro::Task<void> LLMToolbarMenu::handleAction(QString action)
{
    ProviderContainer& scope = scope_;
    const QPointer<LLMToolbarMenu> self(this);
    // Held as a local copy so the opener functions stay available for the whole action, across its
    // awaits. Any of them may be unset, in which case its action does nothing.
    const ToolbarMenuOpeners openers = scope.read(toolbarMenuOpenersProvider);

    if (action == QLatin1String("usage_analytics")) {
        if (openers.usageAnalytics)
            openers.usageAnalytics(this, scope);
    } else if (action == QLatin1String("settings")) {
        // Settings belong to the project, so an open thread is not required.
        if (auto project = currentProject(scope); project && openers.chatSettings)
            openers.chatSettings(this, scope, *project);
    } else if (action == QLatin1String("diagnostic_export")) {
        if (!openers.diagnosticExport)
            co_return;
        QCoro::Task<std::optional<DiagnosticExportOptions>> asking = openers.diagnosticExport(this);
        // The options are asked for first; dismissing the dialog gives none, and no export starts.
        const std::optional<DiagnosticExportOptions> options = co_await asking;
        // The controller is reached through the button, so the button must still exist once the
        // dialog has closed.
        if (options && self) {
            QCoro::Task<void> exporting = self->controller_.exportDiagnostic(*options);
            co_await exporting;
        }
    } else if (action == QLatin1String("compact_history")) {
        // The helper lives in this coroutine's frame, which keeps it alive until the awaited task
        // ends.
        LLMToolbarMenuActions actions(scope, this);
        QCoro::Task<void> compacting = actions.compactHistory();
        co_await compacting;
    } else if (action == QLatin1String("checkpoint_history")) {
        if (auto project = currentThreadProject(scope)) {
            QCoro::Task<void> showing = ThreadCheckpointDialog::show(this, scope, *project);
            co_await showing;
        }
    } else if (action == QLatin1String("thread_collaboration")) {
        if (auto project = currentThreadProject(scope)) {
            QCoro::Task<void> showing = ThreadCollaborationDialog::show(this, scope, *project);
            co_await showing;
        }
    } else if (action == QLatin1String("thread_branches")) {
        // No current project is required here, as the picker gets only the scope.
        QCoro::Task<void> picking = showThreadPicker(this, scope);
        co_await picking;
    } else if (action == QLatin1String("thread_lifecycle")) {
        if (auto project = currentThreadProject(scope)) {
            // The sidebar's own model and actions, for as long as the dialog is open.
            SidebarStateModel model(scope);
            // Declared after the model it uses, so it is destroyed first; both stay alive while
            // the dialog is awaited.
            SidebarBranchActions branchActions(scope, model);
            QCoro::Task<void> showing = ThreadLifecycleDialog::show(this, *project, model, branchActions);
            co_await showing;
        }
    } else if (action == QLatin1String("project_inbox")) {
        if (auto project = currentThreadProject(scope)) {
            QCoro::Task<void> showing = ProjectInboxDialog::show(this, scope, *project);
            co_await showing;
        }
    } else if (action == QLatin1String("thread_memory")) {
        LLMToolbarMenuActions actions(scope, this);
        QCoro::Task<void> configuring = actions.configureThreadMemory();
        co_await configuring;
    } else if (action == QLatin1String("project_memory_history")) {
        // Memory history is kept per project, so only the project id is passed and a thread need
        // not be open.
        if (auto project = currentProject(scope)) {
            QCoro::Task<void> showing = ProjectMemoryHistoryDialog::show(this, scope, project->id);
            co_await showing;
        }
    } else if (action == QLatin1String("thread_tool_approval")) {
        LLMToolbarMenuActions actions(scope, this);
        QCoro::Task<void> configuring = actions.configureThreadToolApproval();
        co_await configuring;
    } else if (action == QLatin1String("thread_permission_profile")) {
        LLMToolbarMenuActions actions(scope, this);
        QCoro::Task<void> configuring = actions.configureThreadPermissionProfile();
        co_await configuring;
    } else if (action == QLatin1String("remote_control")) {
        const auto project = currentThreadProject(scope);
        const std::optional<QString> runId = scope.read(currentRunIdProvider);
        // Remote control needs a project, an open thread and a non-empty run id. If one is missing
        // the user is told so, unlike the other thread actions, which quietly do nothing. With all
        // present but no opener set, no message appears either.
        if (project && runId && !runId->isEmpty()) {
            if (openers.remoteControl)
                openers.remoteControl(this, scope, {project->id.toStdString(), project->threadId.toStdString(), runId->toStdString()});
        } else {
            scope.read(appFeedbackProvider).info(tolvane::tr(QStringLiteral("remote_control.pairing.no_run")));
        }
    } else {
        // Every name without a branch above ends here, so a new catalogue action needs either a
        // branch or handling in the controller.
        QCoro::Task<void> handing = controller_.handleMenuAction(action);
        co_await handing;
    }
}

} // namespace tolvane
