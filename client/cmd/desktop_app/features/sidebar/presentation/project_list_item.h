#pragma once

// One project of the list: its row and, while expanded, its task tree below it (made the first
// time the project is unfolded, then kept and hidden while it is folded).
//
//   auto* item = new ProjectListItem(project, model, actions);
//   item->update(project, rowInputs);

#include "features/sidebar/presentation/project_sidebar_project_row.h"
#include "features/sidebar/presentation/sidebar_model.h"
#include "features/sidebar/presentation/thread_branch_actions.h"

#include <QWidget>

class QVBoxLayout;

namespace tolvane {

class ProjectThreadTree;

class ProjectListItem : public QWidget {
    Q_OBJECT
public:
    ProjectListItem(const ChatProject& project, ProjectSidebarProjectRow::Inputs inputs, SidebarModel& model,
        ThreadBranchActions& actions, QWidget* parent = nullptr);

    void update(const ChatProject& project, ProjectSidebarProjectRow::Inputs inputs);
    ProjectSidebarProjectRow* row() const { return row_; }
    // Null until the project is first unfolded; hidden while it is folded.
    ProjectThreadTree* tree() const { return tree_; }

private:
    SidebarModel& model_;
    ThreadBranchActions& actions_;
    QVBoxLayout* column_;
    ProjectSidebarProjectRow* row_;
    ProjectThreadTree* tree_ = nullptr;
};

} // namespace tolvane
