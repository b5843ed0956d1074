// The sidebar as the chat page places it: header, divider, project list; new task offered only
// while the project list is settled.

#include "sidebar_fakes.h"

#include "features/sidebar/presentation/project_list_view.h"
#include "features/sidebar/presentation/task_sidebar.h"
#include "features/sidebar/presentation/task_sidebar_header.h"

#include <QFrame>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <stdexcept>

namespace tolvane::test {
namespace {

// Checks the sidebar's layout and the callbacks behind its header buttons against fake model and
// actions. The tests drive it through its real buttons and count the calls that reach the
// callbacks. Counters and fakes are declared before the sidebar, which refers to them and so must
// be destroyed first.
TEST(TaskSidebar, HeaderDividerAndListInAColumn)
{
    FakeSidebarModel model;
    FakeThreadBranchActions actions;
    int addWorkspaces = 0;
    TaskSidebar sidebar(model, actions, {.newTask = [] {}, .addWorkspace = [&] { ++addWorkspaces; }, .createProject = [] {}});
    auto* column = static_cast<QVBoxLayout*>(sidebar.layout());
    // Fatal, because itemAt() returns null past the end and the lines below dereference its
    // result.
    ASSERT_EQ(column->count(), 3);
    EXPECT_EQ(column->itemAt(0)->widget(), sidebar.header());
    auto* divider = qobject_cast<QFrame*>(column->itemAt(1)->widget());
    ASSERT_NE(divider, nullptr);
    EXPECT_EQ(divider->maximumHeight(), 1);
    EXPECT_EQ(column->itemAt(2)->widget(), sidebar.list());
    sidebar.header()->addWorkspaceButton()->click();
    EXPECT_EQ(addWorkspaces, 1);
}

// One sidebar passes through all the states in turn, so the button must also change on a live
// update: off, on, then off for the last three.
TEST(TaskSidebar, NewTaskOnlyWhileTheProjectListIsSettled)
{
    const ProjectListState listed = ProjectListState::data({project(QStringLiteral("p1"), QStringLiteral("Alpha"))});
    const auto failure = std::make_exception_ptr(std::runtime_error("down"));
    const struct {
        const char* name;
        ProjectListState state;
        bool offered;
    } cases[] = {
        {"first load", ProjectListState::loading(), false},
        {"listed", listed, true},
        {"reloading", listed.toLoading(), false},
        {"failed after a list", listed.toError(failure), false},
        {"failed", ProjectListState::error(failure), false},
    };
    FakeSidebarModel model;
    FakeThreadBranchActions actions;
    int newTasks = 0;
    TaskSidebar sidebar(model, actions, {.newTask = [&] { ++newTasks; }, .addWorkspace = [] {}, .createProject = [] {}});
    for (const auto& c : cases) {
        model.projectState = c.state;
        model.publish();
        QPushButton* button = sidebar.header()->newTaskButton();
        EXPECT_EQ(button->isEnabled(), c.offered) << c.name;
        const int before = newTasks;
        // QAbstractButton::click() does nothing on a disabled button, so the difference is 0 there
        // and 1 only for "listed".
        button->click();
        EXPECT_EQ(newTasks - before, c.offered ? 1 : 0) << c.name;
    }
}

} // namespace
} // namespace tolvane::test
