/*
 * Prepares the install tree for end-to-end tests, registers it through the updater's own `init`,
 * and runs the program with the fixture's environment. SetUp only writes files; a test calls
 * initTarget before it relies on state().
 */
#include "e2e_support.h"

namespace updater::e2e {

void UpdaterE2E::SetUp()
{
    testing::writeFile(target() + "/VERSION", "1.0.0\n");
    // The marker lands two levels above bin, beside the target folder, so replacing the target
    // does not remove it.
    testing::writeFile(target() + "/bin/app", "#!/bin/sh\necho 1.0.0 > \"$(dirname \"$0\")/../../launched-1.0.0\"\n", 0755);
}

void UpdaterE2E::initTarget(const std::string& mode)
{
    auto r = run({"init", "--install-root", root(), "--target-path", target(), "--release-id", "r1",
                  "--product-version", "1.0.0", "--activation-mode", mode});
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_EQ(r.exitCode, 0) << r.err;
}

nlohmann::json UpdaterE2E::state() const
{
    return nlohmann::json::parse(testing::readFile(root() + "/state.json"));
}

RunResult UpdaterE2E::run(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
                          const std::string& program) const
{
    auto merged = fx.env();
    // insert keeps existing keys, so the fixture's variables win over env.
    merged.insert(env.begin(), env.end());
    return testing::runProgram(program, args, merged);
}

std::vector<std::string> UpdaterE2E::applyArgs(const std::string& current, const std::string& component) const
{
    auto args = fx.onlineArgs("apply", root(), current, component);
    args.insert(args.end(), {"--target-path", target()});
    return args;
}

} // namespace updater::e2e
