/*
 * Runs the updater program as a separate process and judges it by its exit code, its two output
 * streams and the files it leaves behind. Most tests publish a signed release on the fixture's
 * server, build a command line with onlineArgs or applyArgs, and run it. Those that apply an
 * update call initTarget first, which leaves version 1.0.0 installed as release r1; the published
 * release is r2 with version 2.0.0. The installed version, the recorded state and the journal then
 * show whether an update was kept, refused or rolled back.
 */
#include "e2e_support.h"

#include <filesystem>

namespace updater::e2e {
namespace {

using testing::runProgram;
using testing::updaterBinary;

struct CommandCase {
    std::vector<std::string> args;
    std::string message;  // found in the last line of standard error
};

// Each command line is complete up to the fault it is there for, so that the earlier checks pass
// and the expected message is the one reached. The relative root case, for example, gives
// everything but an install root.
TEST(UpdaterCommandLineTest, RefusesBadCommandLinesWithTheirMessages)
{
    testing::TempDir dir;
    const std::string root = dir / "root";
    for (const CommandCase& c : std::vector<CommandCase>{
             {{}, "用法: updater <check|apply|init|status|rollback|sign|version>"},
             {{"help"}, "未知命令: help"},
             {{"Check"}, "未知命令: Check"},
             {{"check", "--wait-pid", "0"}, "无效进程 ID: 0"},
             {{"check", "--wait-pid=-3"}, "无效进程 ID: -3"},
             {{"apply", "--wait-pid", "abc"}, "无效进程 ID: abc"},
             {{"check", "--no-such"}, "flag provided but not defined: -no-such"},
             {{"status", "-h"}, "flag: help requested"},
             {{"check", "--handoff-stdio"}, "stdio 交接仅用于等待原 UI 退出并重启的 UI apply"},
             {{"apply", "--handoff-stdio", "--component", "velaro", "--relaunch"}, "stdio 交接仅用于等待原 UI 退出并重启的 UI apply"},
             {{"apply", "--handoff-stdio", "--component", "node_agent", "--relaunch", "--wait-pid", "5"},
              "stdio 交接仅用于等待原 UI 退出并重启的 UI apply"},
             {{"init", "--reconcile", "--activation-mode", "versioned"}, "安装对账仅支持 replace_target"},
             {{"check", "--base-url", "https://x.invalid", "--component", "velaro", "--current-version", "1.0.0"},
              "安装根目录必须是绝对路径"},
             {{"check", "--base-url", "ftp://x", "--component", "velaro", "--current-version", "1.0.0", "--install-root", root},
              "发布地址只允许 HTTPS 或 file"},
             {{"check", "--root-ca-file", dir / "missing.pem"}, "读取 System Root CA: "},
             {{"check", "--base-url", "https://x.invalid", "--channel", "../beta", "--component", "velaro",
               "--current-version", "1.0.0", "--install-root", root}, "发布通道格式无效"},
             {{"check", "--base-url", "https://x.invalid", "--component", "a/b", "--current-version", "1.0.0",
               "--install-root", root}, "更新组件格式无效"},
             {{"check", "--base-url", "https://x.invalid", "--component", "velaro", "--current-version", "1.2",
               "--install-root", root}, "当前产品版本无效: 版本不是 SemVer: 1.2"},
             {{"check", "--timeout", "5parsecs"}, "invalid value \"5parsecs\" for flag -timeout"},
             {{"rollback", "--install-root", root}, "没有可回滚的 previous 版本"},
         }) {
        auto r = runProgram(updaterBinary(), c.args);
        EXPECT_EQ(r.exitCode, 1) << c.message;
        EXPECT_EQ(r.out, "") << c.message;
        // Must be fatal: with nothing on standard error, the size less one below would wrap
        // around.
        ASSERT_FALSE(r.err.empty());
        // Drops the closing newline, then keeps what follows the newline before it: "a\nb\n" gives
        // "b". For a single line rfind returns npos, and npos + 1 is 0, so the whole line is kept.
        std::string last = r.err.substr(0, r.err.size() - 1);
        last = last.substr(last.rfind('\n') + 1);
        EXPECT_NE(last.find(c.message), std::string::npos) << r.err;
    }
}

TEST(UpdaterCommandLineTest, VersionAndEmptyStatus)
{
    // The words after the command are ignored, even one that looks like an unknown flag.
    auto v = runProgram(updaterBinary(), {"version", "extra", "--words"});
    EXPECT_EQ(v.exitCode, 0);
    EXPECT_EQ(v.out, "Brivanta Updater v1.0.11\n");
    testing::TempDir dir;
    // A root without any state is no error: the status shows the schema version and the zero time.
    auto s = runProgram(updaterBinary(), {"status", "--install-root=" + dir.path()});
    EXPECT_EQ(s.exitCode, 0);
    EXPECT_EQ(s.out, "{\n  \"schema_version\": 1,\n  \"updated_at\": \"0001-01-01T00:00:00Z\"\n}\n");
}

TEST_F(UpdaterE2E, CheckPrintsTheVerifiedManifestAndArtifact)
{
    ReleaseOptions release;
    fx.publish(release);
    auto r = run(fx.onlineArgs("check", root(), "1.0.0"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The ordered variant keeps the keys as they were printed. The plain one would sort them and
    // put artifact before available, so the order could not be checked.
    auto j = nlohmann::ordered_json::parse(r.out);
    std::vector<std::string> keys;
    for (auto& [k, v] : j.items())
        keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"available", "manifest", "artifact"}));
    EXPECT_TRUE(j["available"]);
    EXPECT_EQ(j["artifact"]["payload_path"], "payload");
    EXPECT_EQ(r.out.back(), '\n');
    // A check only reports; it does not even create the install root.
    EXPECT_FALSE(testing::exists(root()));

    // The same release seen from version 2.0.0 is no update. The artifact is still printed, with
    // every field empty, so readers find the same shape in both answers.
    auto same = run(fx.onlineArgs("check", root(), "2.0.0"));
    ASSERT_EQ(same.exitCode, 0) << same.err;
    auto k = nlohmann::ordered_json::parse(same.out);
    EXPECT_FALSE(k["available"]);
    EXPECT_EQ(k["artifact"], (nlohmann::ordered_json{{"component", ""}, {"purpose", ""}, {"os", ""}, {"arch", ""},
                                                     {"package_type", ""}, {"url", ""}, {"sha256", ""}, {"size", 0}}));
}

TEST_F(UpdaterE2E, EscapesMarkupInPrintedText)
{
    ReleaseOptions release;
    auto manifest = fx.manifestFor(release);
    manifest["release_notes"] = "<b>fixes & more</b>";
    // The manifest is altered by hand and published on its own, so its package has to be put on
    // the server separately.
    fx.server.put(fx.artifactPath(release), testing::standardPackage(release.version));
    fx.publishManifest(release, manifest.dump());
    auto r = run(fx.onlineArgs("check", root(), "1.0.0"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The raw output is searched, because parsing the JSON would turn the escapes back into the
    // characters.
    EXPECT_NE(r.out.find("\\u003cb\\u003efixes \\u0026 more\\u003c/b\\u003e"), std::string::npos);
}

struct OnlineFailure {
    const char* name;
    // Runs after a good release has been published and breaks one thing about it.
    std::function<void(ReleaseFixture&, ReleaseOptions&)> setup;
    // Flags added to the command line. The word TLS is replaced by the path of the fixture's TLS
    // authority file when the arguments are built.
    std::vector<std::string> extra;
    std::string message;
};

TEST_F(UpdaterE2E, OnlineFailuresPrintOnlyTheirMessage)
{
    const std::string manifestUrl = "/stable/r2/darwin-arm64/release-manifest.json";
    // The cases stop at different stages. In "mismatch" the version pointer says r3 and the files
    // under r3 hold a correctly signed manifest of r2, so the signature passes and the comparison
    // of release ids fails. In "tampered" the manifest has the same content with other
    // indentation: the signature covers the bytes, so that is enough to break it.
    for (const OnlineFailure& c : std::vector<OnlineFailure>{
             {"pointer", [](ReleaseFixture& f, ReleaseOptions&) { f.server.put("/stable/version", "..r2\n"); }, {}, "远端 version 指针无效"},
             {"404", [&](ReleaseFixture& f, ReleaseOptions&) { f.server.setFaults(manifestUrl + ".sig", {.status = 404}); }, {},
              "元数据服务返回 HTTP 404"},
             {"mismatch", [](ReleaseFixture& f, ReleaseOptions&) { f.server.put("/stable/version", "r3\n");
                  f.server.put("/stable/r3/darwin-arm64/release-manifest.json", f.server.baseUrl());
                  ReleaseOptions s;
                  auto m = f.manifestFor(s).dump();
                  f.server.put("/stable/r3/darwin-arm64/release-manifest.json", m);
                  f.server.put("/stable/r3/darwin-arm64/release-manifest.json.sig", testing::TestPki::signBase64(f.leaf.keyPkcs8Pem, m));
                  f.server.put("/stable/r3/darwin-arm64/release-manifest.json.chain.pem", f.pki.chainFor(f.leaf)); },
              {}, "发布清单与 version 指针或通道不一致"},
             {"tampered", [&](ReleaseFixture& f, ReleaseOptions& s) { f.server.put(manifestUrl, f.manifestFor(s).dump(1)); }, {},
              "发布清单签名验证失败"},
             {"untrusted", [](ReleaseFixture&, ReleaseOptions&) {}, {"--root-ca-file", "TLS"}, "验证发布签名证书链: "},
             {"linux", [](ReleaseFixture&, ReleaseOptions&) {}, {"--target-os", "linux"}, "元数据服务返回 HTTP 404"},
             {"min_updater", [](ReleaseFixture& f, ReleaseOptions& s) { s.minUpdaterVersion = "9.0.0"; f.publish(s); },
              {}, "需要 updater 9.0.0 或更高版本"},
             {"no_component", [](ReleaseFixture&, ReleaseOptions&) {}, {"--component", "node_agent"}, "清单不包含组件: node_agent"},
         }) {
        ReleaseOptions release;
        // Published anew each round, because the case before may have changed the version pointer
        // or the manifest.
        fx.publish(release);
        // Takes back the 404 that one case sets on the signature; otherwise the cases after it
        // would meet it too.
        fx.server.setFaults(manifestUrl + ".sig", {});
        c.setup(fx, release);
        auto args = fx.onlineArgs("apply", root(), "1.0.0");
        for (size_t i = 0; i < c.extra.size(); ++i)
            args.push_back(c.extra[i] == "TLS" ? fx.tlsCaFile : c.extra[i]);
        auto r = run(args);
        EXPECT_EQ(r.exitCode, 1) << c.name;
        EXPECT_EQ(r.out, "") << c.name;
        // The message has to stand at the very start, so nothing may be printed before it. What
        // follows it may vary, such as the reason given by the system.
        EXPECT_EQ(r.err.substr(0, c.message.size()), c.message) << c.name << ": " << r.err;
        // All these failures come before the download, so not even its folder may exist.
        EXPECT_FALSE(testing::exists(root() + "/downloads")) << c.name;
    }
}

TEST_F(UpdaterE2E, ClosedStandardErrorDoesNotChangeTheResult)
{
    initTarget();
    fx.publish(ReleaseOptions{});
    auto args = applyArgs("1.0.0");
    // Gives the updater progress lines to write, so that it really meets the closed stream during
    // the update.
    args.push_back("--progress-json");
    auto r = testing::runProgram(testing::updaterBinary(), args, fx.env(), {}, true);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(nlohmann::json::parse(r.out)["available"]);
    EXPECT_EQ(installedVersion(), "2.0.0\n");
}

TEST_F(UpdaterE2E, BadPackagesLeaveTheTargetUntouched)
{
    initTarget();
    struct Case {
        std::string package;
        std::string message;
    };
    // The first package holds an entry that climbs out of the folder it is unpacked into. The
    // second unpacks well, but its check script prints a word and exits with 4, and both have to
    // appear in the message.
    for (const Case& c : {Case{testing::makeTarGz({testing::fileEntry("../evil", "x")}), "压缩包路径越界: ../evil\n"},
                          Case{testing::makeTarGz({testing::fileEntry("payload/VERSION", "2.0.0\n"),
                                                   testing::fileEntry("check.sh", "#!/bin/sh\necho broken\nexit 4\n", 0755)}),
                               "新版本健康检查失败: exit status 4 (broken)\n"}}) {
        ReleaseOptions release;
        // Both rounds publish release r2, so a package left in the downloads by the first would
        // bear the second's name. It is removed below before the updater runs.
        release.package = c.package;
        fx.publish(release);
        ::unlink((root() + "/downloads/r2/product.tar-gz").c_str());
        auto r = run(applyArgs("1.0.0"));
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.message);
        EXPECT_EQ(installedVersion(), "1.0.0\n");
        EXPECT_EQ(state()["active_release_id"], "r1");
        EXPECT_FALSE(testing::exists(fx.dir / "evil"));
    }
}

TEST_F(UpdaterE2E, LocalReleaseFolderServesCheckAndApply)
{
    initTarget();
    ReleaseOptions release;
    const std::string tree = fx.dir / "tree";
    const std::string package = testing::standardPackage(release.version);
    testing::writeFile(tree + "/artifacts/product.tar.gz", package);
    auto manifest = fx.manifestFor(release);
    // The address must be changed before the text is made: the signature below covers exactly the
    // bytes that are written.
    manifest["artifacts"][0]["url"] = "file://" + tree + "/artifacts/product.tar.gz";
    const std::string text = manifest.dump(2);
    const std::string dir = tree + "/stable/r2/darwin-arm64/";
    testing::writeFile(tree + "/stable/version", "r2\n");
    testing::writeFile(dir + "release-manifest.json", text);
    testing::writeFile(dir + "release-manifest.json.sig", testing::TestPki::signBase64(fx.leaf.keyPkcs8Pem, text));
    testing::writeFile(dir + "release-manifest.json.chain.pem", fx.pki.chainFor(fx.leaf));
    auto args = applyArgs("1.0.0");
    // Replaces the value of the base address, which applyArgs puts third, after the command and
    // the flag's name. A change of that order would break this line.
    args[2] = "file://" + tree + "/";
    auto r = run(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(installedVersion(), "2.0.0\n");
}

TEST_F(UpdaterE2E, OverallTimeoutBoundsTheRequests)
{
    fx.publish(ReleaseOptions{});
    // The answer takes 0.8 seconds against the 0.2 allowed for the whole run, so the very first
    // request runs out of time.
    fx.server.setFaults("/stable/version", {.delayMs = 800});
    auto args = fx.onlineArgs("check", root(), "1.0.0");
    args.insert(args.end(), {"--timeout", "0.2s"});
    auto r = run(args);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "下载元数据: context deadline exceeded\n");
}

TEST_F(UpdaterE2E, OldUpdaterMayStillUpdateItself)
{
    ReleaseOptions release;
    release.component = "updater";
    // The same demand stops the other component in the failures above. The updater itself is let
    // through, since it could otherwise never reach the version asked for.
    release.minUpdaterVersion = "9.0.0";
    fx.publish(release);
    auto r = run(fx.onlineArgs("check", root(), "1.0.0", "updater"));
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST_F(UpdaterE2E, ApplyInstallsRelaunchesAndRollsBackAndForth)
{
    initTarget();
    ReleaseOptions release;
    release.launchPath = "bin/app";
    fx.publish(release);
    auto args = applyArgs("1.0.0");
    args.insert(args.end(), {"--relaunch", "--progress-json"});
    auto r = run(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(installedVersion(), "2.0.0\n");
    EXPECT_EQ(state()["active_release_id"], "r2");
    EXPECT_EQ(state()["previous_release_id"], "r1");
    EXPECT_EQ(nlohmann::json::parse(r.out)["available"], true);
    for (const char* stage : {"checking", "downloading", "verifying", "preparing", "validating", "installing"})
        EXPECT_NE(r.err.find(std::string("UPDATER_PROGRESS_V1 {\"stage\":\"") + stage + "\""), std::string::npos) << stage;
    // The first stage is compared as a whole line, which fixes the form that readers of the
    // progress rely on.
    EXPECT_NE(r.err.find("UPDATER_PROGRESS_V1 {\"stage\":\"checking\",\"received\":0,\"total\":0}\n"), std::string::npos);
    // The application runs on its own and may write its marker after the updater has ended, so the
    // test looks for it up to 100 times, 20 ms apart: two seconds at most.
    for (int i = 0; i < 100 && !testing::exists(fx.dir / "app/launched-2.0.0"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(testing::exists(fx.dir / "app/launched-2.0.0"));
    // A finished update leaves neither its lock nor its unpacked files behind; a lock left over
    // could block the next one.
    EXPECT_FALSE(testing::exists(root() + "/update.lock"));
    EXPECT_FALSE(testing::exists(root() + "/staging/r2"));

    // Applying a release that is already installed succeeds and reports that nothing was
    // available.
    auto again = run(applyArgs("2.0.0"));
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_FALSE(nlohmann::json::parse(again.out)["available"]);

    // A rollback swaps the active and the previous release, so r1 becomes active with r2 as the
    // previous one, and a second rollback leads forward to 2.0.0 again.
    ASSERT_EQ(run({"rollback", "--install-root", root(), "--target-path", target()}).exitCode, 0);
    EXPECT_EQ(installedVersion(), "1.0.0\n");
    EXPECT_EQ(state()["active_release_id"], "r1");
    EXPECT_EQ(state()["previous_release_id"], "r2");
    EXPECT_EQ(nlohmann::json::parse(testing::readFile(root() + "/journal.json"))["stage"], "rolled_back");
    ASSERT_EQ(run({"rollback", "--install-root", root(), "--target-path", target()}).exitCode, 0);
    EXPECT_EQ(installedVersion(), "2.0.0\n");
    EXPECT_EQ(state()["active_release_id"], "r2");

    auto status = run({"status", "--install-root", root()});
    EXPECT_EQ(nlohmann::json::parse(status.out)["product_version"], "2.0.0");
}

TEST_F(UpdaterE2E, FailedRelaunchRollsBackAndForbiddenPolicyIsReported)
{
    initTarget();
    // The order matters, as both rounds share one target: the allowed one ends back at 1.0.0,
    // where the next can start, while the forbidden one leaves 2.0.0 in place.
    for (const char* policy : {"allowed", "forbidden"}) {
        ReleaseOptions release;
        release.rollbackPolicy = policy;
        // No such program exists, so the start fails after the install. In the allowed round the
        // old version is put back but cannot be started either, which the journal records with a
        // code of its own.
        release.launchPath = "bin/missing";
        fx.publish(release);
        auto args = applyArgs("1.0.0");
        args.push_back("--relaunch");
        auto r = run(args);
        EXPECT_EQ(r.exitCode, 1);
        if (std::string(policy) == "allowed") {
            // Searching backwards from position 0 can match only at the start, so this asks
            // whether the text begins with the message.
            EXPECT_EQ(r.err.rfind("重启新版本失败，已回滚但旧应用无法启动: launch=", 0), 0u) << r.err;
            EXPECT_EQ(installedVersion(), "1.0.0\n");
            EXPECT_EQ(state()["active_release_id"], "r1");
            EXPECT_EQ(nlohmann::json::parse(testing::readFile(root() + "/journal.json"))["error_code"], "rollback_launch_failed");
        } else {
            EXPECT_EQ(r.err.rfind("重启新版本失败且自动回滚失败: launch=", 0), 0u) << r.err;
            EXPECT_NE(r.err.find("rollback=当前版本声明为不可回滚"), std::string::npos);
            EXPECT_EQ(installedVersion(), "2.0.0\n");
        }
    }
}

TEST_F(UpdaterE2E, NewReleaseThatCannotStartIsRolledBackAndTheOldOneStarted)
{
    initTarget();
    ReleaseOptions release;
    release.launchPath = "bin/app";
    // The check script passes but the package has no bin/app, so the fault shows only at the
    // relaunch, when the new version is already in place.
    release.package = testing::makeTarGz({testing::fileEntry("payload/VERSION", "2.0.0\n"),
                                          testing::fileEntry("check.sh", "#!/bin/sh\nexit 0\n", 0755)});
    fx.publish(release);
    auto args = applyArgs("1.0.0");
    args.push_back("--relaunch");
    auto r = run(args);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("重启新版本失败，已自动回滚: 重启应用: ", 0), 0u) << r.err;
    EXPECT_EQ(installedVersion(), "1.0.0\n");
    EXPECT_EQ(state()["active_release_id"], "r1");
    for (int i = 0; i < 100 && !testing::exists(fx.dir / "app/launched-1.0.0"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(testing::exists(fx.dir / "app/launched-1.0.0"));
}

TEST_F(UpdaterE2E, FailedInstallAfterTheWaitRestartsTheUntouchedOldApplication)
{
    initTarget();
    ReleaseOptions release;
    release.launchPath = "bin/app";
    fx.publish(release);
    // A directory cannot be opened for writing as a file, so the step fails whoever runs the test.
    std::filesystem::create_directories(root() + "/state.json.tmp");  // the state cannot be committed
    testing::ChildProcess gone("/bin/true", {});
    const int pid = gone.pid();
    // The child has ended and been collected, so its number stands for an application that has
    // already quit and the updater's wait can end.
    gone.wait();
    auto args = applyArgs("1.0.0");
    args.insert(args.end(), {"--relaunch", "--wait-pid", std::to_string(pid)});
    auto r = run(args);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("state.json.tmp"), std::string::npos) << r.err;
    EXPECT_EQ(installedVersion(), "1.0.0\n");
    // The application had quit for the update, so the updater must start the old version again
    // even though nothing was installed.
    for (int i = 0; i < 100 && !testing::exists(fx.dir / "app/launched-1.0.0"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(testing::exists(fx.dir / "app/launched-1.0.0"));
}

TEST_F(UpdaterE2E, InitAndReconcile)
{
    auto reconcile = [&](const std::string& version, const std::string& policy) {
        return run({"init", "--reconcile", "--install-root", root(), "--target-path", target(), "--release-id", "r9",
                    "--product-version", version, "--rollback-policy", policy});
    };
    EXPECT_EQ(reconcile("1.0.0", "never").err, "安装对账回滚策略无效\n");
    ASSERT_EQ(reconcile("1.0.0", "requires_backup").exitCode, 0);
    EXPECT_EQ(state()["rollback_policy"], "requires_backup");
    // The bytes are kept, because reconciling the same version again must not touch the file, not
    // even to take over the different policy passed with it.
    const auto before = testing::readFile(root() + "/state.json");
    ASSERT_EQ(reconcile("1.0.0", "allowed").exitCode, 0);
    EXPECT_EQ(testing::readFile(root() + "/state.json"), before);
    ASSERT_EQ(reconcile("1.5.0", "allowed").exitCode, 0);
    EXPECT_EQ(state()["product_version"], "1.5.0");
    // A new version is recorded, but the policy stays as first set, although "allowed" was passed.
    EXPECT_EQ(state()["rollback_policy"], "requires_backup");
    // Reconciling notes what is already installed. It keeps no earlier release, so there is none
    // to roll back to.
    EXPECT_FALSE(state().contains("previous_release_id"));

    // Without --reconcile an existing state is refused, whatever release is named.
    auto again = run({"init", "--install-root", root(), "--target-path", target(), "--release-id", "r1",
                      "--product-version", "1.0.0"});
    EXPECT_EQ(again.err, "更新状态已经初始化\n");
    auto missing = run({"init", "--install-root", fx.dir / "root2", "--target-path", fx.dir / "nothing",
                        "--release-id", "r1", "--product-version", "1.0.0"});
    EXPECT_EQ(missing.err.rfind("系统安装目标不存在: ", 0), 0u) << missing.err;
    ::symlink(target().c_str(), (fx.dir / "link").c_str());
    // The link leads to the very target accepted above; it is refused for being a link.
    auto link = run({"init", "--reconcile", "--install-root", fx.dir / "root3", "--target-path", fx.dir / "link",
                     "--release-id", "r1", "--product-version", "1.0.0"});
    EXPECT_EQ(link.err, "安装对账目标必须是已存在的真实目录或文件\n");
}

TEST_F(UpdaterE2E, SecondTransactionIsRefusedWhileTheFirstLives)
{
    initTarget();
    // The lock names this test's own process, which is sure to be alive while the updater runs.
    // The unreadable creation time does not change the refusal.
    testing::writeFile(root() + "/update.lock", "pid=" + std::to_string(::getpid()) + "\ncreated_at=x\n");
    ReleaseOptions release;
    fx.publish(release);
    auto r = run(applyArgs("1.0.0"));
    EXPECT_EQ(r.err, "已有更新事务正在运行或需要人工恢复\n");
    EXPECT_EQ(installedVersion(), "1.0.0\n");
}

TEST_F(UpdaterE2E, SignCommandProducesWhatCheckAccepts)
{
    ReleaseOptions release;
    fx.publish(release);
    // The signature is made over this text and later checked against the manifest on the server,
    // so both must agree byte for byte, indentation included.
    const std::string manifest = fx.manifestFor(release).dump(2);
    testing::writeFile(fx.dir / "m.json", manifest);
    // The key is given in its SEC1 form here, while the local folder test signs with the PKCS #8
    // form of the same key.
    testing::writeFile(fx.dir / "key.pem", fx.leaf.keySec1Pem, 0600);
    testing::writeFile(fx.dir / "chain.pem", fx.pki.chainFor(fx.leaf));
    auto s = run({"sign", "--private-key", fx.dir / "key.pem", "--certificate-chain", fx.dir / "chain.pem", "--manifest",
                  fx.dir / "m.json", "--signature", fx.dir / "m.sig"});
    ASSERT_EQ(s.exitCode, 0) << s.err;
    EXPECT_EQ(s.out, "");
    // Only the signature is replaced. The check that follows passes if the new one fits the
    // manifest and chain already published.
    fx.server.put(fx.manifestPath(release) + ".sig", testing::readFile(fx.dir / "m.sig"));
    EXPECT_EQ(run(fx.onlineArgs("check", root(), "1.0.0")).exitCode, 0);
}

} // namespace
} // namespace updater::e2e
