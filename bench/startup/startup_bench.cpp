// Starts a program on the X display in $DISPLAY, waits until it maps its first window, lets it
// settle and reads its memory. Prints one line:
// "<ms to first map> <RSS kB> <threads> <PSS kB> <private kB> <private dirty kB>", private being
// the clean and dirty pages no other process shares (/proc/PID/smaps_rollup). The dirty part
// (heap, stacks, relocated data) is what the program wrote itself; the clean part also counts
// library and font pages only because no other process happens to map them at the time.
//
// Usage: startup-bench <settle ms> <program> [arguments...]
//
// The program's environment is this process's one; the caller prepares it (./run does). Its
// output is discarded. The map is seen as a MapNotify on the root window, so the program under
// test needs no hook of its own.
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kMapTimeout = std::chrono::seconds(60);
constexpr auto kExitWait = std::chrono::seconds(5);

[[noreturn]] void fail(const char* message)
{
    std::fprintf(stderr, "startup-bench: %s\n", message);
    std::exit(1);
}

// Watches the root window's children: a top-level window being mapped arrives as MapNotify.
xcb_connection_t* watchRoot()
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        fail("cannot open the display");
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_generic_error_t* error =
        xcb_request_check(connection, xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &mask));
    if (error != nullptr) {
        std::free(error);
        fail("cannot watch the root window");
    }
    return connection;
}

bool waitForFirstMap(xcb_connection_t* connection, pid_t child)
{
    const auto deadline = Clock::now() + kMapTimeout;
    pollfd watched{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (Clock::now() < deadline) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
            std::free(event);
            if (mapped) {
                return true;
            }
        }
        if (xcb_connection_has_error(connection) || waitpid(child, nullptr, WNOHANG) == child) {
            return false;
        }
        poll(&watched, 1, 100);
    }
    return false;
}

// The number on the "<field>: <number> ..." line of one of the process's /proc files: "status",
// or "smaps_rollup", whose lines are sums in kB over all of the process's mappings.
long procField(pid_t pid, const char* file, const std::string& field)
{
    std::ifstream lines("/proc/" + std::to_string(pid) + "/" + file);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind(field + ":", 0) == 0) {
            return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
        }
    }
    return -1;
}

// With STARTUP_BENCH_SMAPS set, the program's /proc/PID/smaps is appended to the file it names,
// the per-mapping figures behind the sums, for finding where the memory goes.
void keepSmaps(pid_t pid)
{
    const char* target = std::getenv("STARTUP_BENCH_SMAPS");
    if (target == nullptr || *target == '\0') {
        return;
    }
    std::ifstream smaps("/proc/" + std::to_string(pid) + "/smaps");
    std::ofstream(target, std::ios::app) << smaps.rdbuf();
}

// Ends the program and whatever it started in its process group.
void stop(pid_t child)
{
    kill(-child, SIGTERM);
    const auto deadline = Clock::now() + kExitWait;
    while (waitpid(child, nullptr, WNOHANG) == 0) {
        if (Clock::now() >= deadline) {
            kill(-child, SIGKILL);
            waitpid(child, nullptr, 0);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(-child, SIGKILL);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <settle ms> <program> [arguments...]\n", argv[0]);
        return 2;
    }
    const auto settle = std::chrono::milliseconds(std::strtol(argv[1], nullptr, 10));
    xcb_connection_t* connection = watchRoot();

    const auto started = Clock::now();
    const pid_t child = fork();
    if (child < 0) {
        fail("cannot fork");
    }
    if (child == 0) {
        setpgid(0, 0);
        // The line this program prints is the only output; the program's own goes nowhere.
        const int nothing = open("/dev/null", O_WRONLY);
        dup2(nothing, STDOUT_FILENO);
        dup2(nothing, STDERR_FILENO);
        execv(argv[2], argv + 2);
        std::perror("startup-bench: exec");
        _exit(127);
    }
    setpgid(child, child);
    if (!waitForFirstMap(connection, child)) {
        stop(child);
        fail("the program mapped no window");
    }
    const double mappedMs = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    xcb_disconnect(connection);

    std::this_thread::sleep_for(settle);
    const long rssKb = procField(child, "status", "VmRSS");
    const long threads = procField(child, "status", "Threads");
    const long pssKb = procField(child, "smaps_rollup", "Pss");
    const long privateDirtyKb = procField(child, "smaps_rollup", "Private_Dirty");
    const long privateKb = procField(child, "smaps_rollup", "Private_Clean") + privateDirtyKb;
    keepSmaps(child);
    stop(child);
    if (rssKb < 0 || pssKb < 0) {
        fail("the program ended before the settle period did");
    }
    std::printf("%.2f %ld %ld %ld %ld %ld\n", mappedMs, rssKb, threads, pssKb, privateKb, privateDirtyKb);
    return 0;
}
