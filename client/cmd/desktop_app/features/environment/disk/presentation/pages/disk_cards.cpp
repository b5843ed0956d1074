#include "features/environment/disk/presentation/pages/disk_cards.h"

#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "features/environment/presentation/widgets/environment_small_views.h"
#include "features/environment/presentation/widgets/usage_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kPadding = 16;
constexpr double kKindIconSize = 32;
constexpr int kIconGap = 16;
constexpr int kBadgeGap = 4;
constexpr int kBarTop = 12;
constexpr int kBarGap = 10;
constexpr int kBarHeight = 8;
constexpr int kStatsTop = 8;
constexpr int kStatGap = 20;

QString kindGlyph(DiskKind kind)
{
    switch (kind) {
    case DiskKind::nvme:
    case DiskKind::ssd: return QStringLiteral("sd_storage");
    case DiskKind::hdd: return QStringLiteral("album");
    case DiskKind::other: break;
    }
    return QStringLiteral("storage");
}

} // namespace

ColorFn diskKindColor(DiskKind kind)
{
    return [kind](const ThemeData& theme) {
        const StatusVisualTheme& status = statusVisualOf(theme);
        switch (kind) {
        case DiskKind::nvme:
            return theme.colorScheme.tertiary.isValid() ? theme.colorScheme.tertiary : theme.colorScheme.secondary;
        case DiskKind::ssd: return status.info;
        case DiskKind::hdd: return status.warning;
        case DiskKind::other: break;
        }
        return status.neutral;
    };
}

DiskDeviceCard::DiskDeviceCard(const DiskDevice& device, QWidget* parent) : EnvironmentCard(kPadding, parent)
{
    setObjectName(QStringLiteral("environment_disk_device"));
    const DiskKind kind = diskKindOf(device.diskType);
    const ColorFn color = diskKindColor(kind);
    setBorder(color, 0.3);
    auto* row = rowLayout(0);
    row->addWidget(glyphLabel(kindGlyph(kind), kKindIconSize, color), 0, Qt::AlignVCenter);
    row->addSpacing(kIconGap);
    auto* texts = columnLayout(2);
    texts->addWidget(themedLabel(device.model.isEmpty() ? device.name : device.model, sizeLook(15, 600, onSurface())));
    if (!device.name.isEmpty() && !device.model.isEmpty()) {
        texts->addWidget(themedLabel(device.name, monoLook(12, 400, onSurfaceVariant())));
    }
    row->addLayout(texts, 1);
    auto* right = columnLayout(kBadgeGap);
    auto* size = themedLabel(device.sizeFormatted(), sizeLook(16, 700, environmentPrimary()), QStringLiteral("environment_disk_size"));
    size->setWordWrap(false);
    size->setAlignment(Qt::AlignRight);
    right->addWidget(size, 0, Qt::AlignRight);
    right->addWidget(environmentBadge(environmentOrUnknown(device.diskType), color, 12,
                         700, 0.12),
        0, Qt::AlignRight);
    row->addLayout(right);
    column()->addLayout(row);
}

DiskPartitionCard::DiskPartitionCard(const DiskPartition& partition, QWidget* parent) : EnvironmentCard(kPadding, parent)
{
    setObjectName(QStringLiteral("environment_disk_partition"));
    auto* top = new QHBoxLayout;
    auto* texts = columnLayout(2);
    texts->addWidget(themedLabel(partition.mountPoint, monoLook(15, 600, onSurface())));
    texts->addWidget(themedLabel(partition.device + QStringLiteral("  •  ") + partition.fsType,
        monoLook(12, 400, onSurfaceVariant())));
    top->addLayout(texts, 1);
    if (partition.readOnly) {
        top->addWidget(environmentBadge(tolvane::tr(QStringLiteral("environment.disk.readonly"), QStringLiteral("只读")),
                           onSurfaceVariant(), 11, 500, 0.1, 0, 4, QStringLiteral("environment_disk_readonly")),
            0, Qt::AlignTop);
    }
    column()->addLayout(top);
    column()->addSpacing(kBarTop);
    auto* bar = rowLayout(kBarGap);
    auto* usage = new UsageBar(partition.usageFraction(), kBarHeight);
    usage->setObjectName(QStringLiteral("environment_disk_bar"));
    bar->addWidget(usage, 1);
    auto* text = themedLabel(partition.usageText(), monoLook(13, 400, onSurface()));
    text->setWordWrap(false);
    bar->addWidget(text);
    column()->addLayout(bar);
    column()->addSpacing(kStatsTop);
    auto* stats = rowLayout(kStatGap);
    stats->addWidget(environmentStat(t("environment.total", "总量"), partition.totalFormatted()));
    stats->addWidget(environmentStat(t("environment.used", "已用"), partition.usedFormatted()));
    stats->addWidget(environmentStat(t("environment.available", "可用"), partition.freeFormatted()));
    stats->addStretch(1);
    column()->addLayout(stats);
}

} // namespace tolvane
