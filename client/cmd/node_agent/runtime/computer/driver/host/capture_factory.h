#pragma once

#include <memory>
#include <mutex>

#include "runtime/computer/driver/driver.h"

namespace computer::host {

// Wraps the program's factory and keeps the capabilities of the environment it opened last, for
// the answer to the open request.
class CaptureFactory : public driver::Factory {
public:
    explicit CaptureFactory(std::shared_ptr<driver::Factory> factory) : factory_(std::move(factory)) {}

    Result<std::shared_ptr<driver::Environment>> open(const Context& ctx, const driver::OpenRequest& request) override;
    driver::Capabilities capabilities() const;

private:
    std::shared_ptr<driver::Factory> factory_;
    mutable std::mutex mu_;
    driver::Capabilities capabilities_;
};

} // namespace computer::host
