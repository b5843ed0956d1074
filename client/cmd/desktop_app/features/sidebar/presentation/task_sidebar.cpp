#include "features/sidebar/presentation/task_sidebar.h"

#include "core/widgets/layout/box_layout.h"
#include "features/sidebar/presentation/project_list_view.h"
#include "features/sidebar/presentation/sidebar_model.h"
#include "features/sidebar/presentation/task_sidebar_header.h"

#include <QFrame>
#include <QVBoxLayout>

namespace tolvane {

TaskSidebar::TaskSidebar(SidebarModel& model, ThreadBranchActions& actions, Callbacks callbacks, QWidget* parent)
    : QWidget(parent)
    , model_(model)
    , callbacks_(std::move(callbacks))
    , header_(new TaskSidebarHeader({}, callbacks_.addWorkspace))
    , list_(new ProjectListView(model, actions, callbacks_.createProject))
{
    setObjectName(QStringLiteral("task_sidebar"));
    auto* column = columnLayout(this, {0, 0, 0, 0}, 0);
    column->addWidget(header_);
    auto* divider = new QFrame;
    divider->setProperty("role", QStringLiteral("divider"));
    divider->setFixedHeight(1);
    column->addWidget(divider);
    column->addWidget(list_, 1);
    connect(&model_, &SidebarModel::changed, this, &TaskSidebar::followProjects);
    followProjects();
}

void TaskSidebar::followProjects()
{
    const auto& projects = model_.projects();
    const bool settled = projects.hasValue() && !projects.isLoading() && !projects.hasError();
    header_->setNewTask(settled ? callbacks_.newTask : std::function<void()>());
}

} // namespace tolvane
