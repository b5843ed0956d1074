/*
 * Shows disks and partitions as two headed sections whose cards survive a refresh. buildContent()
 * lays out the fixed frame and binds headings, gaps and visibility to updates(). placeCards then
 * matches the record's lists to cards by key and puts them in order, once while building and again
 * at each update. A card whose key is still present gets the new reading through setDevice() or
 * setPartition().
 */
#include "features/environment/disk/presentation/pages/disk_env_page.h"

#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "features/environment/disk/presentation/pages/disk_cards.h"
#include "features/environment/presentation/widgets/environment_content_list.h"
#include "features/environment/presentation/widgets/environment_small_views.h"

namespace tolvane {

namespace {

constexpr int kHeadingGap = 12;
constexpr int kDiskEnvCardGap = 8;
constexpr int kSectionGap = 24;

QLabel* heading(const Follow& follow, EnvironmentText text)
{
    return environmentBoundLabel(follow, std::move(text), styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 700));
}

// Sets the gap above a box of the content list.
void setGapAbove(QWidget* box, int gap)
{
    // The box must already have a layout; its other three margins are read first and written back
    // unchanged.
    QMargins margins = box->layout()->contentsMargins();
    margins.setTop(gap);
    box->layout()->setContentsMargins(margins);
}

} // namespace

DiskEnvPage::DiskEnvPage(ProviderContainer& scope, QWidget* parent) : EnvironmentHolderPage(scope, diskEnvProvider, parent)
{
    setObjectName(QStringLiteral("environment_disk_page"));
    showState();
}

QWidget* DiskEnvPage::buildContent()
{
    const Follow follow = updates();
    auto* list = new EnvironmentContentList;
    list->addHeader(environmentHeader(faGlyph(kFaHdd, 24, environmentPrimary()), follow,
        [] { return t("environment.disk.title", "磁盘信息"); },
        [] { return t("environment.disk.subtitle", "分区挂载点、文件系统及物理磁盘设备"); },
        [] { return t("environment.refresh", "刷新"); }, [this] { refresh(); }));
    list->addErrorLine(follow, [this] { return record().errorMessage; });

    auto* devicesTitle = heading(follow, [this] {
        return tolvane::tr(QStringLiteral("environment.disk.devices"), QStringLiteral("物理磁盘 ({count})"),
            {{QStringLiteral("count"), record().devices.size()}});
    });
    list->addItem(devicesTitle, kHeadingGap);
    auto* deviceColumn = new QWidget;
    auto* deviceLayout = columnLayout(deviceColumn, {0, 0, 0, 0}, kDiskEnvCardGap);
    list->addItem(deviceColumn, kHeadingGap);
    // The parents are the boxes the list put the title and the column in, so this must follow both
    // addItem() calls. Hiding the boxes, not just their contents, takes the gaps away as well.
    for (QWidget* box : {devicesTitle->parentWidget(), deviceColumn->parentWidget()}) {
        bindShown(box, follow, [this] { return !record().devices.isEmpty(); });
    }

    auto* partitionsTitle = heading(follow, [this] {
        return tolvane::tr(QStringLiteral("environment.disk.partitions"), QStringLiteral("磁盘分区 ({count})"),
            {{QStringLiteral("count"), record().partitions.size()}});
    });
    list->addItem(partitionsTitle, kHeadingGap);
    // Replaces the gap given to addItem() above: 24 sets the partitions apart from the disks,
    // while 12 is enough when no disk section stands before them.
    bindValue(partitionsTitle->parentWidget(), follow, [this] { return record().devices.isEmpty() ? kHeadingGap : kSectionGap; },
        &setGapAbove);
    auto* partitionColumn = new QWidget;
    auto* partitionLayout = columnLayout(partitionColumn, {0, 0, 0, 0}, kDiskEnvCardGap);
    list->addItem(partitionColumn, kHeadingGap);
    // Tested apart from the disks, so either section can appear without the other.
    for (QWidget* box : {partitionsTitle->parentWidget(), partitionColumn->parentWidget()}) {
        bindShown(box, follow, [this] { return !record().partitions.isEmpty(); });
    }

    // The control character 0x1f keeps name and type from running together: without it "sd" with
    // "aSSD" and "sda" with "SSD" would give the same key. Having the type in the key means a disk
    // of a changed kind gets a new card, which it needs because icon and colour are fixed at
    // construction.
    devices_ = std::make_unique<KeyedWidgets<DiskDevice, DiskDeviceCard>>(KeyedWidgets<DiskDevice, DiskDeviceCard>::Parts{
        .keyOf = [](const DiskDevice& device) { return device.name + QChar(0x1f) + device.diskType; },
        .make = [](const DiskDevice& device) { return new DiskDeviceCard(device); },
        .update = [](DiskDeviceCard* card, const DiskDevice& device) { card->setDevice(device); }});
    // The mount point stays the same while usage changes, so a partition that climbs in the order
    // keeps its card and is only moved.
    partitions_ = std::make_unique<KeyedWidgets<DiskPartition, DiskPartitionCard>>(KeyedWidgets<DiskPartition, DiskPartitionCard>::Parts{
        .keyOf = [](const DiskPartition& partition) { return partition.mountPoint; },
        .make = [](const DiskPartition& partition) { return new DiskPartitionCard(partition); },
        .update = [](DiskPartitionCard* card, const DiskPartition& partition) { card->setPartition(partition); }});
    // The layout pointers are captured by value because the lambda is used after this method
    // returns. It reads both card sets through this, so they must be created before its first
    // call.
    const auto placeCards = [this, deviceLayout, partitionLayout] {
        placeInOrder(deviceLayout, devices_->sync(record().devices));
        placeInOrder(partitionLayout, partitions_->sync(record().partitionsByUsage()));
    };
    placeCards();
    // With list as the context, the connection ends when the content is destroyed, before the
    // layouts inside it could be used again.
    connect(this, &EnvironmentPageFrame::updated, list, placeCards);
    list->finish();
    return list;
}

} // namespace tolvane
