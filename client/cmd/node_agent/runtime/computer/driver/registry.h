#pragma once

#include <map>
#include <memory>
#include <string>

#include "runtime/computer/driver/driver.h"

namespace computer::driver {

// The factory the program hands to its loop: it opens a target with the environment kind that
// the target's driver name selects, and refuses names it does not know.
class Registry : public Factory {
public:
    void add(const std::string& driverName, std::shared_ptr<Factory> factory);
    Result<std::shared_ptr<Environment>> open(const Context& ctx, const OpenRequest& request) override;

private:
    std::map<std::string, std::shared_ptr<Factory>> factories_;
};

} // namespace computer::driver
