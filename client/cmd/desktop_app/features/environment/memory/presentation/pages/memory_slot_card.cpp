/*
 * Shows one memory module as a top row (icon, slot name, size badge) above a flow of detail chips.
 * The widgets are built once in the constructor and bound to slotChanged; setSlot stores a new
 * reading and emits that signal, which makes the bound lambdas read slot_ again.
 */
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

constexpr int kSlotCardPadding = 16;
constexpr double kSlotIconSize = 18;
constexpr int kSlotIconGap = 8;
constexpr int kDetailGap = 10;
constexpr int kChipGap = 16;

} // namespace

MemorySlotCard::MemorySlotCard(const MemorySlotInfo& slot, QWidget* parent) : EnvironmentCard(kSlotCardPadding, parent), slot_(slot)
{
    setObjectName(QStringLiteral("environment_memory_slot"));
    // The bindings below read the member slot_, not the constructor's parameter, which may no
    // longer exist when slotChanged fires.
    const Follow follow(this, &MemorySlotCard::slotChanged);
    auto* top = rowLayout(0);
    top->addWidget(glyphLabel(QStringLiteral("sim_card"), kSlotIconSize, environmentPrimary()));
    top->addSpacing(kSlotIconGap);
    top->addWidget(environmentBoundLabel(follow,
                       [this] { return slot_.slot.isEmpty() ? t("environment.memory.module", "内存条") : slot_.slot; },
                       styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 600)),
        1);
    auto* size = environmentBadge(QString(), environmentPrimary(), 13, 700, 0.1, 0, 6);
    bindText(size, follow, [this] { return slot_.sizeFormatted(); });
    top->addWidget(size);
    column()->addLayout(top);
    auto* details = new QWidget;
    auto* flow = new FlowLayout(kChipGap, kChipGap, details);
    // A chip hides itself while its text is empty, so a missing detail takes no place in the flow.
    const auto addChip = [&](EnvironmentText text) {
        QLabel* chip = environmentChip(QString());
        bindText(chip, follow, text);
        bindShown(chip, follow, [text] { return !text().isEmpty(); });
        flow->addWidget(chip);
    };
    addChip([this] { return slot_.memoryType; });
    // A speed of 0 or less becomes an empty text, which hides the chip.
    addChip([this] { return slot_.speedMhz > 0 ? slot_.speedFormatted() : QString(); });
    addChip([this] { return slot_.manufacturer; });
    auto* gap = new QWidget;
    gap->setFixedHeight(kDetailGap);
    column()->addWidget(gap);
    column()->addWidget(details);
    for (QWidget* part : {gap, details}) {
        // Type or speed decides for the whole block: a manufacturer alone does not bring it up.
        bindShown(part, follow, [this] { return !slot_.memoryType.isEmpty() || slot_.speedMhz > 0; });
    }
}

void MemorySlotCard::setSlot(const MemorySlotInfo& slot)
{
    // The store must come before the signal, as the bound texts read slot_ when it fires.
    slot_ = slot;
    emit slotChanged();
}

} // namespace tolvane
