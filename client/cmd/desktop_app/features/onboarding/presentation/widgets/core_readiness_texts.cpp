/*
 * Chooses the wording for the readiness card from a snapshot, an item or a kind, passing a
 * translation key along with a Chinese text. The summary takes the first condition that holds, and
 * an item's detail looks at its level before its kind. The functions keep no state, so the same
 * input can be asked for again whenever the card refreshes.
 */
#include "features/onboarding/presentation/widgets/core_readiness_texts.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"

namespace tolvane {

QString coreReadinessSummaryText(const CoreReadinessSnapshot& snapshot)
{
    // The order sets the priority: loading hides everything else, and a failed reading outranks a
    // missing AI service. With both of the latter, the partial text is returned.
    if (snapshot.isLoading()) {
        return t("home.readiness.loading", "正在检查系统、硬件和已配置的 AI 服务…");
    }
    if (snapshot.hasUnavailable()) {
        return t("home.readiness.partial", "部分信息暂时无法读取；本地任务不会因此自动发送到远端。");
    }
    if (snapshot.needsAiProvider()) {
        return t("home.readiness.local_ready", "本机环境已检测，本地导入和全文搜索可以继续。");
    }
    return t("home.readiness.ready", "本机环境与 AI 服务均已检测。");
}

QString coreReadinessTitle(CoreReadinessKind kind)
{
    switch (kind) {
    case CoreReadinessKind::operatingSystem:
        return t("home.readiness.os", "系统");
    case CoreReadinessKind::cpu:
        return QStringLiteral("CPU");
    case CoreReadinessKind::memory:
        return t("home.readiness.memory", "内存");
    case CoreReadinessKind::disk:
        return t("home.readiness.disk", "磁盘");
    case CoreReadinessKind::gpu:
        return QStringLiteral("GPU");
    case CoreReadinessKind::aiProvider:
        return t("home.readiness.provider", "AI 服务");
    }
    // Reached only for a value outside the enumeration, which gets an empty title.
    return {};
}

QString coreReadinessDetail(const CoreReadinessItem& item)
{
    // These two levels are answered before the switch because the item's count and detail do not
    // matter for them, whatever its kind.
    if (item.level == CoreReadinessLevel::loading) {
        return t("home.readiness.checking", "检查中");
    }
    if (item.level == CoreReadinessLevel::unavailable) {
        return t("home.readiness.unavailable", "暂时无法读取");
    }
    // The meaning of count depends on the kind: a number of cores, devices or services, but an
    // amount of bytes for memory and disk. Both forms are prepared here and each case uses the one
    // that fits.
    const QString count = QString::number(item.count);
    const QString size = formatReadinessBytes(item.count);
    switch (item.kind) {
    case CoreReadinessKind::operatingSystem:
        return item.detail.isEmpty() ? t("home.readiness.detected", "已检测") : item.detail;
    case CoreReadinessKind::cpu:
        // The number is passed twice, joined into the Chinese text and as a named argument. A
        // count of 8 gives "8 个逻辑核心".
        return tolvane::tr(QStringLiteral("home.readiness.cpu.detail"), count + QStringLiteral(" 个逻辑核心"),
                           {{QStringLiteral("count"), item.count}});
    case CoreReadinessKind::memory:
        return tolvane::tr(QStringLiteral("home.readiness.memory.detail"), QStringLiteral("共 ") + size,
                           {{QStringLiteral("size"), size}});
    case CoreReadinessKind::disk:
        return tolvane::tr(QStringLiteral("home.readiness.disk.detail"),
                           QStringLiteral("最多 ") + size + QStringLiteral(" 可用"), {{QStringLiteral("size"), size}});
    case CoreReadinessKind::gpu:
        // For the GPU an advisory level means none was found, so the count is not shown.
        if (item.level == CoreReadinessLevel::advisory) {
            return t("home.readiness.gpu.optional", "未检测到，不影响全文搜索");
        }
        return tolvane::tr(QStringLiteral("home.readiness.gpu.detail"),
                           QStringLiteral("检测到 ") + count + QStringLiteral(" 个设备"),
                           {{QStringLiteral("count"), item.count}});
    case CoreReadinessKind::aiProvider:
        // Both levels mean there is no usable service to count, so they return before the text
        // with the number.
        if (item.level == CoreReadinessLevel::authenticationRequired) {
            return t("home.readiness.provider.login_required", "登录后可配置");
        }
        if (item.level == CoreReadinessLevel::actionRequired) {
            return t("home.readiness.provider.missing", "尚未配置");
        }
        return tolvane::tr(QStringLiteral("home.readiness.provider.detail"), count + QStringLiteral(" 个已配置服务"),
                           {{QStringLiteral("count"), item.count}});
    }
    return {};
}

QString coreReadinessKey(CoreReadinessKind kind)
{
    // Indexed by the numeric value of the kind without a range check, so the names must follow the
    // order of the enumeration and a new kind needs an entry here. Value 4 gives "gpu".
    static const char* const names[] = {"operatingSystem", "cpu", "memory", "disk", "gpu", "aiProvider"};
    return MCPDebugKeys::homeCoreReadinessItem(QString::fromLatin1(names[static_cast<int>(kind)]));
}

}  // namespace tolvane
