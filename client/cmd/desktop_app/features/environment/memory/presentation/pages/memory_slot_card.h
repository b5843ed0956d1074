#pragma once

// One installed memory module: its slot and size badge, then its type, speed and maker. Built
// once; setSlot shows another reading of the module in place.

#include "features/environment/memory/domain/models/memory_info.h"
#include "features/environment/presentation/widgets/environment_card.h"

namespace tolvane {

class MemorySlotCard : public EnvironmentCard {
    Q_OBJECT
public:
    explicit MemorySlotCard(const MemorySlotInfo& slot, QWidget* parent = nullptr);

    void setSlot(const MemorySlotInfo& slot);

signals:
    void slotChanged();

private:
    MemorySlotInfo slot_;
};

} // namespace tolvane
