// Observe and execute round trips per second through the driver's pipes (the test build with
// the simulated desktop), divided by the round trips per second of a raw pipe echo (cat) of the
// same request bytes. The echo side does the client's own work too: it decodes the same reply
// bytes the driver side decoded, so that the ratio measures the driver rather than the client.
// Each exchange with the driver is followed at once by the echo of its bytes, and each side's
// time is summed over a block: load from other processes on the shared CPU comes and goes within
// milliseconds and so falls on both sides alike. A warm-up block is dropped and the median of the
// block ratios is printed. Never prints a bare time.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "driver_process.h"

namespace {

using namespace computer::testing;
using Clock = std::chrono::steady_clock;

constexpr int RoundsPerBlock = 400; // 400 actions per session, below the budget of 1000
constexpr int WarmUpBlocks = 1;
constexpr int Blocks = 31;

double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// Both sides' summed time over one block.
struct Timing {
    Clock::duration driver{};
    Clock::duration echo{};
};

// Builds and sends one request, serialised once, and decodes the reply; then sends the same bytes
// through cat and decodes the same reply again. Each side is timed on its own; building the
// request counts on the driver's side, as it always has.
template <class Build>
std::optional<frames::Response> exchange(NodeAgentSide& agent, NodeAgentSide& cat, Build build, Timing& timing)
{
    const auto start = Clock::now();
    const std::string bytes = frameOf(build());
    frames::Response response;
    std::optional<std::string> body = agent.sendRaw(bytes) ? agent.receiveFrame() : std::nullopt;
    if (!body || !response.ParseFromString(*body))
        return std::nullopt;
    const auto driverDone = Clock::now();
    frames::Response echoed;
    if (!cat.sendRaw(bytes) || !cat.receiveFrame() || !echoed.ParseFromString(*body))
        return std::nullopt;
    timing.echo += Clock::now() - driverDone;
    timing.driver += driverDone - start;
    return response;
}

// One driver session of observe + execute rounds: the driver's round trips per second divided by
// the echo's, or 0 when an exchange failed.
double block(NodeAgentSide& cat)
{
    DriverProcess driver(binDir() + "/computer-bench-driver");
    NodeAgentSide& agent = driver.agent();
    frames::Bootstrap bootstrap = validBootstrap();
    bootstrap.set_max_actions(1000);
    if (!agent.send(bootstrap) || !agent.call(openRequest(1)))
        return 0;
    Timing timing;
    uint64_t id = 2;
    for (int round = 0; round < RoundsPerBlock; ++round) {
        auto seen = exchange(agent, cat, [&] { return observeRequest(id++); }, timing);
        if (!seen || !seen->has_observation())
            return 0;
        auto done = exchange(agent, cat, [&] {
            return actionRequest(id++, invokeAction("a-" + std::to_string(round), seen->observation(), "1"));
        }, timing);
        if (!done || done->failure() != frames::FAILURE_NONE)
            return 0;
    }
    frames::Request close = boundRequest(id);
    close.mutable_close();
    agent.call(close);
    driver.wait();
    return seconds(timing.echo) / seconds(timing.driver);
}

} // namespace

int main()
{
    DriverProcess cat("/bin/cat");
    std::vector<double> ratios;
    for (int n = 0; n < WarmUpBlocks + Blocks; ++n) {
        const double ratio = block(cat.agent());
        if (ratio <= 0) {
            std::fprintf(stderr, "computer bench: a block failed\n");
            return 1;
        }
        if (n >= WarmUpBlocks)
            ratios.push_back(ratio);
    }
    cat.agent().closeOutput();
    cat.wait();
    std::sort(ratios.begin(), ratios.end());
    std::printf("computer driver round trips (observe + execute) / raw pipe echo of the same bytes: %.3f "
                "(median of %d blocks)\n",
        ratios[ratios.size() / 2], Blocks);
    return 0;
}
