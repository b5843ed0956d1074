/*
 * Asks for a project's new name and hands the trimmed text to a callback. The field and buttons
 * are built before the base class, which needs their frame, and the dialog deletes itself once
 * closed.
 */
#include "features/sidebar/presentation/project_rename_dialog.h"

#include "core/i18n/tr.h"
#include "core/widgets/dialogs/open_deleting_on_close.h"

#include <QLineEdit>
#include <QPushButton>

namespace tolvane {

ProjectRenameDialog::Parts ProjectRenameDialog::buildParts(const ChatProject& project)
{
    return renameFieldParts({.title = tolvane::tr(QStringLiteral("project.rename.title"), QStringLiteral("重命名项目")),
                                .fieldLabel = tolvane::tr(QStringLiteral("project.rename.hint"), QStringLiteral("输入项目名称")),
                                .fieldKey = QStringLiteral("project_rename_input"),
                                .cancelKey = QStringLiteral("project_rename_cancel"),
                                .confirmLabel = tolvane::tr(QStringLiteral("common.confirm"), QStringLiteral("确定")),
                                .confirmKey = QStringLiteral("project_rename_confirm")},
        project.title);
}

ProjectRenameDialog::ProjectRenameDialog(QWidget* parent, const ChatProject& project, Rename onRename)
    : ProjectRenameDialog(parent, std::move(onRename), buildParts(project))
{
}

ProjectRenameDialog::ProjectRenameDialog(QWidget* parent, Rename onRename, Parts parts)
    : ResponsiveDialog(parent, parts.frame)
    , onRename_(std::move(onRename))
    , field_(parts.field)
    , confirm_(parts.confirm)
{
    // Cancelling finishes without running the callback.
    connect(parts.cancel, &QPushButton::clicked, this, [this] { finishWith(false); });
    connect(confirm_, &QPushButton::clicked, this, &ProjectRenameDialog::confirm);
    focusRenameFieldOnShow(field_);
}

// The callback runs before finishWith, while the dialog and its field are still in place. "  Foo "
// is passed on as "Foo"; blanks become an empty string, which still closes the dialog with true
// and which renameProject ignores.
void ProjectRenameDialog::confirm()
{
    if (onRename_) {
        onRename_(field_->text().trimmed());
    }
    finishWith(true);
}

// The returned pointer does not own the dialog and dangles after closing, so hold it in a QPointer
// if it is kept.
ProjectRenameDialog* ProjectRenameDialog::open(QWidget* parent, const ChatProject& project, Rename onRename)
{
    return openDeletingOnClose(new ProjectRenameDialog(parent, project, std::move(onRename)));
}

} // namespace tolvane
