#include "runtime/computer/driver/host/capture_factory.h"

namespace computer::host {
namespace {
const Error ErrNoEnvironment = Error::make("驱动未返回环境");
}

Result<std::shared_ptr<driver::Environment>> CaptureFactory::open(const Context& ctx, const driver::OpenRequest& request)
{
    auto result = factory_->open(ctx, request);
    if (result.err)
        return result;
    if (!result.value)
        return {nullptr, ErrNoEnvironment};
    driver::Capabilities caps = result.value->capabilities();
    std::lock_guard lock(mu_);
    capabilities_ = std::move(caps);
    return result;
}

driver::Capabilities CaptureFactory::capabilities() const
{
    std::lock_guard lock(mu_);
    return capabilities_;
}

} // namespace computer::host
