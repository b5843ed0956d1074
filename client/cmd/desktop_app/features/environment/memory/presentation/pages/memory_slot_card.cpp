#include "features/environment/memory/presentation/pages/memory_slot_card.h"

#include "core/i18n/tr_literal.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "features/environment/presentation/widgets/environment_small_views.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kPadding = 16;
constexpr double kIconSize = 18;
constexpr int kIconGap = 8;
constexpr int kDetailGap = 10;
constexpr int kChipGap = 16;

} // namespace

MemorySlotCard::MemorySlotCard(const MemorySlotInfo& slot, QWidget* parent) : EnvironmentCard(kPadding, parent)
{
    setObjectName(QStringLiteral("environment_memory_slot"));
    auto* top = rowLayout(0);
    top->addWidget(glyphLabel(QStringLiteral("sim_card"), kIconSize, environmentPrimary()));
    top->addSpacing(kIconGap);
    auto* name = themedLabel(slot.slot.isEmpty() ? t("environment.memory.module", "内存条") : slot.slot,
        styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 600));
    top->addWidget(name, 1);
    top->addWidget(environmentBadge(slot.sizeFormatted(), environmentPrimary(), 13, 700, 0.1, 0, 6));
    column()->addLayout(top);
    if (!slot.memoryType.isEmpty() || slot.speedMhz > 0) {
        column()->addSpacing(kDetailGap);
        auto* details = new QWidget;
        auto* flow = new FlowLayout(kChipGap, kChipGap, details);
        if (!slot.memoryType.isEmpty()) {
            flow->addWidget(environmentChip(slot.memoryType));
        }
        if (slot.speedMhz > 0) {
            flow->addWidget(environmentChip(slot.speedFormatted()));
        }
        if (!slot.manufacturer.isEmpty()) {
            flow->addWidget(environmentChip(slot.manufacturer));
        }
        column()->addWidget(details);
    }
}

} // namespace tolvane
