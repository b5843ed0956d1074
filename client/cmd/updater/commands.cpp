#include "commands.h"

#include "flag_set.h"
#include "internal/update/installer.h"
#include "internal/update/json_text.h"
#include "internal/update/release_signature.h"

#include <csignal>

namespace updater {

namespace {

constexpr const char* kInstallRootHelp = "绝对安装状态目录";
constexpr const char* kTargetPathHelp = "replace_target 模式的系统安装目标";

Status runInit(const std::vector<std::string>& args)
{
    FlagSet flags("init");
    Installer installer;
    std::string releaseId, productVersion, policy, mode;
    bool reconcile = false;
    flags.text("install-root", &installer.installRoot, "", kInstallRootHelp);
    flags.text("target-path", &installer.targetPath, "", kTargetPathHelp);
    flags.text("release-id", &releaseId, "", "初始 release ID");
    flags.text("product-version", &productVersion, "", "初始产品版本");
    flags.text("rollback-policy", &policy, "allowed", "回滚策略");
    flags.text("activation-mode", &mode, "replace_target", "激活模式");
    flags.boolean("reconcile", &reconcile, "按实际已安装版本对账；同版本保留回滚链");
    if (auto err = flags.parse(args))
        return err;
    if (reconcile) {
        if (mode != "replace_target")
            return Error("安装对账仅支持 replace_target");
        return installer.reconcileExisting(releaseId, productVersion, policy);
    }
    return installer.initializeExisting(releaseId, productVersion, policy, mode);
}

Status runStatus(const std::vector<std::string>& args)
{
    FlagSet flags("status");
    Installer installer;
    flags.text("install-root", &installer.installRoot, "", kInstallRootHelp);
    if (auto err = flags.parse(args))
        return err;
    auto state = installer.status();
    if (!state.ok())
        return state.error();
    return writeFd(1, indentedJson(toJson(state.value())) + "\n");
}

Status runRollback(const std::vector<std::string>& args)
{
    FlagSet flags("rollback");
    Installer installer;
    flags.text("install-root", &installer.installRoot, "", kInstallRootHelp);
    flags.text("target-path", &installer.targetPath, "", kTargetPathHelp);
    if (auto err = flags.parse(args))
        return err;
    return installer.rollback();
}

Status runSign(const std::vector<std::string>& args)
{
    FlagSet flags("sign");
    std::string key, chain, manifest, signature;
    flags.text("private-key", &key, "", "P-256 Release Leaf 私钥 PEM");
    flags.text("certificate-chain", &chain, "", "Release Leaf 到 Platform CA 的 PEM 证书链");
    flags.text("manifest", &manifest, "", "发布清单");
    flags.text("signature", &signature, "", "输出 detached 签名");
    if (auto err = flags.parse(args))
        return err;
    return signManifestFile(key, chain, manifest, signature);
}

Status dispatch(const std::vector<std::string>& args, const RunSettings& settings)
{
    if (args.empty())
        return Error("用法: updater <check|apply|init|status|rollback|sign|version>");
    const std::string& command = args.front();
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "version")
        return writeFd(1, std::string("Brivanta Updater v") + kUpdaterVersion + "\n");
    if (command == "check" || command == "apply")
        return runOnlineCommand(command, rest, settings);
    if (command == "init")
        return runInit(rest);
    if (command == "status")
        return runStatus(rest);
    if (command == "rollback")
        return runRollback(rest);
    if (command == "sign")
        return runSign(rest);
    return Error("未知命令: " + command);
}

} // namespace

int runUpdater(const std::vector<std::string>& args, const RunSettings& settings)
{
    // A caller that closes its end of a pipe must not end the process.
    std::signal(SIGPIPE, SIG_IGN);
    if (auto err = dispatch(args, settings)) {
        writeFd(2, err->message() + "\n");
        return 1;
    }
    return 0;
}

} // namespace updater
