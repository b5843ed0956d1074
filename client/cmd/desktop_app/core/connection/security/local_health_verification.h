#pragma once

// The health ping that proves a channel leads to the node agent of this machine.
//
//   co_await verifyLocalHealth(health, *channel, ++pingSequence, std::chrono::seconds(6));
//   const bool onRetry = co_await confirmLocalHealth({.timeout = 2s, .retryTimeout = 4s,
//       .onRetry = [] { ... }, .verify = [&](auto timeout) { return verifyLocalHealth(...); }});

#include "core/connection/health/health_service_client.h"
#include "core/connection/transport/local_client_channel.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <optional>

namespace tolvane {

inline constexpr const char* kLocalHealthSourceId = "velaro_ui";

// Completes when the answer echoes `sequence`, comes from the node agent without a target id,
// proves the same machine and reports serving. Failures: LocalTransportGrpcError 4010 for a ping
// past its deadline, 4011 for any identity or proof failure, a plain GrpcError UNAVAILABLE
// without message for a proven node agent that is not serving, and the channel's classified
// failure for anything else.
QCoro::Task<void> verifyLocalHealth(const HealthServiceClient& client, const LocalClientChannel& channel,
    quint64 sequence, std::chrono::milliseconds timeout);

struct LocalHealthConfirmation {
    std::chrono::milliseconds timeout;
    std::optional<std::chrono::milliseconds> retryTimeout;
    std::function<void()> onRetry;
    std::function<QCoro::Task<void>(std::chrono::milliseconds)> verify;
};

// False when `verify` passed at once, true when it passed on its single retry, which is made only
// after a 4010 and only when a retry timeout is given. Other failures pass on.
QCoro::Task<bool> confirmLocalHealth(LocalHealthConfirmation confirmation);

} // namespace tolvane
