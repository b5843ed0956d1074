/*
 * Each card keeps its own copy of a disk or partition and builds its widgets once, in the
 * constructor. Texts, bar fill and visibility are bound to the card's change signal through a
 * Follow, so setDevice() or setPartition() stores the new value, emits, and the bound lambdas read
 * the stored copy again. A disk's icon, border and colour lie outside that path: they come from
 * the type given at construction.
 */
#include "features/environment/disk/presentation/pages/disk_cards.h"

#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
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

// NVMe and SSD share a glyph and are told apart by colour alone; other leaves the switch for the
// common fallback.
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
    // Gives a function of the theme rather than a fixed colour, so the colour is worked out for
    // the theme passed in. The kind is captured by value because the function outlives this call.
    return [kind](const ThemeData& theme) {
        const StatusVisualTheme& status = statusVisualOf(theme);
        switch (kind) {
        case DiskKind::nvme:
            return tertiaryOrSecondary(theme);
        case DiskKind::ssd: return status.info;
        case DiskKind::hdd: return status.warning;
        case DiskKind::other: break;
        }
        return status.neutral;
    };
}

DiskDeviceCard::DiskDeviceCard(const DiskDevice& device, QWidget* parent) : EnvironmentCard(kPadding, parent), device_(device)
{
    setObjectName(QStringLiteral("environment_disk_device"));
    // Lambdas bound to this handle read device_ and not the constructor's parameter, whose object
    // may be gone when a later signal arrives.
    const Follow follow(this, &DiskDeviceCard::deviceChanged);
    // Kind and colour are locals, not bindings. A setDevice() with another type would change the
    // badge text but leave the icon and colour, so a disk whose kind changed needs a new card.
    const DiskKind kind = diskKindOf(device.diskType);
    const ColorFn color = diskKindColor(kind);
    setBorder(color, 0.3);
    auto* row = rowLayout(0);
    row->addWidget(glyphLabel(kindGlyph(kind), kKindIconSize, color), 0, Qt::AlignVCenter);
    row->addSpacing(kIconGap);
    auto* texts = columnLayout(2);
    texts->addWidget(environmentBoundLabel(follow, [this] { return device_.model.isEmpty() ? device_.name : device_.model; },
        sizeLook(15, 600, onSurface())));
    auto* name = environmentBoundLabel(follow, [this] { return device_.name; }, monoLook(12, 400, onSurfaceVariant()));
    // The title above already falls back to the name when the model is empty, so this line shows
    // only when both are known; otherwise the name would stand there twice.
    bindShown(name, follow, [this] { return !device_.name.isEmpty() && !device_.model.isEmpty(); });
    texts->addWidget(name);
    row->addLayout(texts, 1);
    auto* right = columnLayout(kBadgeGap);
    auto* size = environmentBoundLabel(follow, [this] { return device_.sizeFormatted(); }, sizeLook(16, 700, environmentPrimary()),
        QStringLiteral("environment_disk_size"));
    // Without wrapping, the size keeps its number and unit on one line beside the stretching
    // texts.
    size->setWordWrap(false);
    size->setAlignment(Qt::AlignRight);
    right->addWidget(size, 0, Qt::AlignRight);
    // Starts empty because the binding below supplies the text, which lets a changed type string
    // show without a new badge.
    auto* badge = environmentBadge(QString(), color, 12, 700, 0.12);
    bindText(badge, follow, [this] { return environmentOrUnknown(device_.diskType); });
    right->addWidget(badge, 0, Qt::AlignRight);
    row->addLayout(right);
    column()->addLayout(row);
}

void DiskDeviceCard::setDevice(const DiskDevice& device)
{
    // Stored before the signal, as the bound lambdas read device_ when it arrives; emitted first,
    // they would read the previous disk.
    device_ = device;
    emit deviceChanged();
}

DiskPartitionCard::DiskPartitionCard(const DiskPartition& partition, QWidget* parent)
    : EnvironmentCard(kPadding, parent), partition_(partition)
{
    setObjectName(QStringLiteral("environment_disk_partition"));
    const Follow follow(this, &DiskPartitionCard::partitionChanged);
    auto* top = new QHBoxLayout;
    auto* texts = columnLayout(2);
    texts->addWidget(environmentBoundLabel(follow, [this] { return partition_.mountPoint; }, monoLook(15, 600, onSurface())));
    texts->addWidget(environmentBoundLabel(follow,
        [this] { return partition_.device + QStringLiteral("  •  ") + partition_.fsType; }, monoLook(12, 400, onSurfaceVariant())));
    top->addLayout(texts, 1);
    auto* readOnly = environmentBadge(QString(), onSurfaceVariant(), 11, 500, 0.1, 0, 4, QStringLiteral("environment_disk_readonly"));
    bindText(readOnly, follow, [] { return tolvane::tr(QStringLiteral("environment.disk.readonly"), QStringLiteral("只读")); });
    // The badge is built for writable partitions too and merely hidden, so a change of the
    // read-only state needs no new widget.
    bindShown(readOnly, follow, [this] { return partition_.readOnly; });
    top->addWidget(readOnly, 0, Qt::AlignTop);
    column()->addLayout(top);
    column()->addSpacing(kBarTop);
    auto* bar = rowLayout(kBarGap);
    // The bar starts at the current fill and the binding moves it later. Only the bar's value is
    // clamped, so a reading of 103 shows a full bar beside "103.0%".
    auto* usage = new UsageBar(partition.usageFraction(), kBarHeight);
    usage->setObjectName(QStringLiteral("environment_disk_bar"));
    bindValue(usage, follow, [this] { return partition_.usageFraction(); }, &UsageBar::setFraction);
    bar->addWidget(usage, 1);
    auto* text = environmentBoundLabel(follow, [this] { return partition_.usageText(); }, monoLook(13, 400, onSurface()));
    text->setWordWrap(false);
    bar->addWidget(text);
    column()->addLayout(bar);
    column()->addSpacing(kStatsTop);
    auto* stats = rowLayout(kStatGap);
    stats->addWidget(environmentStat(follow, [] { return t("environment.total", "总量"); }, [this] { return partition_.totalFormatted(); }));
    stats->addWidget(environmentStat(follow, [] { return t("environment.used", "已用"); }, [this] { return partition_.usedFormatted(); }));
    stats->addWidget(
        environmentStat(follow, [] { return t("environment.available", "可用"); }, [this] { return partition_.freeFormatted(); }));
    // The stretch takes the spare width, keeping the three figures together at the left with
    // kStatGap between them.
    stats->addStretch(1);
    column()->addLayout(stats);
}

void DiskPartitionCard::setPartition(const DiskPartition& partition)
{
    // As with disks, the copy must be in place before the signal makes the labels and the bar read
    // it.
    partition_ = partition;
    emit partitionChanged();
}

} // namespace tolvane
