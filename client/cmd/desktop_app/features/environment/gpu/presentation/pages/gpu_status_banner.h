#pragma once

// The GPU page's banner: green when any acceleration is ready, amber when GPUs were found but
// none is ready, red without GPUs; the status sentence, the error text under it, and "os / arch".

#include "features/environment/gpu/domain/models/gpu_environment.h"
#include "features/environment/presentation/widgets/environment_card.h"

#include <functional>

namespace tolvane {

enum class GpuBannerLevel { ready, partial, none };
GpuBannerLevel gpuBannerLevel(const GpuEnvironment& environment);

class GpuStatusBanner : public EnvironmentCard {
    Q_OBJECT
public:
    // Follows `follow`, reading the record `environment` gives.
    GpuStatusBanner(const Follow& follow, std::function<const GpuEnvironment&()> environment, QWidget* parent = nullptr);

    GpuBannerLevel level() const { return level_; }

private:
    GpuBannerLevel level_;
};

} // namespace tolvane
