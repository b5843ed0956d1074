#pragma once

// The CPU page ("/environment/cpu" and the "CPU" tab): the processor's model, cores and
// frequencies, its caches and its feature flags.

#include "features/environment/cpu/state/cpu_provider.h"
#include "core/widgets/layout/keyed_widgets.h"
#include "features/environment/presentation/widgets/environment_page_frame.h"

#include <QLabel>

#include <memory>

namespace tolvane {

class CpuEnvPage : public EnvironmentHolderPage<CpuEnvNotifier> {
    Q_OBJECT
public:
    explicit CpuEnvPage(ProviderContainer& scope, QWidget* parent = nullptr);

protected:
    QWidget* buildContent() override;

private:
    std::unique_ptr<KeyedWidgets<QString, QLabel>> flags_;  // the feature flags' chips, by the flag
};

} // namespace tolvane
