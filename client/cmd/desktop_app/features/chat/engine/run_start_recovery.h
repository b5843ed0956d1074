#pragma once

// The starts whose outcome is not known yet, one per thread. A start is pending from submission
// until its reply; when the transport fails in a way that may have let the run start, the run is
// looked up by its request id (three tries, 200 ms apart), and a start that stays unconfirmed
// blocks its thread until it is resolved explicitly.
//
//   auto reply = co_await recovery.submit(record, lookup, attempt);   // RunStartUnconfirmed
//   bool prevented = co_await recovery.resolve(threadId, resolver);

#include "features/llm/data/runs/run_start_requests.h"

#include "brivanta/facade/llm/runs.pb.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tolvane {

namespace llm = brivanta::facade::llm;

class RunStartRecovery {
public:
    static constexpr int kLookups = 3;
    static constexpr qint64 kLookupPauseMs = 200;

    using Attempt = std::function<QCoro::Task<llm::StartRunResponse>()>;
    // The run that the record's start created, or nothing when none matches.
    using Lookup = std::function<QCoro::Task<std::optional<llm::Run>>()>;
    // The answer that settles the record, or nothing when it does not.
    using Resolver = std::function<QCoro::Task<std::optional<llm::ResolveRunStartResponse>>(PendingRunStart)>;

    // The attempt's reply (whatever it says), or a reply made here with the run that a lookup
    // found. Throws RunStartUnconfirmed when the thread already has a pending start (nothing is
    // attempted) or when the lookups could not settle a start that may have happened.
    QCoro::Task<llm::StartRunResponse> submit(PendingRunStart record, Lookup lookup, Attempt attempt);

    // False when the thread has nothing pending; else whether the start was prevented. Throws
    // RunStartUnconfirmed, keeping the record, when the answer does not settle it.
    bool hasPending(const std::string& threadId) const { return find(threadId) != nullptr; }
    QCoro::Task<bool> resolve(std::string threadId, Resolver resolver);

    std::optional<PendingRunStart> pending(const std::string& threadId) const;

private:
    struct Entry {
        PendingRunStart record;
        std::uint64_t token = 0;
    };

    const Entry* find(const std::string& threadId) const;
    // Removes the entry of the thread only while it is still the one stored with `token`.
    void remove(const std::string& threadId, std::uint64_t token);
    QCoro::Task<llm::Run> reconcile(PendingRunStart record, std::uint64_t token, Lookup lookup);

    std::vector<Entry> entries_;
    std::uint64_t nextToken_ = 0;
};

} // namespace tolvane
