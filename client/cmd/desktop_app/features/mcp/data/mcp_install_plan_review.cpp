/*
 * Turns an install plan into the text of the confirmation dialog. Small label functions each map
 * one enumeration value to its wording; installPlanOrigin and installPlanRows combine those labels
 * with the plan's own strings. The variant is handed down to the labels whose wording depends on
 * it. The secret functions describe the input fields, and canInstall reads what was typed there
 * back through `typed`. Nothing here keeps state or changes the plan.
 */
#include "features/mcp/data/mcp_install_plan_review.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/joined_text.h"
#include "core/i18n/tr_literal.h"

namespace tolvane {

namespace {

// Caps the tools row only; risk flags, arguments and hosts are listed in full.
constexpr int kToolPreviewLimit = 8;

bool isMarket(InstallPlanVariant variant)
{
    return variant == InstallPlanVariant::market;
}

// Like the other label switches here, this one has no default: `unspecified` breaks out to the
// fallback below, so a compiler that warns about unhandled enumerators can point here when a
// runtime is added. Product names are literals and stay out of the translation table.
QString runtimeLabel(MCPMarketRuntimeType runtime, InstallPlanVariant variant)
{
    switch (runtime) {
    case MCPMarketRuntimeType::node: return isMarket(variant) ? QStringLiteral("Node.js") : QStringLiteral("Node");
    case MCPMarketRuntimeType::python: return QStringLiteral("Python");
    case MCPMarketRuntimeType::uvx: return QStringLiteral("uvx");
    case MCPMarketRuntimeType::remoteHttp: return t("mcp.install_plan.runtime.remote_http", "远程 HTTP");
    case MCPMarketRuntimeType::custom: return t("mcp.install_plan.runtime.custom", "自定义 Runtime");
    case MCPMarketRuntimeType::unspecified: break;
    }
    return isMarket(variant) ? t("mcp.install_plan.runtime.unknown_market", "Runtime 未知") : t("mcp.install_plan.runtime.unknown", "未知运行时");
}

// Takes no variant because only the market branch of dependencyLabel shows a package manager.
QString packageManagerLabel(MCPMarketPackageManagerType manager)
{
    switch (manager) {
    case MCPMarketPackageManagerType::none: return t("mcp.install_plan.package_manager.none", "无需包管理器");
    case MCPMarketPackageManagerType::npm: return QStringLiteral("npm");
    case MCPMarketPackageManagerType::pip: return QStringLiteral("pip");
    case MCPMarketPackageManagerType::unspecified: break;
    }
    return t("mcp.install_plan.package_manager.unknown", "包管理器未知");
}

QString packageText(const MCPInstallDependencyPreview& dependency)
{
    QString text = dependency.packageName;
    if (!dependency.packageVersion.isEmpty())
        text += QLatin1Char('@') + dependency.packageVersion;
    return text;
}

} // namespace

// The variants differ only in the fallback; the three known levels read the same in both.
QString trustLabel(MCPMarketTrustLevel level, InstallPlanVariant variant)
{
    switch (level) {
    case MCPMarketTrustLevel::official: return t("mcp.install_plan.trust.official", "官方来源");
    case MCPMarketTrustLevel::verified: return t("mcp.install_plan.trust.verified", "已验证来源");
    case MCPMarketTrustLevel::community: return t("mcp.install_plan.trust.community", "社区来源");
    case MCPMarketTrustLevel::unspecified: break;
    }
    return isMarket(variant) ? t("mcp.install_plan.trust.unknown_market", "来源信任级别未知") : t("mcp.install_plan.trust.unknown", "来源未知");
}

// The market variant spells the transports in lower case (`sse`, `streamable_http`), the standard
// one as display names; `stdio` is the same in both.
QString transportLabel(MCPMarketTransportType type, InstallPlanVariant variant)
{
    switch (type) {
    case MCPMarketTransportType::stdio: return QStringLiteral("stdio");
    case MCPMarketTransportType::sse: return isMarket(variant) ? QStringLiteral("sse") : QStringLiteral("SSE");
    case MCPMarketTransportType::streamableHttp:
        return isMarket(variant) ? QStringLiteral("streamable_http") : QStringLiteral("Streamable HTTP");
    case MCPMarketTransportType::unspecified: break;
    }
    return isMarket(variant) ? t("mcp.install_plan.transport.unknown_market", "未知传输") : t("mcp.install_plan.transport.unknown", "未知");
}

// `unknown` is a flag with a text of its own and does not take the fallback. The fallback serves
// `unspecified`, which is also what fromWireEnum yields for a number it does not list.
QString riskFlagLabel(MCPMarketRiskFlag flag, InstallPlanVariant variant)
{
    switch (flag) {
    case MCPMarketRiskFlag::executesLocalProcess: return t("mcp.install_plan.risk.local_process", "启动本地进程");
    case MCPMarketRiskFlag::requiresApiKey: return t("mcp.install_plan.risk.api_key", "需要 API Key");
    case MCPMarketRiskFlag::requiresFilesystem: return t("mcp.install_plan.risk.filesystem", "需要文件访问");
    case MCPMarketRiskFlag::requiresNetwork: return t("mcp.install_plan.risk.network", "需要网络访问");
    case MCPMarketRiskFlag::unknown: return t("mcp.install_plan.risk.unknown_source", "未知来源风险");
    case MCPMarketRiskFlag::unspecified: break;
    }
    return isMarket(variant) ? t("mcp.install_plan.risk.unstated_market", "风险未说明") : t("mcp.install_plan.risk.unknown", "未知风险");
}

QString dependencyLabel(const MCPInstallDependencyPreview& dependency, InstallPlanVariant variant)
{
    if (isMarket(variant)) {
        const QString named =
            dependency.packageName.isEmpty() ? runtimeLabel(dependency.runtime, variant) : packageText(dependency);
        return joinedParts({packageManagerLabel(dependency.packageManager), named}, QStringLiteral(" · "));
    }
    QString label = runtimeLabel(dependency.runtime, variant);
    if (!dependency.packageName.isEmpty())
        label += QLatin1Char(' ') + packageText(dependency);
    return label;
}

// Seconds are cut off, not rounded: 09:05:59 reads 09:05. An invalid time gives an empty string.
QString formatLocalMinute(const QDateTime& time)
{
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// System and architecture are glued together first, so they count as one part between the
// separators: `linux` and `amd64` become `linux/amd64`.
QString installPlanOrigin(const MCPServerInstallPlan& plan, InstallPlanVariant variant)
{
    return joinedParts({trustLabel(plan.trustLevel, variant), plan.sourceName, plan.targetOs + QLatin1Char('/') + plan.targetArch},
                       QStringLiteral(" · "));
}

// The connection row is the only one added without a condition, so the result is never empty.
std::vector<InstallPlanRow> installPlanRows(const MCPServerInstallPlan& plan, InstallPlanVariant variant)
{
    std::vector<InstallPlanRow> rows;
    rows.push_back({QStringLiteral("cable"), t("mcp.install_plan.row.connection", "连接方式"),
        joinedParts({transportLabel(plan.configuration.transportType, variant), plan.configuration.endpoint},
                    QStringLiteral(" · "))});
    // The time is not compared with the clock, so a plan past its expiry still gets this row.
    if (plan.expiresAt) {
        rows.push_back({QStringLiteral("schedule"), t("mcp.install_plan.row.expiry", "计划有效期"),
            tr(QStringLiteral("mcp.install_plan.expires_at"), QStringLiteral("截至 {time}"), {{QStringLiteral("time"), formatLocalMinute(*plan.expiresAt)}})});
    }
    // The join is for reading only: it adds no quoting, so the text cannot be split back into the
    // arguments.
    if (!plan.configuration.args.isEmpty())
        rows.push_back({QStringLiteral("list"), t("mcp.install_plan.row.args", "启动参数"), plan.configuration.args.join(QLatin1Char(' '))});
    if (plan.permissions.startsLocalProcess) {
        rows.push_back({QStringLiteral("terminal"), t("mcp.install_plan.row.local_process", "启动本地进程"),
            plan.permissions.executableNames.join(QStringLiteral(", "))});
    }
    // Unrestricted access takes precedence over a host list, so there is at most one network row.
    // Otherwise a non-empty list is enough to show the hosts, whatever the access value says.
    if (plan.permissions.networkAccess == MCPInstallNetworkAccess::unrestricted) {
        rows.push_back({QStringLiteral("public"), t("mcp.install_plan.row.network", "网络访问"), t("mcp.install_plan.network.unrestricted", "可发起不受域名限制的出站连接")});
    } else if (!plan.permissions.networkHosts.isEmpty()) {
        rows.push_back({QStringLiteral("public"), t("mcp.install_plan.row.network", "网络访问"), plan.permissions.networkHosts.join(QStringLiteral(", "))});
    }
    if (plan.permissions.filesystemAccess == MCPInstallFilesystemAccess::hostUser) {
        rows.push_back({QStringLiteral("folder"), t("mcp.install_plan.row.files", "文件访问"),
            t("mcp.install_plan.files.host_user", "可使用当前宿主用户能够读取或写入的文件（尚未限制到工作区）")});
    } else if (plan.permissions.filesystemAccess == MCPInstallFilesystemAccess::workspaceReadWrite) {
        rows.push_back({QStringLiteral("folder"), t("mcp.install_plan.row.files", "文件访问"), t("mcp.install_plan.files.workspace", "读取和写入当前工作区")});
    }
    // The download flag decides, not the package name: a named package that needs no download gets
    // no row, and a download without a name still shows the runtime.
    if (plan.dependency.mayDownloadPackages)
        rows.push_back({QStringLiteral("download"), t("mcp.install_plan.row.dependency", "依赖下载"), dependencyLabel(plan.dependency, variant)});
    if (!plan.riskFlags.empty()) {
        QStringList flags;
        for (const MCPMarketRiskFlag flag : plan.riskFlags)
            flags.append(riskFlagLabel(flag, variant));
        rows.push_back({QStringLiteral("warning"), t("mcp.install_plan.row.risk", "来源风险标记"), joinedParts(flags, QStringLiteral(", "))});
    }
    if (!plan.toolPreview.empty()) {
        QStringList names;
        for (const MCPMarketToolPreview& tool : plan.toolPreview) {
            // Tested before the append, so ten tools give the first eight names, while exactly
            // eight are all shown.
            if (names.size() == kToolPreviewLimit)
                break;
            names.append(tool.name);
        }
        rows.push_back({QStringLiteral("build"), t("mcp.install_plan.row.tools", "工具预览"), names.join(QStringLiteral(", "))});
    }
    return rows;
}

// The key stands in for a missing label: a required secret `TOKEN` without a label reads `TOKEN
// *`.
QString secretFieldLabel(const MCPMarketRequiredSecret& secret)
{
    const QString label = secret.label.isEmpty() ? secret.key : secret.label;
    return secret.required ? label + QStringLiteral(" *") : label;
}

QString secretFieldHelp(const MCPMarketRequiredSecret& secret)
{
    if (!secret.description.isEmpty())
        return secret.description;
    return t("mcp.install_plan.secret.help", "凭据只发送给本机 Node Agent，不写入消息或安装计划。");
}

// Built from the slug of the key, whereas canInstall passes the unchanged key to `typed`; the two
// are not interchangeable.
QString secretFieldKey(const MCPMarketRequiredSecret& secret)
{
    return QStringLiteral("mcp_install_secret_") + MCPDebugKeys::_slug(secret.key);
}

// Without consent `typed` is never called, and optional secrets are not looked up at all. Trimming
// serves the test only, so a field holding just spaces counts as blank. A plan with no required
// secret needs consent alone.
bool canInstall(const MCPServerInstallPlan& plan, bool consent, const std::function<QString(const QString&)>& typed)
{
    if (!consent)
        return false;
    for (const MCPMarketRequiredSecret& secret : plan.requiredSecrets) {
        if (secret.required && typed(secret.key).trimmed().isEmpty())
            return false;
    }
    return true;
}

} // namespace tolvane
