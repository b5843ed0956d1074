/*
 * Drives the installer on real folders: a test builds a package and a matching manifest, installs
 * it into a temporary root, then reads back the target, the state and the journal. Replacing a
 * target needs initializeExisting first, while a versioned install starts from an empty root. The
 * failure tests break one step, such as extraction, the health check or the state write, and
 * expect the old version to remain. One test calls the health program runner directly.
 */
#include "internal/health/health.h"
#include "internal/update/installer.h"
#include "release_fixture.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace updater {
namespace {

using testing::fileEntry;

// Installs packages straight through the installer, without the release server.
class UpdaterInstallerTest : public ::testing::Test {
protected:
    // The target holds 1.0.0, but the install root is left uncreated; tests that need a recorded
    // release call initializeExisting themselves.
    void SetUp() override
    {
        testing::writeFile(target() + "/VERSION", "1.0.0\n");
        installer.installRoot = dir / "root";
        installer.targetPath = target();
    }
    std::string target() const { return dir / "target"; }

    // A manifest of release r2 whose package holds the given check program.
    Manifest manifestWith(const std::string& mode, const std::string& checkScript = "#!/bin/sh\nexit 0\n",
                          int timeoutSeconds = 5)
    {
        return manifestOf(mode, {fileEntry("payload/VERSION", "2.0.0\n"), fileEntry("check.sh", checkScript, 0755)},
                          timeoutSeconds);
    }
    Manifest manifestOf(const std::string& mode, const std::vector<testing::PackageEntry>& entries, int timeoutSeconds = 5)
    {
        // The same bytes go to disk and into the release options, so the manifest describes the
        // file that install() opens. A test that wants a mismatch rewrites the file afterwards.
        const std::string package = testing::makeTarGz(entries);
        testing::writeFile(dir / "package.tar.gz", package);
        testing::ReleaseOptions release;
        release.activationMode = mode;
        release.package = package;
        release.healthTimeout = timeoutSeconds;
        auto manifest = parseManifest(fixtureManifest(release));
        EXPECT_TRUE(manifest.ok()) << manifest.error().message();
        return manifest.value();
    }
    Status install(const Manifest& m) { return installer.install(Deadline::none(), m, dir / "package.tar.gz", m.artifacts[0]); }
    std::string journalStage() const
    {
        auto j = nlohmann::json::parse(testing::readFile(dir / "root/journal.json"));
        // Joins stage and error code, as in "failed/extract_failed"; a journal without an error
        // code gives "committed/" with nothing after the slash.
        return j["stage"].get<std::string>() + "/" + j.value("error_code", "");
    }
    static std::string fixtureManifest(const testing::ReleaseOptions& release);

    testing::TempDir dir;
    Installer installer;
};

std::string UpdaterInstallerTest::fixtureManifest(const testing::ReleaseOptions& release)
{
    // Built on first use and shared by all tests of this process, so a test must not depend on
    // changing it.
    static testing::ReleaseFixture fixture;
    return fixture.manifestFor(release).dump();
}

TEST_F(UpdaterInstallerTest, InstallerArtifactsAreRefusedBeforeTheLock)
{
    Manifest m = manifestWith("replace_target");
    // Works on a copy, so the manifest still lists the artifact with its original purpose.
    Artifact a = m.artifacts[0];
    a.purpose = "installer";
    EXPECT_EQ(installer.install(Deadline::none(), m, dir / "package.tar.gz", a)->message(), "只允许安装自动更新制品");
    // The root would exist if the installer had begun a transaction, so its absence shows that the
    // refusal came first.
    EXPECT_FALSE(testing::exists(dir / "root"));
}

TEST_F(UpdaterInstallerTest, UninitialisedRootIsNotOverwritten)
{
    // There is no initializeExisting here: the target has files that no state accounts for, and
    // they must survive.
    auto err = install(manifestWith("replace_target"));
    ASSERT_TRUE(err);
    EXPECT_EQ(err->message(), "系统安装目标尚未初始化，拒绝覆盖");
    EXPECT_FALSE(testing::exists(dir / "root/staging/r2"));
    EXPECT_EQ(testing::readFile(target() + "/VERSION"), "1.0.0\n");
}

TEST_F(UpdaterInstallerTest, FailingHealthCheckLeavesTheTargetAndIsJournalled)
{
    ASSERT_FALSE(installer.initializeExisting("r1", "1.0.0", "allowed", "replace_target"));
    auto err = install(manifestWith("replace_target", "#!/bin/sh\necho bad\nexit 3\n"));
    ASSERT_TRUE(err);
    // The message carries the exit status and, in brackets, what the program printed, without its
    // newline.
    EXPECT_EQ(err->message(), "新版本健康检查失败: exit status 3 (bad)");
    EXPECT_EQ(journalStage(), "failed/health_check_failed");
    EXPECT_EQ(testing::readFile(target() + "/VERSION"), "1.0.0\n");
    EXPECT_FALSE(testing::exists(dir / "root/staging/r2"));
}

TEST_F(UpdaterInstallerTest, BrokenPackageIsJournalledAsExtractFailed)
{
    ASSERT_FALSE(installer.initializeExisting("r1", "1.0.0", "allowed", "replace_target"));
    Manifest m = manifestWith("replace_target");
    // Replaces the package after the manifest was made from a good one, so the failure arises
    // while unpacking, at the entry that climbs out with "..".
    testing::writeFile(dir / "package.tar.gz", testing::makeTarGz({fileEntry("../evil", "x")}));
    EXPECT_EQ(install(m)->message(), "压缩包路径越界: ../evil");
    EXPECT_EQ(journalStage(), "failed/extract_failed");
}

TEST(UpdaterHealthTest, OverrunningCheckIsKilledAndEnvironmentIsOnlyPath)
{
    testing::TempDir dir;
    testing::writeFile(dir / "slow.sh", "#!/bin/sh\necho started\nsleep 5\n", 0755);
    const auto start = std::chrono::steady_clock::now();
    // The shell's sleep inherits its output and would hold it for five seconds. Returning within
    // three shows that the runner does not wait for that, and "started" shows that output written
    // before the kill is kept.
    auto err = runHealthProgram(Deadline::none(), dir.path(), "slow.sh", {}, std::chrono::milliseconds(200));
    ASSERT_TRUE(err);
    EXPECT_EQ(err->message(), "新版本健康检查失败: signal: killed (started)");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));

    // The script succeeds only if HOME is empty, PATH is set and the first argument arrives as
    // "ok", so one exit code covers all three.
    testing::writeFile(dir / "env.sh", "#!/bin/sh\n[ -z \"$HOME\" ] && [ -n \"$PATH\" ] && [ \"$1\" = ok ]\n", 0755);
    EXPECT_FALSE(runHealthProgram(Deadline::none(), dir.path(), "env.sh", {"ok"}, std::chrono::seconds(5)));
    EXPECT_EQ(runHealthProgram(Deadline::none(), dir.path(), "../x", {}, std::chrono::seconds(5))->message(),
              "健康检查程序路径越界");
}

TEST_F(UpdaterInstallerTest, VersionedInstallCommitsOnceAndRollsBack)
{
    Manifest m = manifestWith("versioned");
    // Unlike replace_target, this mode installs into a root that was never initialised, since it
    // puts the release in its own folder and overwrites nothing.
    ASSERT_FALSE(install(m));
    auto state = installer.status().value();
    EXPECT_EQ(state.activeReleaseId, "r2");
    EXPECT_EQ(state.activationMode, "versioned");
    EXPECT_EQ(testing::readFile(dir / "root/versions/r2/payload/VERSION"), "2.0.0\n");
    EXPECT_EQ(journalStage(), "committed/");
    EXPECT_EQ(install(m)->message(), "目标 release 已经安装");
    // The first install has no predecessor, and the refused second one must not have recorded r2
    // as its own.
    EXPECT_EQ(installer.rollback()->message(), "没有可回滚的 previous 版本");
}

TEST_F(UpdaterInstallerTest, UnwritableStateUndoesTheActivation)
{
    ASSERT_FALSE(installer.initializeExisting("r1", "1.0.0", "allowed", "replace_target"));
    // A folder with the temporary file's name makes writing the state fail. It is created after
    // initializeExisting, which has to write its own state first, so only the install meets it.
    std::filesystem::create_directories(dir / "root/state.json.tmp");
    auto err = install(manifestWith("replace_target"));
    ASSERT_TRUE(err);
    EXPECT_NE(err->message().find("state.json.tmp"), std::string::npos);
    // Files and state must agree again: the target is back at 1.0.0 and the state still names r1.
    EXPECT_EQ(testing::readFile(target() + "/VERSION"), "1.0.0\n");
    EXPECT_EQ(installer.status().value().activeReleaseId, "r1");
}

TEST_F(UpdaterInstallerTest, ReinstallingTheActiveReleaseKeepsTheRollbackChain)
{
    ASSERT_FALSE(installer.initializeExisting("r1", "1.0.0", "allowed", "replace_target"));
    const Manifest m = manifestWith("replace_target");
    ASSERT_FALSE(install(m));
    auto again = install(m);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->message(), "目标 release 已经安装");
    // If the refused install had moved r2 into the previous slot, the rollback below could no
    // longer reach 1.0.0.
    EXPECT_EQ(installer.status().value().previousReleaseId, "r1");
    EXPECT_EQ(testing::readFile(target() + "/VERSION"), "2.0.0\n");
    ASSERT_FALSE(installer.rollback());
    EXPECT_EQ(testing::readFile(target() + "/VERSION"), "1.0.0\n");
}

TEST_F(UpdaterInstallerTest, PayloadThatIsALinkIsNotActivated)
{
    ASSERT_FALSE(installer.initializeExisting("r1", "1.0.0", "allowed", "replace_target"));
    // The link points at itself, so it never resolves to a folder or file. The check program is an
    // empty script that exits 0, which leaves the payload as the only reason to refuse.
    auto err = install(manifestOf("replace_target",
                                  {testing::symlinkEntry("payload", "payload"), fileEntry("check.sh", "#!/bin/sh\n", 0755)}));
    ASSERT_TRUE(err);
    EXPECT_EQ(err->message(), "更新制品 payload 必须是真实目录或文件");
    EXPECT_EQ(testing::readFile(target() + "/VERSION"), "1.0.0\n");
    EXPECT_EQ(installer.status().value().activeReleaseId, "r1");
}

// A killed install leaves its release unpacked; the next transaction may concern another one.
TEST_F(UpdaterInstallerTest, EveryTransactionStartsWithAnEmptyStaging)
{
    ASSERT_FALSE(installer.initializeExisting("r1", "1.0.0", "allowed", "replace_target"));
    // r9 stands for what another transaction left behind. It is planted again before the rollback,
    // because install and rollback must each clear staging.
    testing::writeFile(dir / "root/staging/r9/payload/VERSION", "9.0.0\n");
    ASSERT_FALSE(install(manifestWith("replace_target")));
    EXPECT_FALSE(testing::exists(dir / "root/staging/r9"));
    testing::writeFile(dir / "root/staging/r9/payload/VERSION", "9.0.0\n");
    ASSERT_FALSE(installer.rollback());
    EXPECT_FALSE(testing::exists(dir / "root/staging/r9"));
}

TEST_F(UpdaterInstallerTest, RollbackPolicies)
{
    for (const char* policy : {"forbidden", "requires_backup"}) {
        testing::TempDir root;
        // Each round uses a fresh root, so the state written for one policy cannot affect the
        // next.
        installer.installRoot = root.path();
        // The state is written by hand to set the policy directly. Only r1 gets a version folder,
        // as that is the release the rollback activates.
        testing::writeFile(root / "state.json",
                           std::string("{\"schema_version\":1,\"active_release_id\":\"r2\",\"previous_release_id\":\"r1\","
                                       "\"rollback_policy\":\"") + policy + "\",\"activation_mode\":\"versioned\"}");
        testing::writeFile(root / "versions/r1/VERSION", "1.0.0\n");
        auto err = installer.rollback();
        if (std::string(policy) == "forbidden") {
            ASSERT_TRUE(err);
            EXPECT_EQ(err->message(), "当前版本声明为不可回滚");
        } else {
            // "requires_backup" does not block the rollback; of the two policies only "forbidden"
            // does.
            EXPECT_FALSE(err);
            EXPECT_EQ(installer.status().value().activeReleaseId, "r1");
        }
    }
}

} // namespace
} // namespace updater
