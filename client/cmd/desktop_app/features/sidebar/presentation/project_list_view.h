#pragma once

// The sidebar's project list: the reconciliation banner, then the projects (placeholders on the
// first load, the load failure, or the sections with one row and task tree per project, or the
// empty state), with the project menu's rename, local title and delete flows.
//
//   auto* list = new ProjectListView(model, actions, [this] { addWorkspace(); });

#include "features/sidebar/presentation/project_list_item.h"
#include "features/sidebar/presentation/project_sidebar_project_row.h"
#include "features/sidebar/presentation/sidebar_model.h"
#include "features/sidebar/presentation/thread_branch_actions.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>

class QStackedLayout;

namespace tolvane {

class ProjectListItem;
class TaskSidebarSections;

// Named apart from the ProjectList record of the project state.
class ProjectListView : public QWidget {
    Q_OBJECT
public:
    ProjectListView(SidebarModel& model, ThreadBranchActions& actions, std::function<void()> onCreateProject,
        QWidget* parent = nullptr);

    TaskSidebarSections* sections() const { return sections_; }
    ProjectListItem* item(const QString& projectId) const { return items_.value(projectId); }
    bool isCollapsed(const QString& projectId) const { return collapsed_.contains(projectId); }

    void handleAction(const QString& action, const ChatProject& project);
    void toggleProject(const QString& projectId, bool expanded);

private:
    void rebuild();
    void buildProjectRows(const ProjectList& projects);
    ProjectSidebarProjectRow::Inputs rowInputs(const ChatProject& project);
    void focusProject(const QString& projectId);

    SidebarModel& model_;
    ThreadBranchActions& actions_;
    std::function<void()> onCreateProject_;
    QSet<QString> collapsed_;
    QHash<QString, QPointer<ProjectListItem>> items_;
    QStackedLayout* stack_;
    QWidget* placeholders_;
    QWidget* failure_;
    TaskSidebarSections* sections_;
    QPointer<QWidget> empty_;
};

} // namespace tolvane
