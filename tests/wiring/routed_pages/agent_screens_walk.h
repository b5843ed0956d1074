#pragma once

// The walks of every routed screen and dialog over the fake node agent's process, so that the
// screens show its data (installed plug-ins, dictionaries, relays, knowledge bases) rather than
// their empty or failed states: each step of the walk waits for the calls it started.

#include "tool_pages_walk.h"

#include "core/grpc/call_interceptor.h"

namespace tolvane::test {

class AgentScreensWalk : public AgentConnection, public RoutedApp {
protected:
    explicit AgentScreensWalk(Language language) : RoutedApp({}, language) {}

    // Runs the loop until no call answered at once is open (the streams a screen keeps stay open,
    // and the support inbox and the heartbeat poll on their own whatever is shown), then settles.
    // The limit tells a call that never ends, not a pace.
    void settleStep() override
    {
        settle();
        pumpUntil([] { return !unaryCallOpen(); }, std::chrono::seconds(30));
        settle();
    }

private:
    static bool unaryCallOpen()
    {
        const std::shared_ptr<GrpcChannel> channel = NodeAgentConnector::instance().currentChannel();
        if (!channel) {
            return false;
        }
        for (const std::shared_ptr<LiveCall>& call : channel->calls().open()) {
            const auto* state = dynamic_cast<const CallState*>(call.get());
            if (state == nullptr || state->info().kind != CallKind::Unary) {
                continue;
            }
            const QString method = QString::fromStdString(state->info().method);
            if (!method.endsWith(QLatin1String("/ListSupportCases")) && method != QLatin1String(HealthServiceClient::kPingMethod)) {
                return true;
            }
        }
        return false;
    }
};

}  // namespace tolvane::test
