/*
 * Runs the updater commands that work against a published release. Flags are parsed straight into
 * a Service, which then gets its trust roots and optional progress and hand-off hooks before apply
 * or check runs under one deadline. Standard output carries either the JSON result or, in hand-off
 * mode, protocol lines for the UI.
 */
#include "commands.h"

#include "flag_set.h"
#include "internal/progress/progress.h"
#include "internal/update/file_io.h"
#include "internal/update/paths.h"
#include "internal/update/service.h"

namespace updater {

namespace {

struct OnlineOptions {
    Service service;
    std::string rootCaFile;
    Clock::duration timeout{};
    bool handoff = false;
    bool progressJson = false;
};

void declareOnlineFlags(FlagSet& flags, OnlineOptions& o)
{
    // The flags keep pointers into `o`, so it has to stay in place until parsing is over.
    Service& s = o.service;
    flags.text("base-url", &s.baseUrl, "", "发布静态文件根 URL");
    flags.text("channel", &s.channel, "stable", "发布通道");
    flags.text("component", &s.component, "", "独立更新组件名称");
    flags.text("current-version", &s.currentVersion, "", "当前产品版本");
    flags.text("install-root", &s.installRoot, "", "绝对安装状态目录");
    flags.text("target-path", &s.targetPath, "", "replace_target 模式的系统安装目标");
    flags.text("target-os", &s.targetOS, "", "覆盖运行平台（仅测试/诊断）");
    flags.text("target-arch", &s.targetArch, "", "覆盖运行架构（仅测试/诊断）");
    flags.text("root-ca-file", &o.rootCaFile, "", "覆盖内置 System Root CA（仅测试/受控迁移）");
    flags.duration("timeout", &o.timeout, std::chrono::minutes(30), "更新总超时");
    flags.duration("wait-timeout", &s.waitTimeout, std::chrono::seconds(120), "等待应用退出超时");
    flags.boolean("relaunch", &s.relaunch, "安装成功后重启应用");
    flags.boolean("handoff-stdio", &o.handoff, "完成准备后通过标准输入输出与 UI 交接");
    flags.boolean("progress-json", &o.progressJson, "通过 stderr 输出版本化更新进度");
    flags.pidList("wait-pid", &s.waitPids, "安装前等待退出的进程 ID，可重复");
}

// The built-in pool is loaded first even when an override is given, so a failure there ends the
// command either way. A blank path keeps the built-in pool; a file replaces it and is not merged
// with it.
Result<CertPoolPtr> trustAnchor(const std::string& rootCaFile)
{
    auto builtIn = systemRootPool();
    if (!builtIn.ok())
        return builtIn.error();
    if (trimBlanks(rootCaFile).empty())
        return builtIn;
    auto pem = readWholeFile(rootCaFile);
    if (!pem.ok())
        return wrap("读取 System Root CA", pem.error());
    auto pool = std::make_shared<CertPool>(certPoolFromPem(pem.value()));
    if (pool->certs.empty())
        return Error("System Root CA 文件无效");
    return CertPoolPtr(pool);
}

} // namespace

Status runOnlineCommand(const std::string& command, const std::vector<std::string>& args, const RunSettings& settings)
{
    FlagSet flags(command);
    OnlineOptions o;
    declareOnlineFlags(flags, o);
    if (auto err = flags.parse(args))
        return err;
    Service& s = o.service;
    // Checked before any roots are loaded: `check` with --handoff-stdio, for example, stops here.
    if (o.handoff && (command != "apply" || s.component != "velaro" || !s.relaunch || s.waitPids.empty()))
        return Error("stdio 交接仅用于等待原 UI 退出并重启的 UI apply");
    auto roots = trustAnchor(o.rootCaFile);
    if (!roots.ok())
        return roots.error();
    s.systemRoots = roots.value();
    s.updaterVersion = kUpdaterVersion;
    if (o.progressJson)
        s.progress = jsonLines(2);
    if (o.handoff) {
        const auto handoffTimeout = settings.handoffTimeout;
        // Reads the UI's answer from standard input and writes to standard output. The time-out is
        // captured by value, so the hook holds no reference to `settings`.
        s.beforeExit = [handoffTimeout](const Deadline& deadline) { return handOffToUi(deadline, 0, 1, handoffTimeout); };
    }
    // The clock starts here, so flag parsing and loading the roots do not count against --timeout.
    const Deadline deadline = Deadline::after(o.timeout);
    auto result = command == "apply" ? s.apply(deadline) : s.check(deadline);
    if (!result.ok())
        return result.error();
    if (o.handoff) {
        if (!result.value().available)
            return writeFd(1, kHandoffNoUpdate);
        // No JSON follows in hand-off mode, since the UI reads this stream as protocol lines.
        return {};
    }
    return writeFd(1, indentedJson(toJson(result.value())) + "\n");
}

} // namespace updater
