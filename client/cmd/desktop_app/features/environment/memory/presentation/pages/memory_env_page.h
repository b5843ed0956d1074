#pragma once

// The memory page ("/environment/memory" and the "内存" tab): physical memory use, swap and the
// installed modules.

#include "core/widgets/layout/keyed_widgets.h"
#include "features/environment/memory/presentation/pages/memory_slot_card.h"
#include "features/environment/memory/state/memory_provider.h"
#include "features/environment/presentation/widgets/environment_page_frame.h"

#include <memory>

namespace tolvane {

class MemoryEnvPage : public EnvironmentHolderPage<MemoryEnvNotifier> {
    Q_OBJECT
public:
    explicit MemoryEnvPage(ProviderContainer& scope, QWidget* parent = nullptr);

protected:
    QWidget* buildContent() override;

private:
    std::unique_ptr<KeyedWidgets<MemorySlotInfo, MemorySlotCard>> slots_;  // by the module's slot
};

} // namespace tolvane
