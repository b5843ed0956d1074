#include "runtime/computer/driver/registry.h"

namespace computer::driver {

void Registry::add(const std::string& driverName, std::shared_ptr<Factory> factory)
{
    factories_[driverName] = std::move(factory);
}

Result<std::shared_ptr<Environment>> Registry::open(const Context& ctx, const OpenRequest& request)
{
    if (ctx.done())
        return {nullptr, ctx.err()};
    auto it = factories_.find(request.target.driver);
    if (it == factories_.end())
        return {nullptr, ErrUnsupported};
    return it->second->open(ctx, request);
}

} // namespace computer::driver
