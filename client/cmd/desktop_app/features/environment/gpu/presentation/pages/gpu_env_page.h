#pragma once

// The GPU page ("/environment/gpu" and the "GPU" tab): the readiness banner, the vendor cards
// that apply, and one card per GPU.

#include "features/environment/gpu/state/gpu_provider.h"
#include "core/widgets/layout/keyed_widgets.h"
#include "features/environment/gpu/presentation/pages/gpu_device_card.h"
#include "features/environment/presentation/widgets/environment_page_frame.h"

#include <memory>

namespace tolvane {

class GpuEnvPage : public EnvironmentHolderPage<GpuEnvironmentNotifier> {
    Q_OBJECT
public:
    explicit GpuEnvPage(ProviderContainer& scope, QWidget* parent = nullptr);

protected:
    QWidget* buildContent() override;
    // The failed holder's view carries the public message, not the error's own text.
    QString failureText() const override;

private:
    std::unique_ptr<KeyedWidgets<GpuDeviceInfo, GpuDeviceCard>> devices_;  // by number and vendor
};

} // namespace tolvane
