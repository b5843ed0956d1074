/*
 * Keeps an entry in entries_ for each thread whose start is in flight or undecided. submit inserts
 * it, runs the attempt and passes an ambiguous transport failure to reconcile, which polls the
 * lookup; resolve settles what is left. entries_ can change during any co_await, so code after one
 * removes by thread id and token and holds no pointer into the vector.
 */
#include "features/chat/engine/run_start_recovery.h"

#include "features/chat/operations/llm_grpc_log.h"
#include "features/chat/engine/run_watch_exception.h"

#include "features/llm/data/runs/run_grpc_service.h"

#include "core/async/delay.h"
#include "core/services/grpc_error.h"
#include "core/services/grpc_status_name.h"

#include <algorithm>
#include <exception>

namespace tolvane {

namespace {

// The transport status of a failed attempt, when it is a gRPC error.
std::optional<grpc::StatusCode> transportCodeOf(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const GrpcError& grpcError) {
        return grpcError.status.error_code();
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace

// The pointer goes stale once entries_ changes, so use it or copy from it before awaiting.
const RunStartRecovery::Entry* RunStartRecovery::find(const std::string& threadId) const
{
    const auto found = std::find_if(entries_.begin(), entries_.end(),
        [&threadId](const Entry& entry) { return entry.record.threadId == threadId; });
    return found == entries_.end() ? nullptr : &*found;
}

std::optional<PendingRunStart> RunStartRecovery::pending(const std::string& threadId) const
{
    const auto* entry = find(threadId);
    return entry ? std::optional(entry->record) : std::nullopt;
}

void RunStartRecovery::remove(const std::string& threadId, std::uint64_t token)
{
    // If resolve drops token 0 while that attempt is still running and a new start takes token 1,
    // the late reply to the first matches nothing here and the second stays pending.
    std::erase_if(entries_, [&](const Entry& entry) {
        return entry.record.threadId == threadId && entry.token == token;
    });
}

QCoro::Task<llm::StartRunResponse> RunStartRecovery::submit(PendingRunStart record, Lookup lookup,
    Attempt attempt)
{
    // Check and insertion with no await between them: a second start on the thread always
    // finds the first.
    if (find(record.threadId))
        throw RunStartUnconfirmed();
    const auto token = nextToken_++;
    entries_.push_back({record, token});

    std::exception_ptr failure;
    try {
        auto reply = co_await attempt();
        remove(record.threadId, token);
        co_return reply;
    } catch (...) {
        // A catch handler cannot contain co_await, so the error is saved and the lookups run after
        // the handler.
        failure = std::current_exception();
    }
    const auto code = transportCodeOf(failure);
    // An error without a gRPC status, or with one that mayHaveStarted rules out, frees the thread
    // and reaches the caller unchanged.
    if (!code || !RunGrpcService::mayHaveStarted(*code)) {
        remove(record.threadId, token);
        std::rethrow_exception(failure);
    }
    llmGrpcLogger().w(QStringLiteral("startRun 结果未知，按 requestId 查找: code=") + grpcStatusName(*code));
    llm::StartRunResponse found;
    found.set_success(true);
    *found.mutable_run() = co_await reconcile(std::move(record), token, std::move(lookup));
    co_return found;
}

QCoro::Task<llm::Run> RunStartRecovery::reconcile(PendingRunStart record, std::uint64_t token, Lookup lookup)
{
    for (int attempt = 1; attempt <= kLookups; ++attempt) {
        std::optional<llm::Run> run;
        try {
            run = co_await lookup();
        } catch (const std::exception& error) {
            // A failed lookup uses up one try; run stays empty and the loop goes on.
            llmGrpcLogger().w(QStringLiteral("startRun 查找失败: ") + QString::fromUtf8(error.what()));
        }
        if (run && RunStartRequests::matchesStart(*run, record)) {
            remove(record.threadId, token);
            co_return std::move(*run);
        }
        // No pause follows the last try, so three tries wait twice, 400 ms plus the lookups
        // themselves.
        if (attempt < kLookups)
            co_await delay(kLookupPauseMs);
    }
    // The entry stays in entries_, which makes the next submit on this thread throw.
    llmGrpcLogger().e(QStringLiteral("startRun 启动结果未确认，线程暂停新的启动"));
    throw RunStartUnconfirmed();
}

QCoro::Task<bool> RunStartRecovery::resolve(std::string threadId, Resolver resolver)
{
    const auto* entry = find(threadId);
    if (!entry)
        co_return false;
    const Entry held = *entry;
    std::optional<llm::ResolveRunStartResponse> answer;
    try {
        answer = co_await resolver(held.record);
    } catch (const std::exception& error) {
        llmGrpcLogger().w(QStringLiteral("resolveRunStart 失败: ") + QString::fromUtf8(error.what()));
    }
    if (!answer)
        throw RunStartUnconfirmed();
    remove(threadId, held.token);
    co_return answer->prevented();
}

} // namespace tolvane
