/*
 * Builds a working sidebar for one test: the model is filled with two projects, then header,
 * divider and list are laid out over it in a themed window that is made active. Tests find rows
 * through projectRow() and taskRow(), send them events, and read the outcome from the recorded
 * actions or the three counters. To change what is shown they write to the model and call
 * publish(). The widget pointers belong to the widget tree, not to the struct.
 */
#pragma once

// The sidebar as the chat page lays it out (header, divider, project list) at a given width,
// over the fake model and actions, in a themed window with a feedback scope.

#include "sidebar_fakes.h"

#include "features/sidebar/presentation/project_list_item.h"
#include "features/sidebar/presentation/project_list_view.h"
#include "features/sidebar/presentation/task_sidebar_header.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"

#include "testing/fake_node_agent/pump_until.h"
#include "testing/themed_placement/themed_placement.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <memory>

namespace tolvane::test {

// Two projects: p1 (current, on t1) with t1 (pinned) and t2; p2 with t3 (recent).
inline void fillTwoProjects(FakeSidebarModel& model)
{
    // The path's last folder gives the row its name, so p1 reads "site" although its title is
    // "Alpha"; p2 has no path and reads "Beta".
    ChatProject p1 = project(QStringLiteral("p1"), QStringLiteral("Alpha"), QStringLiteral("/home/me/site/"));
    p1.threadId = QStringLiteral("t1");
    ChatProject p2 = project(QStringLiteral("p2"), QStringLiteral("Beta"));
    model.projectState = ProjectListState::data({p1, p2});
    model.current = p1;
    llm::Thread t1 = thread("t1", "p1", "Write the report");
    // Set before t1 is copied into the task list and the projection, which hold separate copies
    // from then on. A later change to one does not reach the other.
    t1.set_is_pinned(true);
    const llm::Thread t2 = thread("t2", "p1", "Check the figures");
    llm::Thread t3 = thread("t3", "p2", "Plan the trip");
    t3.set_unread_collaboration_count(3);
    model.tasks[QStringLiteral("p1")] = AsyncValue<Threads>::data({t1, t2});
    model.tasks[QStringLiteral("p2")] = AsyncValue<Threads>::data({t3});
    // A task can have two rows: t1 stands under "pinned" and in p1's tree, t3 under "recent" and
    // in p2's. t2 has its tree row only.
    model.projectionValue = AsyncValue<ThreadSidebarProjection>::data({.pinned = {{p1, t1}}, .recent = {{p2, t3}}, .failedProjectIds = {}});
}

struct SidebarFixture {
    explicit SidebarFixture(int width, bool dark = false)
        : placed(new QWidget, dark ? AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor)
                                   : AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor))
    {
        // Filled before the list is made, so the list's first build already has its rows.
        fillTwoProjects(model);
        scope.attachTo(placed.view()->window());
        auto* row = new QHBoxLayout(placed.view());
        row->setContentsMargins(0, 0, 0, 0);
        sidebar = new QWidget;
        sidebar->setFixedWidth(width);
        auto* column = new QVBoxLayout(sidebar);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        header = new TaskSidebarHeader([this] { ++newTasks; }, [this] { ++addWorkspaces; });
        column->addWidget(header);
        auto* divider = new QFrame;
        divider->setFrameShape(QFrame::HLine);
        divider->setFixedHeight(1);
        column->addWidget(divider);
        list = new ProjectListView(model, actions, [this] { ++createProjects; });
        column->addWidget(list, 1);
        row->addWidget(sidebar);
        // Takes the width left over, so that the sidebar keeps the width asked for.
        row->addStretch();
        // hasFocus() is true only in the active window, which the keyboard tests rely on.
        QApplication::setActiveWindow(placed.view()->window());
        QApplication::processEvents();
    }

    // The id must be one the list holds, as the item is dereferenced unchecked.
    ProjectSidebarProjectRow* projectRow(const QString& id) const { return list->item(id)->row(); }
    // The section tells apart two rows of one task, for instance "pinned" and "project_p1". The
    // result is null for a task that is unlisted or folded away.
    QWidget* taskRow(const QString& section, const QString& projectId, const QString& threadId) const
    {
        // Rows a rebuild replaced wait hidden for their deferred deletion.
        for (QWidget* row : list->findChildren<QWidget*>(MCPDebugKeys::llmTaskSidebarThread(section, projectId, threadId))) {
            // Measured against the list, so the answer does not depend on the window itself being
            // on screen.
            if (row->isVisibleTo(list)) {
                return row;
            }
        }
        return nullptr;
    }
    QImage shot() { return sidebar->grab().toImage(); }
    std::optional<AppFeedbackEvent> feedback() { return scope.read(appFeedbackProvider).state(); }

    // Members are destroyed in reverse order, so `placed` goes before the actions and the model
    // that its views were given by reference. Moving it above them would break that.
    ProviderContainer scope;
    FakeSidebarModel model;
    FakeThreadBranchActions actions;
    ThemedPlacement placed;
    QWidget* sidebar = nullptr;
    TaskSidebarHeader* header = nullptr;
    ProjectListView* list = nullptr;
    int newTasks = 0;
    int addWorkspaces = 0;
    int createProjects = 0;
};

} // namespace tolvane::test
