/*
 * Checks in one table how the route for a new task follows from the list state and the current
 * project, where a list that is loading or has failed blocks the route even if it still carries
 * projects.
 */
#include "features/sidebar/domain/sidebar_new_task_route.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tolvane {
namespace {

using Projects = AsyncValue<std::vector<ChatProject>>;
using Kind = SidebarNewTaskRouteKind;

TEST(SidebarNewTaskRouteTest, RouteByCurrentProjectAndListState)
{
    const ChatProject a{.id = QStringLiteral("a"), .threadId = QStringLiteral("t")};
    const ChatProject b{.id = QStringLiteral("b")};
    const ChatProject unsaved{};
    const Projects listed = Projects::data({a, b});
    const auto failure = std::make_exception_ptr(std::runtime_error("offline"));

    struct Case {
        const char* name;
        const ChatProject* current;
        Projects projects;
        Kind kind;
    };
    // Rows two and four keep the list with a in it, so the block comes from the state and not from
    // a missing project. The last two rows differ in the list alone: projects to choose from, or
    // none.
    const std::vector<Case> cases{
        {"first load", &a, Projects::loading(), Kind::blocked},
        {"reload that still shows the list", &a, listed.toLoading(), Kind::blocked},
        {"failed load", &a, Projects::error(failure), Kind::blocked},
        {"failed reload that keeps the list", &a, listed.toError(failure), Kind::blocked},
        {"current project listed", &a, listed, Kind::useCurrent},
        {"current project no longer listed", &a, Projects::data({b}), Kind::chooseWorkspace},
        {"current project without an id", &unsaved, listed, Kind::chooseWorkspace},
        {"no current project", nullptr, listed, Kind::chooseWorkspace},
        {"no projects at all", nullptr, Projects::data({}), Kind::createWorkspace},
    };
    for (const auto& c : cases) {
        const SidebarNewTaskRoute route = resolveSidebarNewTaskRoute(c.current, c.projects);
        EXPECT_EQ(route.kind, c.kind) << c.name;
        // A project comes with the route just when the current one is used.
        EXPECT_EQ(route.project.has_value(), c.kind == Kind::useCurrent) << c.name;
    }
    EXPECT_EQ(resolveSidebarNewTaskRoute(&a, listed).project, a);
}

} // namespace
} // namespace tolvane
