// The updater with test seams: UPDATER_TEST_KILL_AT=<point>[@<n>] kills the process with SIGKILL
// at the n-th pass through that transaction point (UPDATER_TEST_STOP_AT stops it with SIGSTOP
// instead, for a test to act while it is held there), and UPDATER_TEST_HANDOFF_TIMEOUT_MS
// shortens the hand-off wait. The shipped updater reads none of them.
#include "commands.h"
#include "internal/update/crash_point.h"

#include <csignal>
#include <cstdlib>
#include <string>

namespace {

std::string g_point;
int g_remaining = 1;
int g_signal = SIGKILL;

void signalAtPoint(const char* point)
{
    if (g_point == point && --g_remaining == 0)
        std::raise(g_signal);
}

} // namespace

int main(int argc, char** argv)
{
    const char* at = std::getenv("UPDATER_TEST_KILL_AT");
    if (const char* stop = std::getenv("UPDATER_TEST_STOP_AT")) {
        at = stop;
        g_signal = SIGSTOP;
    }
    if (at) {
        g_point = at;
        if (auto sep = g_point.find('@'); sep != std::string::npos) {
            g_remaining = std::stoi(g_point.substr(sep + 1));
            g_point = g_point.substr(0, sep);
        }
        updater::setCrashHook(signalAtPoint);
    }
    updater::RunSettings settings;
    if (const char* ms = std::getenv("UPDATER_TEST_HANDOFF_TIMEOUT_MS"))
        settings.handoffTimeout = std::chrono::milliseconds(std::stoi(ms));
    return updater::runUpdater(std::vector<std::string>(argv + 1, argv + argc), settings);
}
