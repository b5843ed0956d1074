#include "features/environment/software/domain/models/software_info.h"

#include "core/i18n/tr.h"

#include <algorithm>

namespace tolvane {

bool SoftwareItem::needsAction() const
{
    return !detected || versionOutdated || (kind != SoftwareComponentKind::unspecified && !runtimeDependenciesVerified);
}

bool SoftwareItem::isReady() const
{
    return detected && !versionOutdated && (kind == SoftwareComponentKind::unspecified || runtimeDependenciesVerified);
}

int SoftwareItem::repairPriority() const
{
    if (componentId == QLatin1String("package-manager")) {
        return 0;
    }
    if (componentId == QLatin1String("nodejs") || componentId == QLatin1String("python")) {
        return 10;
    }
    if (componentId == QLatin1String("npm") || componentId == QLatin1String("pip")) {
        return 20;
    }
    if (componentId.startsWith(QLatin1String("ffmpeg")) || componentId == QLatin1String("ffprobe")) {
        return 30;
    }
    return 40;
}

QString SoftwareItem::installGuideForPlatform(const QString& platform) const
{
    const QString name = platform.toLower();
    const QString* guide = nullptr;
    if (name == QLatin1String("linux")) {
        guide = &installGuideLinux;
    } else if (name == QLatin1String("darwin")) {
        guide = &installGuideDarwin;
    } else if (name == QLatin1String("windows")) {
        guide = &installGuideWindows;
    }
    return guide && !guide->isEmpty() ? *guide : installUrl;
}

QString SoftwareItem::statusLabel() const
{
    if (!detected) {
        return tr(QStringLiteral("environment.not_installed"), QStringLiteral("未安装"));
    }
    if (kind == SoftwareComponentKind::unspecified || runtimeDependenciesVerified) {
        return versionOutdated ? tr(QStringLiteral("environment.software.upgrade_advised"), QStringLiteral("建议升级"))
                               : tr(QStringLiteral("environment.software.ready"), QStringLiteral("已就绪"));
    }
    return tr(QStringLiteral("environment.software.runtime_broken"), QStringLiteral("运行依赖异常"));
}

SoftwareInfo SoftwareInfo::withoutAnswer(SoftwareEnvironmentState state, QString errorMessage)
{
    SoftwareInfo info;
    info.state = state;
    info.errorMessage = std::move(errorMessage);
    return info;
}

bool SoftwareInfo::hasSoftwareIssues() const
{
    return std::any_of(software.begin(), software.end(), [](const SoftwareItem& item) { return item.needsAction(); });
}

QList<SoftwareItem> SoftwareInfo::actionRequiredSoftware() const
{
    QList<SoftwareItem> items;
    for (const SoftwareItem& item : software) {
        if (item.needsAction()) {
            items.append(item);
        }
    }
    std::stable_sort(items.begin(), items.end(),
        [](const SoftwareItem& a, const SoftwareItem& b) { return a.repairPriority() < b.repairPriority(); });
    return items;
}

std::optional<SoftwareItem> SoftwareInfo::findByComponentId(const QString& componentId) const
{
    for (const SoftwareItem& item : software) {
        if (item.componentId == componentId) {
            return item;
        }
    }
    return std::nullopt;
}

std::optional<SoftwareItem> SoftwareInfo::findByName(const QString& name) const
{
    const QString wanted = name.toLower();
    for (const SoftwareItem& item : software) {
        if (item.name.toLower() == wanted) {
            return item;
        }
    }
    return std::nullopt;
}

} // namespace tolvane
