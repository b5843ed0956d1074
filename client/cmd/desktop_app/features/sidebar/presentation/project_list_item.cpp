/*
 * Stacks a project's row above its task tree and passes each change on to both. Construction ends
 * in the same update() that later changes use, so an item that starts unfolded has its tree at
 * once.
 */
#include "features/sidebar/presentation/project_list_item.h"

#include "features/sidebar/presentation/project_thread_tree.h"

#include <QPointer>
#include <QVBoxLayout>

namespace tolvane {

ProjectListItem::ProjectListItem(const ChatProject& project, ProjectSidebarProjectRow::Inputs inputs, SidebarModel& model,
    ThreadBranchActions& actions, QWidget* parent)
    : QWidget(parent)
    , model_(model)
    , actions_(actions)
    , column_(new QVBoxLayout(this))
    , row_(new ProjectSidebarProjectRow(inputs))
{
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    column_->addWidget(row_);
    update(project, std::move(inputs));
}

void ProjectListItem::update(const ChatProject& project, ProjectSidebarProjectRow::Inputs inputs)
{
    // Read before the inputs are moved into the row on the next line.
    const bool expanded = inputs.isExpanded;
    row_->setInputs(std::move(inputs));
    // Folded, the tree is kept out of sight: unfolded again, it shows its rows as they stand.
    if (!tree_ && expanded) {
        // The tree gets a callback that returns keyboard focus to the row; the guarded pointer
        // makes it do nothing once the row is gone.
        tree_ = new ProjectThreadTree(project, model_, actions_, [row = QPointer<ProjectSidebarProjectRow>(row_)] {
            if (row) {
                row->setFocus(Qt::OtherFocusReason);
            }
        });
        column_->addWidget(tree_);
    } else if (tree_) {
        // Only a tree from an earlier update needs the project, since a new one received it in its
        // constructor. A folded tree is updated too.
        tree_->setProject(project);
    }
    if (tree_) {
        tree_->setVisible(expanded);
    }
}

} // namespace tolvane
