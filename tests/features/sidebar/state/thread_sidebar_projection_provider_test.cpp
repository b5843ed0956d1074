/*
 * Checks how the sidebar's providers turn listings and failures into state. A failed project list
 * fails the whole projection, while a failed task list only adds its project's id to an otherwise
 * usable result. The thread tree and ancestry providers are checked separately for the empty id
 * and for both ways a query can fail.
 */
#include "sidebar_entry_ids.h"
#include "sidebar_fixture.h"

namespace tolvane {
namespace {

using test::ids;
using test::userThread;

TEST_F(SidebarTest, NoProjectsGiveAnEmptyProjection)
{
    loadProjects({});

    const auto projection = settledProjection();

    ASSERT_TRUE(projection.hasValue());
    EXPECT_EQ(projection.value(), ThreadSidebarProjection());
}

TEST_F(SidebarTest, AFailedProjectListFailsTheProjection)
{
    // Queued before anything reads the provider, since the first read starts the load.
    projectService.listProjects.pushFailure(kUnavailable);

    EXPECT_TRUE(QTest::qWaitFor([&] { return container.read(threadSidebarProjectionProvider).hasError(); }));
}

TEST_F(SidebarTest, AFailedTaskListNamesItsProjectUntilARetryReadsIt)
{
    store.add(userThread("a1", "pa"));
    store.add(userThread("b1", "pb"));
    store.add(userThread("c1", "pc"));
    loadProjects({listedProject("pa"), listedProject("pb"), listedProject("pc")});
    // Refused in the order pc, pb, while the expected ids are pb, pc: the order of the refusals
    // must not show in the result.
    store.refuseListings("pc");
    store.refuseListings("pb");

    auto projection = settledProjection();

    ASSERT_TRUE(projection.hasValue());
    EXPECT_EQ(ids(projection.value().recent), std::vector<std::string>{"a1"});
    EXPECT_EQ(projection.value().failedProjectIds, (QStringList{QStringLiteral("pb"), QStringLiteral("pc")}));

    // Invalidating the projection alone reads the cached failures again.
    store.refuseListings("pb", false);
    container.invalidate(threadSidebarProjectionProvider);
    // Still two failures although pb would now answer, because the task lists themselves were not
    // read again.
    EXPECT_EQ(settledProjection().value().failedProjectIds.size(), 2);
    // Drops the cached failures, so both projects are asked again: pb now contributes b1 next to
    // a1, and pc is still refused and stays named.
    retryFailedSidebarProjects(container);
    projection = settledProjection();

    ASSERT_TRUE(projection.hasValue());
    EXPECT_EQ(projection.value().recent.size(), 2u);
    EXPECT_EQ(projection.value().failedProjectIds, QStringList{QStringLiteral("pc")});
}

TEST_F(SidebarTest, AncestryOfNoThreadIsEmptyWithoutACall)
{
    // A null QString stands for having no thread; the provider must settle on an empty list
    // instead of sending a request with an empty id.
    ThreadListNotifier& ancestry = container.read(threadAncestryProvider(QString()));

    ASSERT_TRUE(QTest::qWaitFor([&] { return !ancestry.state().isLoading(); }));
    ASSERT_TRUE(ancestry.state().hasValue());
    EXPECT_TRUE(ancestry.state().value().threads.empty());
    EXPECT_TRUE(threadService.getThreadAncestry.requests().empty());
}

TEST_F(SidebarTest, QueryFailuresAreTheirErrorValue)
{
    // Two kinds of failure: the tree call fails outright, while the ancestry call succeeds but its
    // response carries an error code. Both must end up as the provider's error, so a successful
    // call alone is not enough.
    threadService.listThreadTree.pushFailure(kUnavailable);
    llm::GetThreadAncestryResponse refused;
    refused.mutable_error()->set_code(brivanta::client::common::ERROR_CODE_NOT_FOUND);
    threadService.getThreadAncestry.pushSuccess(refused);

    // Both are read before waiting, because the read is what starts each load.
    ThreadListNotifier& tree = container.read(threadTreeProvider(QStringLiteral("p1")));
    ThreadListNotifier& ancestry = container.read(threadAncestryProvider(QStringLiteral("t1")));

    EXPECT_TRUE(QTest::qWaitFor([&] { return tree.state().hasError() && ancestry.state().hasError(); }));
}

} // namespace
} // namespace tolvane
