#pragma once

#include "release_fixture.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace updater::e2e {

using testing::ReleaseFixture;
using testing::ReleaseOptions;
using testing::RunResult;

// A release server plus an install root whose target holds release r1 (version 1.0.0),
// registered with `init`.
class UpdaterE2E : public ::testing::Test {
protected:
    void SetUp() override;

    std::string root() const { return fx.dir / "root"; }
    std::string target() const { return fx.dir / "app/target"; }
    std::string installedVersion() const { return testing::readFile(target() + "/VERSION"); }
    nlohmann::json state() const;

    RunResult run(const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {},
                  const std::string& program = testing::updaterBinary()) const;
    // `apply` of the given component from `current`, with the target path.
    std::vector<std::string> applyArgs(const std::string& current, const std::string& component = "velaro") const;
    void initTarget(const std::string& mode = "replace_target");

    ReleaseFixture fx;
};

} // namespace updater::e2e
