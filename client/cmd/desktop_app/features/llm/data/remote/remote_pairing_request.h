#pragma once

// A pairing request for remote control. Its code is made here (10 characters of the RFC 4648
// base32 alphabet from the system's secure random source); a pairing that failed is retried with
// the same request id and code, and after a success the next pairing starts afresh.

#include "brivanta/facade/llm/remote_control.pb.h"

#include <optional>
#include <string>

namespace tolvane {

namespace llm = brivanta::facade::llm;

class RemotePairingRequests {
public:
    static constexpr int kCodeLength = 10;

    ~RemotePairingRequests();

    static std::string newPairingCode();

    // Throws LlmRequestError unless project, thread and run are all known.
    llm::CreateRemotePairingRequest next(const std::string& projectId, const std::string& threadId,
        const std::string& runId);
    // The pairing went through: its code is wiped and the next one is new.
    void succeeded();

private:
    struct Pending {
        std::string requestId;
        std::string code;
    };
    std::optional<Pending> pending_;
};

} // namespace tolvane
