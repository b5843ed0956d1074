#include <filesystem>
#include <fstream>
#include <cstdlib>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "driver_process.h"
#include "tools/computer/parent_check.h"

namespace computer {
namespace {

namespace fs = std::filesystem;

pid_t parentStays()
{
    return 4242;
}

pid_t parentChanged()
{
    return 1;
}

class ComputerParentCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("computer-parent-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        own = write("computer");
        agent = write(NodeAgentExecutable);
        other = write("impostor");
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string write(const std::string& name)
    {
        const fs::path p = dir / name;
        std::ofstream(p) << "#!/bin/true\n";
        ::chmod(p.c_str(), 0755);
        return p.string();
    }

    bool check(const std::string& parentExe, pid_t (*read)() = &parentStays, pid_t parent = 4242)
    {
        return parentAllowed(parent, own, parentExe, read);
    }

    fs::path dir;
    std::string own;
    std::string agent;
    std::string other;
};

TEST_F(ComputerParentCheckTest, AcceptsOnlyTheNodeAgentInstalledBesideTheDriver)
{
    EXPECT_TRUE(check(agent));
    const fs::path link = dir / "link-to-agent";
    fs::create_symlink(agent, link);
    EXPECT_TRUE(check(link.string())) << "the same file reached through /proc/<pid>/exe";
    EXPECT_FALSE(check(other));
    EXPECT_FALSE(check(dir / "missing"));
    EXPECT_FALSE(check(agent, &parentStays, 1));
    EXPECT_FALSE(check(agent, &parentChanged));
}

TEST_F(ComputerParentCheckTest, RefusesFilesOthersCanChangeOrOwn)
{
    ::chmod(agent.c_str(), 0757);
    EXPECT_FALSE(check(agent));
    ::chmod(agent.c_str(), 0755);
    ::chmod(own.c_str(), 0757);
    EXPECT_FALSE(check(agent));
    ::chmod(own.c_str(), 0755);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(agent.c_str(), 12345, static_cast<gid_t>(-1)), 0);
        EXPECT_FALSE(check(agent));
    }
}

// The shipped driver, copied beside a stand-in node agent that starts it: accepted (it then
// reads no bootstrap and fails with 1), and refused with 3 once others may write the agent.
TEST_F(ComputerParentCheckTest, TheShippedDriverAcceptsOnlyItsInstalledNodeAgent)
{
    // Beside the build's programs rather than in the temporary folder, which may forbid running.
    const fs::path install = fs::path(testing::binDir()).parent_path() / ("computer-parent-" + std::to_string(::getpid()));
    fs::create_directories(install);
    struct RemoveOnExit {
        fs::path path;
        ~RemoveOnExit() { fs::remove_all(path); }
    } cleanup{install};
    fs::copy_file(testing::binDir() + "/computer", install / "computer");
    fs::copy_file(testing::binDir() + "/computer-parent-probe", install / NodeAgentExecutable);
    const std::string probe = (install / NodeAgentExecutable).string();
    const auto run = [&] {
        const int status = std::system(probe.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(run(), 1);
    ::chmod(probe.c_str(), 0757);
    EXPECT_EQ(run(), 3);
}

} // namespace
} // namespace computer
