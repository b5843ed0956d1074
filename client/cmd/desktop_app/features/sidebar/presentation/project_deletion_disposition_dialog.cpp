/*
 * Asks what to do with a project's files while it is being deleted, and hands the chosen
 * disposition back to the awaiting caller. The widgets are built first and collected in a Parts
 * value, because the base dialog needs its finished frame at construction. The constructor then
 * keeps the pointers it needs and connects the choices to select(), which holds the stored
 * disposition and the execute label together. The buttons only finish the dialog with true or
 * false; the disposition itself is read from selected().
 */
#include "features/sidebar/presentation/project_deletion_disposition_dialog.h"

#include "features/sidebar/presentation/scope_choice_parts.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/dialogs/self_deleting_dialog.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/dialogs/titled_dialog_settings.h"

#include <QButtonGroup>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tolvane {
namespace {

namespace llm = brivanta::facade::llm;

} // namespace

// Carries the widgets from buildParts to the private constructor, where the frame goes to the base
// class and the pointers become members or are connected.
struct ProjectDeletionDispositionDialog::Parts {
    ResponsiveDialogSettings frame;
    QRadioButton* keep = nullptr;
    // Stays null unless the workspace is managed, so it must be tested before use.
    QRadioButton* deleteManaged = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* execute = nullptr;
};

ProjectDeletionDispositionDialog::Parts ProjectDeletionDispositionDialog::buildParts(const ChatProject& project)
{
    Parts parts;
    const ScopeChoiceColumn choices = scopeChoiceColumn(tolvane::tr(QStringLiteral("project.delete.files_message")));
    parts.keep = new QRadioButton(tolvane::tr(QStringLiteral("project.delete.keep_files")));
    parts.keep->setObjectName(MCPDebugKeys::llmProjectDeleteDisposition(QStringLiteral("keep")));
    // Matches the initial value of selected_ and the initial execute label. Nothing is connected
    // yet, so select() does not run for this; a different default has to change all three places.
    parts.keep->setChecked(true);
    choices.column->addWidget(parts.keep);
    choices.group->addButton(parts.keep);
    // Any ownership other than managed gets a notice that the files are retained instead of a
    // second choice, so select() can't be reached with the delete disposition there.
    if (project.workspace.ownership == WorkspaceOwnership::managed) {
        parts.deleteManaged = new QRadioButton(tolvane::tr(QStringLiteral("project.delete.delete_managed_files")));
        parts.deleteManaged->setObjectName(MCPDebugKeys::llmProjectDeleteDisposition(QStringLiteral("delete_managed")));
        choices.group->addButton(parts.deleteManaged);
        choices.column->addWidget(parts.deleteManaged);
        choices.column->addWidget(scopeChoiceNote(tolvane::tr(QStringLiteral("project.delete.managed_files_explanation"))));
    } else {
        choices.column->addWidget(themedLabel(tolvane::tr(QStringLiteral("project.delete.user_workspace_retained")),
            styleLook(&TextTheme::bodySmall, onSurfaceVariant()), QStringLiteral("project_delete_user_workspace_retained")));
    }
    parts.cancel = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.cancel"), QStringLiteral("取消")));
    parts.execute = appButton(ButtonVariant::danger, tolvane::tr(QStringLiteral("project.delete.execute_keep")),
        MCPDebugKeys::llmProjectDeleteExecute(project.id));
    parts.frame = titledDialogSettings(tolvane::tr(QStringLiteral("project.delete.files_title")), choices.body,
        {parts.cancel, parts.execute}, {.barrierDismissible = true});
    return parts;
}

// Delegates so that buildParts runs before the base class is constructed from parts.frame.
ProjectDeletionDispositionDialog::ProjectDeletionDispositionDialog(QWidget* parent, const ChatProject& project)
    : ProjectDeletionDispositionDialog(parent, buildParts(project))
{
}

ProjectDeletionDispositionDialog::ProjectDeletionDispositionDialog(QWidget* parent, Parts parts)
    : ResponsiveDialog(parent, parts.frame)
    , keep_(parts.keep)
    , deleteManaged_(parts.deleteManaged)
    , execute_(parts.execute)
{
    whenScopeChosen(keep_, this, [this] { select(llm::PROJECT_WORKSPACE_DISPOSITION_KEEP); });
    if (deleteManaged_) {
        whenScopeChosen(deleteManaged_, this, [this] { select(llm::PROJECT_WORKSPACE_DISPOSITION_DELETE_MANAGED); });
    }
    // Cancel leaves selected_ as it was; the false result is what tells it apart from a confirmed
    // "keep".
    connect(parts.cancel, &QPushButton::clicked, this, [this] { finishWith(false); });
    connect(execute_, &QPushButton::clicked, this, [this] { finishWith(true); });
}

void ProjectDeletionDispositionDialog::select(llm::ProjectWorkspaceDisposition disposition)
{
    selected_ = disposition;
    execute_->setText(disposition == llm::PROJECT_WORKSPACE_DISPOSITION_DELETE_MANAGED
            ? tolvane::tr(QStringLiteral("project.delete.execute_managed"))
            : tolvane::tr(QStringLiteral("project.delete.execute_keep")));
    // The accessible name is set along with the text, so that a screen reader doesn't go on
    // announcing the label of the earlier choice.
    execute_->setAccessibleName(execute_->text());
}

QCoro::Task<std::optional<llm::ProjectWorkspaceDisposition>> ProjectDeletionDispositionDialog::show(QWidget* parent,
    ChatProject project)
{
    QPointer<ProjectDeletionDispositionDialog> dialog = new ProjectDeletionDispositionDialog(parent, project);
    // The reader uses the raw pointer to fetch the disposition from the dialog, so it may run only
    // while the dialog still exists.
    return showSelfDeletingDialogReading(dialog, [raw = dialog.data()] { return raw->selected(); });
}

} // namespace tolvane
