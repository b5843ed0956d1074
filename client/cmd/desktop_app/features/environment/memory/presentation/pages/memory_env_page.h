#pragma once

// The memory page ("/environment/memory" and the "内存" tab): physical memory use, swap and the
// installed modules.

#include "features/environment/memory/state/memory_provider.h"
#include "features/environment/presentation/widgets/environment_page_frame.h"

namespace tolvane {

class MemoryEnvPage : public EnvironmentHolderPage<MemoryEnvNotifier> {
    Q_OBJECT
public:
    explicit MemoryEnvPage(ProviderContainer& scope, QWidget* parent = nullptr);

protected:
    QWidget* buildContent() override;
};

} // namespace tolvane
