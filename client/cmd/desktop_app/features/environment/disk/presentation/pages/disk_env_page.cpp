#include "features/environment/disk/presentation/pages/disk_env_page.h"

#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/text/glyph_icon.h"
#include "features/environment/disk/presentation/pages/disk_cards.h"
#include "features/environment/presentation/widgets/environment_content_list.h"
#include "features/environment/presentation/widgets/environment_small_views.h"

namespace tolvane {

namespace {

constexpr int kHeadingGap = 12;
constexpr int kCardGap = 8;
constexpr int kSectionGap = 24;

QWidget* heading(const QString& text)
{
    return themedLabel(text, styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 700));
}

} // namespace

DiskEnvPage::DiskEnvPage(ProviderContainer& scope, QWidget* parent) : EnvironmentHolderPage(scope, diskEnvProvider, parent)
{
    setObjectName(QStringLiteral("environment_disk_page"));
    rebuild();
}

QWidget* DiskEnvPage::buildContent()
{
    const DiskInfo& info = record();
    auto* list = new EnvironmentContentList;
    list->addHeader(environmentHeader(faGlyph(kFaHdd, 24, environmentPrimary()), t("environment.disk.title", "磁盘信息"),
        t("environment.disk.subtitle", "分区挂载点、文件系统及物理磁盘设备"), t("environment.refresh", "刷新"), [this] { refresh(); }));
    list->addErrorLine(info.errorMessage);
    int gap = kHeadingGap;
    if (!info.devices.isEmpty()) {
        list->addItem(heading(tolvane::tr(QStringLiteral("environment.disk.devices"), QStringLiteral("物理磁盘 ({count})"), {{QStringLiteral("count"), info.devices.size()}})), gap);
        for (int i = 0; i < info.devices.size(); ++i) {
            list->addItem(new DiskDeviceCard(info.devices[i]), i == 0 ? kHeadingGap : kCardGap);
        }
        gap = kSectionGap;
    }
    if (!info.partitions.isEmpty()) {
        list->addItem(heading(tolvane::tr(QStringLiteral("environment.disk.partitions"), QStringLiteral("磁盘分区 ({count})"), {{QStringLiteral("count"), info.partitions.size()}})), gap);
        const QList<DiskPartition> sorted = info.partitionsByUsage();
        for (int i = 0; i < sorted.size(); ++i) {
            list->addItem(new DiskPartitionCard(sorted[i]), i == 0 ? kHeadingGap : kCardGap);
        }
    }
    list->finish();
    return list;
}

} // namespace tolvane
