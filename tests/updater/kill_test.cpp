/*
 * Kills the updater at named points of a transaction and checks that the next command recovers. A
 * point is passed through an environment variable to the crash test binary; the follow-up then
 * runs without it and has to exit with 0. After that the target's VERSION file and the version
 * reported by the status command must match, and rollbacks show that the previous release can
 * still be reached. One further test stops a process instead of killing it, to hold two applies
 * side by side.
 */
#include "e2e_support.h"

#include <cctype>
#include <csignal>
#include <sys/wait.h>

namespace updater::e2e {
namespace {

// A test name for a transaction point ("atomic:state.json@2" -> "atomic_state_json_2").
std::string pointName(const ::testing::TestParamInfo<const char*>& info)
{
    // GoogleTest accepts only letters, digits and underscores here and needs unique names within a
    // suite, so two points of one suite must not differ in punctuation alone.
    std::string name = info.param;
    for (auto& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

// SIGKILL at every journal step and between the renames of a transaction, then the next
// command: the target must hold the old or the new release, and the state must name it.
class UpdaterKillTest : public UpdaterE2E {
protected:
    void killAt(const std::vector<std::string>& args, const std::string& point)
    {
        auto r = run(args, {{"UPDATER_TEST_KILL_AT", point}}, testing::crashTestBinary());
        // Also catches a misspelt point or one that is not reached: the command would then end
        // normally and report no SIGKILL.
        ASSERT_EQ(r.signal, SIGKILL) << point << " exit=" << r.exitCode << " " << r.err;
    }
    std::string stateVersion() const
    {
        // Asks the status command rather than reading the state file, so the check sees what a
        // user of the updater would see. A missing version gives an empty string, which matches no
        // installed version.
        auto s = run({"status", "--install-root", root()});
        return nlohmann::json::parse(s.out).value("product_version", "");
    }
    void expectConsistentTarget(const std::string& point) const
    {
        // The file must exist before its text is compared; a kill between the renames can leave no
        // target at all.
        ASSERT_TRUE(testing::exists(target() + "/VERSION")) << point;
        EXPECT_EQ(installedVersion(), stateVersion() + "\n") << point;
    }
    // The UI asks for an update from the version the state records.
    RunResult applyFromState() { return run(applyArgs(stateVersion())); }
    RunResult rollback() { return run({"rollback", "--install-root", root(), "--target-path", target()}); }
};

class UpdaterInstallKill : public UpdaterKillTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(UpdaterInstallKill, NextApplyFinishesWithAWorkingTargetAndChain)
{
    initTarget();
    fx.publish(ReleaseOptions{});
    killAt(applyArgs("1.0.0"), GetParam());
    // Depending on the point, the state names 1.0.0 or already 2.0.0. In the second case there is
    // nothing left to install, which also exits with 0, so both paths meet at 2.0.0 below.
    auto next = applyFromState();
    ASSERT_EQ(next.exitCode, 0) << GetParam() << ": " << next.err;
    expectConsistentTarget(GetParam());
    EXPECT_EQ(installedVersion(), "2.0.0\n");
    // The rollback chain survived: back to 1.0.0 and forward again.
    ASSERT_EQ(rollback().exitCode, 0) << GetParam();
    EXPECT_EQ(installedVersion(), "1.0.0\n");
    expectConsistentTarget(GetParam());
    EXPECT_FALSE(testing::exists(root() + "/update.lock")) << "the stale lock was replaced";
    // The second rollback goes forward again, because a rollback makes the release it leaves the
    // new previous one.
    ASSERT_EQ(rollback().exitCode, 0) << GetParam();
    EXPECT_EQ(installedVersion(), "2.0.0\n");
}

INSTANTIATE_TEST_SUITE_P(UpdaterPoints, UpdaterInstallKill,
                         ::testing::Values("journal:extracting", "journal:deactivating", "rename:between", "rename:done",
                                           "journal:activated", "state:written", "journal:committed"),
                         pointName);

TEST_F(UpdaterKillTest, ReconcileRestoresATargetLeftBetweenRenames)
{
    initTarget();
    fx.publish(ReleaseOptions{});
    // At this point the old target has been moved away and the new one is not yet in its place, so
    // the reconcile has to bring 1.0.0 back rather than just record it.
    killAt(applyArgs("1.0.0"), "rename:between");
    auto r = run({"init", "--reconcile", "--install-root", root(), "--target-path", target(), "--release-id", "r1",
                  "--product-version", "1.0.0"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(installedVersion(), "1.0.0\n");
    expectConsistentTarget("reconcile");
}

TEST_F(UpdaterKillTest, KillDuringRecoveryIsRecoveredNextTime)
{
    initTarget();
    fx.publish(ReleaseOptions{});
    killAt(applyArgs("1.0.0"), "rename:done");
    // This run first has to repair what the earlier one left, and is killed during that repair.
    // The third run therefore meets a half-finished recovery, not just a half-finished install.
    killAt(applyArgs("1.0.0"), "recover:between");
    auto next = applyFromState();
    ASSERT_EQ(next.exitCode, 0) << next.err;
    expectConsistentTarget("recover");
    EXPECT_EQ(installedVersion(), "2.0.0\n");
}

class UpdaterRollbackKill : public UpdaterKillTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(UpdaterRollbackKill, NextRollbackLeavesAWorkingTarget)
{
    initTarget();
    fx.publish(ReleaseOptions{});
    // A complete install comes first, so that the rollback to be killed has a previous release to
    // return to.
    ASSERT_EQ(run(applyArgs("1.0.0")).exitCode, 0);
    killAt({"rollback", "--install-root", root(), "--target-path", target()}, GetParam());
    // The version is not pinned after this: if the killed rollback had already taken effect, the
    // next one leads the other way. What must hold is that target and state agree.
    auto next = rollback();
    ASSERT_EQ(next.exitCode, 0) << GetParam() << ": " << next.err;
    expectConsistentTarget(GetParam());
    ASSERT_EQ(rollback().exitCode, 0) << GetParam();
    expectConsistentTarget(GetParam());
}

INSTANTIATE_TEST_SUITE_P(UpdaterPoints, UpdaterRollbackKill,
                         ::testing::Values("journal:deactivating", "rename:between", "rename:done", "state:written",
                                           "journal:rolled_back"),
                         pointName);

// Killed after the target was swapped and before the state says so, the UI reconciles with the
// version it reads from the target. Points under "rollback/" kill a rollback after an install.
class UpdaterReconcileKill : public UpdaterKillTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(UpdaterReconcileKill, StateNamesWhatTheTargetHoldsAndTheChainWorks)
{
    std::string point = GetParam();
    initTarget();
    fx.publish(ReleaseOptions{});
    // rfind with position 0 tests for a prefix. "rollback/" has 9 characters, so
    // "rollback/rename:done" becomes "rename:done", the name the updater is given.
    if (point.rfind("rollback/", 0) == 0) {
        point = point.substr(9);
        ASSERT_EQ(run(applyArgs("1.0.0")).exitCode, 0);
        killAt({"rollback", "--install-root", root(), "--target-path", target()}, point);
    } else {
        killAt(applyArgs("1.0.0"), point);
    }
    // Drops the newline, so "2.0.0\n" gives "2.0.0" and the release id "installed-2.0.0". That id
    // is not one the fixture published, so the reconcile has to cope with an id that differs from
    // the interrupted transaction's.
    const std::string found = installedVersion().substr(0, installedVersion().find('\n'));
    auto r = run({"init", "--reconcile", "--install-root", root(), "--target-path", target(), "--release-id",
                  "installed-" + found, "--product-version", found});
    ASSERT_EQ(r.exitCode, 0) << GetParam() << ": " << r.err;
    // Reconciling must adopt the version found in the target, not swap the files to suit the old
    // state.
    EXPECT_EQ(installedVersion(), found + "\n") << GetParam();
    expectConsistentTarget(GetParam());
    // With 2.0.0 found, the first rollback must lead to another version and the second back to
    // 2.0.0. A reconcile that lost the previous release would fail at the first.
    ASSERT_EQ(rollback().exitCode, 0) << GetParam();
    EXPECT_NE(installedVersion(), found + "\n") << GetParam();
    expectConsistentTarget(GetParam());
    ASSERT_EQ(rollback().exitCode, 0) << GetParam();
    EXPECT_EQ(installedVersion(), found + "\n") << GetParam();
    expectConsistentTarget(GetParam());
}

INSTANTIATE_TEST_SUITE_P(UpdaterPoints, UpdaterReconcileKill,
                         ::testing::Values("rename:done", "atomic:journal.json@3", "journal:activated", "atomic:state.json",
                                           "rollback/rename:done", "rollback/atomic:state.json"),
                         pointName);

// A second apply while the first is fetching the package: the two must not share the download.
TEST_F(UpdaterKillTest, ConcurrentApplyIsRefusedWhileTheFirstDownloads)
{
    initTarget();
    fx.publish(ReleaseOptions{});
    auto env = fx.env();
    // The first apply stops itself once the download is open, which holds it at a known place
    // without relying on timing.
    env["UPDATER_TEST_STOP_AT"] = "download:opened";
    testing::ChildProcess first(testing::crashTestBinary(), applyArgs("1.0.0"), env);
    int status = 0;
    // WUNTRACED makes waitpid return for a stopped child; without it the call would block, since a
    // stopped process does not exit. The child is not reaped by this, so first.wait() can still
    // collect its result.
    ASSERT_EQ(::waitpid(first.pid(), &status, WUNTRACED), first.pid());
    ASSERT_TRUE(WIFSTOPPED(status));

    auto second = run(applyArgs("1.0.0"));
    ::kill(first.pid(), SIGCONT);
    // The first process is resumed and collected before the second's result is checked, so a
    // failed check does not leave it stopped.
    auto firstResult = first.wait();
    EXPECT_EQ(second.exitCode, 1) << second.err;
    EXPECT_NE(second.err.find("已有更新事务正在运行或需要人工恢复"), std::string::npos) << second.err;
    ASSERT_EQ(firstResult.exitCode, 0) << firstResult.err;
    EXPECT_EQ(installedVersion(), "2.0.0\n");
    expectConsistentTarget("concurrent");
    ASSERT_EQ(rollback().exitCode, 0);
    EXPECT_EQ(installedVersion(), "1.0.0\n");
}

class UpdaterVersionedKill : public UpdaterKillTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(UpdaterVersionedKill, RetryCommitsTheRelease)
{
    // In versioned mode releases live under versions/, so r1 needs a folder there before it is
    // recorded as active; the rollback at the end returns to it.
    testing::writeFile(root() + "/versions/r1/VERSION", "1.0.0\n");
    initTarget("versioned");
    ReleaseOptions release;
    release.activationMode = "versioned";
    fx.publish(release);
    killAt(applyArgs("1.0.0"), GetParam());
    const std::string active = nlohmann::json::parse(run({"status", "--install-root", root()}).out)["active_release_id"];
    // The kill may fall before or after the switch, so the active release can be r1 or r2.
    // Whichever the state names must have its folder.
    EXPECT_TRUE(testing::exists(root() + "/versions/" + active)) << GetParam();
    auto next = applyFromState();
    ASSERT_EQ(next.exitCode, 0) << GetParam() << ": " << next.err;
    EXPECT_EQ(state()["active_release_id"], "r2") << GetParam();
    EXPECT_EQ(testing::readFile(root() + "/versions/r2/payload/VERSION"), "2.0.0\n");
    ASSERT_EQ(rollback().exitCode, 0) << GetParam();
    // Returning to r1 shows that neither the kill nor the retry replaced it as the previous
    // release.
    EXPECT_EQ(state()["active_release_id"], "r1");
}

INSTANTIATE_TEST_SUITE_P(UpdaterPoints, UpdaterVersionedKill,
                         ::testing::Values("journal:extracting", "journal:deactivating", "rename:done", "state:written",
                                           "journal:committed"),
                         pointName);

} // namespace
} // namespace updater::e2e
