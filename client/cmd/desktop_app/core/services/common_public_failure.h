#pragma once

#include "core/services/public_failure.h"

#include <cstdint>

namespace tolvane {

// The order picks the fallback text; do not reorder.
enum class CommonPublicFailureKind {
    authentication,
    authorization,
    invalidRequest,
    notFound,
    conflict,
    timeout,
    connection,
    resourceExhausted,
    security,
    plugin,
    internal,
};

// The user-safe form of a reply's error record. Thrown by facade services; its text is its safe
// fallback message, never the service's own text.
class CommonPublicFailure : public PublicFailure {
public:
    CommonPublicFailureKind kind = CommonPublicFailureKind::internal;
    bool pluginStreamInterrupted = false;
    bool replayFromStart = false;
    bool replayRequestAvailable = false;
    std::int64_t sentMessages = 0;
    std::int64_t receivedMessages = 0;

    QString safeFallbackMessage() const override;
};

// Never fails: a missing record, a record without a (known) code and the codes 0 and 1 all give
// the internal-error failure.
CommonPublicFailure commonPublicFailureFromError(const brivanta::client::common::Error* error);

struct CommonFailureClass {
    CommonPublicFailureKind kind;
    bool retryable;
};
CommonFailureClass classifyCommonFailure(brivanta::client::common::ErrorCode code);

} // namespace tolvane
