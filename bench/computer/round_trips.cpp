// Observe and execute round trips per second through the driver's pipes (the test build with
// the simulated desktop), divided by the round trips per second of a raw pipe echo (cat) of the
// same request bytes. The echo side does the client's own work too: it decodes the same reply
// bytes the driver side decoded, so that the ratio measures the driver rather than the client.
// Driver and echo blocks alternate and the median of the block ratios is printed, so that a busy
// machine disturbs both sides alike. Never prints a bare time.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "driver_process.h"

namespace {

using namespace computer::testing;
using Clock = std::chrono::steady_clock;

constexpr int RoundsPerBlock = 400; // 400 actions per session, below the budget of 1000
constexpr int Blocks = 7;

double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// The bytes of one round trip: the request frame sent and the reply body received.
struct Exchange {
    std::string request;
    std::string reply;
};

// Sends one request, serialised once, and decodes the reply; keeps both for the echo.
std::optional<frames::Response> exchange(NodeAgentSide& agent, const frames::Request& request,
    std::vector<Exchange>& sent)
{
    Exchange bytes{frameOf(request), {}};
    if (!agent.sendRaw(bytes.request))
        return std::nullopt;
    std::optional<std::string> body = agent.receiveFrame();
    frames::Response response;
    if (!body || !response.ParseFromString(*body))
        return std::nullopt;
    bytes.reply = std::move(*body);
    sent.push_back(std::move(bytes));
    return response;
}

// One driver session of observe + execute rounds: round trips per second, and their bytes.
double driverBlock(std::vector<Exchange>& sent)
{
    DriverProcess driver(binDir() + "/computer-bench-driver");
    NodeAgentSide& agent = driver.agent();
    frames::Bootstrap bootstrap = validBootstrap();
    bootstrap.set_max_actions(1000);
    if (!agent.send(bootstrap) || !agent.call(openRequest(1)))
        return 0;
    sent.clear();
    sent.reserve(2 * RoundsPerBlock);
    uint64_t id = 2;
    const auto start = Clock::now();
    for (int round = 0; round < RoundsPerBlock; ++round) {
        auto seen = exchange(agent, observeRequest(id++), sent);
        if (!seen || !seen->has_observation())
            return 0;
        const frames::Request act = actionRequest(id++, invokeAction("a-" + std::to_string(round), seen->observation(), "1"));
        auto done = exchange(agent, act, sent);
        if (!done || done->failure() != frames::FAILURE_NONE)
            return 0;
    }
    const double rate = sent.size() / seconds(Clock::now() - start);
    frames::Request close = boundRequest(id);
    close.mutable_close();
    agent.call(close);
    driver.wait();
    return rate;
}

// The same request bytes through cat and back, each followed by the decoding of the reply the
// driver gave to it: round trips per second.
double echoBlock(DriverProcess& cat, const std::vector<Exchange>& sent)
{
    const auto start = Clock::now();
    for (const Exchange& bytes : sent) {
        frames::Response response;
        if (!cat.agent().sendRaw(bytes.request) || !cat.agent().receiveFrame() || !response.ParseFromString(bytes.reply))
            return 0;
    }
    return sent.size() / seconds(Clock::now() - start);
}

} // namespace

int main()
{
    DriverProcess cat("/bin/cat");
    std::vector<double> ratios;
    std::vector<Exchange> sent;
    for (int block = 0; block < Blocks; ++block) {
        const double driver = driverBlock(sent);
        const double echo = driver > 0 ? echoBlock(cat, sent) : 0;
        if (driver <= 0 || echo <= 0) {
            std::fprintf(stderr, "computer bench: a %s block failed\n", driver <= 0 ? "driver" : "echo");
            return 1;
        }
        ratios.push_back(driver / echo);
    }
    cat.agent().closeOutput();
    cat.wait();
    std::sort(ratios.begin(), ratios.end());
    std::printf("computer driver round trips (observe + execute) / raw pipe echo of the same bytes: %.3f "
                "(median of %d blocks)\n",
        ratios[ratios.size() / 2], Blocks);
    return 0;
}
