// Which run is current and which runs are watched, from the run list alone.

#include "features/run_workspace/state/run_selection.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// Just the id and the status are filled in; the other fields of the run keep their defaults, so
// the answers below can rest on nothing else that a test sets.
RunInfo run(const char* id, const char* status)
{
    RunInfo info;
    info.runId = QString::fromLatin1(id);
    info.status = QString::fromLatin1(status);
    return info;
}

TEST(RunSelection, TheFirstResumableRunInListOrderElseTheFirstRun)
{
    // Both b (waiting_user) and c (running) could be resumed in the first case, and b wins by its
    // place in the list. An unspecified status does not count as resumable, so pending b is chosen
    // over a. An empty list gives no id at all, not an empty string.
    const struct {
        std::vector<RunInfo> runs;
        std::optional<QString> current;
    } cases[] = {
        {{run("a", "completed"), run("b", "waiting_user"), run("c", "running")}, QStringLiteral("b")},
        {{run("a", "completed"), run("b", "failed")}, QStringLiteral("a")},
        {{run("a", "unspecified"), run("b", "pending")}, QStringLiteral("b")},
        {{}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(selectCurrentRunId(c.runs), c.current) << c.runs.size();
}

TEST(RunSelection, EndedRunsAreNotWatchedUnlessTheyAreStillExecuting)
{
    // A status the code does not know, such as something_new, is still watched.
    for (const char* status : {"pending", "running", "waiting_user", "unspecified", "something_new"})
        EXPECT_TRUE(shouldWatchRun(run("r", status))) << status;
    for (const char* status : {"completed", "failed", "cancelled", "interrupted"})
        EXPECT_FALSE(shouldWatchRun(run("r", status))) << status;
    EXPECT_FALSE(shouldWatchRun(std::nullopt));

    const auto r1 = QStringLiteral("r1");
    // Without an id in the third place no watch starts, even for a run listed as running. An empty
    // string counts as no id.
    EXPECT_FALSE(shouldStartRunWatch(r1, run("r1", "running"), std::nullopt));
    EXPECT_FALSE(shouldStartRunWatch(r1, run("r1", "running"), QString()));
    // The executing run is watched even while the list still shows it ended (or not at all).
    EXPECT_TRUE(shouldStartRunWatch(r1, run("r1", "completed"), r1));
    EXPECT_TRUE(shouldStartRunWatch(r1, std::nullopt, r1));
    EXPECT_FALSE(shouldStartRunWatch(std::nullopt, run("r1", "completed"), r1));
    EXPECT_TRUE(shouldStartRunWatch(QStringLiteral("r2"), run("r1", "unspecified"), r1));
}

} // namespace
} // namespace tolvane
