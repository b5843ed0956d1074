// Binding a desktop session to a process: exactly one instance, and a display to drive it.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "runtime/computer/driver/linux/native_session.h"

namespace computer::linux_desktop {
namespace {

namespace fs = std::filesystem;

// A program with a name no other process has: a copy of sleep(1) in a fresh folder.
class UniqueProgram {
public:
    UniqueProgram()
    {
        folder_ = fs::temp_directory_path() / ("tolvane-session-test-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        name_ = "tolvane-probe-" + std::to_string(::getpid());
        fs::copy_file("/bin/sleep", folder_ / name_, fs::copy_options::overwrite_existing);
    }
    ~UniqueProgram()
    {
        for (pid_t pid : started_) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    const std::string& name() const { return name_; }
    void start()
    {
        const std::string path = (folder_ / name_).string();
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::execl(path.c_str(), path.c_str(), "30", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        started_.push_back(pid);
        // Running once its executable is the copy, not this test.
        for (int i = 0; i < 200 && processesNamed(name_).size() < started_.size(); ++i)
            ::usleep(5000);
    }

private:
    fs::path folder_;
    std::string name_;
    std::vector<pid_t> started_;
};

// Runs `fn` with no X display named in the environment.
template <class Fn>
void withoutDisplay(Fn fn)
{
    std::optional<std::string> saved;
    if (const char* display = std::getenv("DISPLAY"))
        saved = display;
    ::unsetenv("DISPLAY");
    fn();
    if (saved)
        ::setenv("DISPLAY", saved->c_str(), 1);
}

TEST(NativeSessionTest, TheTargetMustRunExactlyOnce)
{
    UniqueProgram program;
    NativeStatus status = NativeStatus::Ok;
    EXPECT_FALSE(openSession(program.name(), status));
    EXPECT_EQ(status, NativeStatus::Gone) << "not running";

    program.start();
    program.start();
    ASSERT_EQ(processesNamed(program.name()).size(), 2u);
    EXPECT_FALSE(openSession(program.name(), status));
    EXPECT_EQ(status, NativeStatus::Gone) << "two instances";
}

TEST(NativeSessionTest, NoDisplayIsAMissingPermission)
{
    UniqueProgram program;
    program.start();
    ASSERT_EQ(processesNamed(program.name()).size(), 1u);
    withoutDisplay([&] {
        NativeStatus status = NativeStatus::Ok;
        EXPECT_FALSE(openSession(program.name(), status));
        EXPECT_EQ(status, NativeStatus::Permission);
    });
}

} // namespace
} // namespace computer::linux_desktop
