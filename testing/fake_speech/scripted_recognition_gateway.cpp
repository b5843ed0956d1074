/*
 * Answers a recognition client's calls in-process from queues the test fills. Each request is
 * recorded before its answer is taken, and the unary calls share one coroutine that picks the
 * answer, waits on its gate, then throws or returns. Watches take another path: opening one stores
 * its handlers, the test pushes events and the end through them, and an `open` flag shared with
 * the stream decides whether anything still arrives.
 */
#include "testing/fake_speech/scripted_recognition_gateway.h"

#include <QCoro/QCoroSignal>

namespace tolvane::test {

namespace sp = brivanta::facade::speech;
namespace md = brivanta::facade::media;

namespace {

// Both parameters are references, and a defaulted fallback is a temporary that dies with the call.
// They are read only before the first co_await; after it the coroutine uses just its local `next`,
// which also keeps the gate alive.
template <class Response>
QCoro::Task<Response> answer(std::deque<ScriptedAnswer<Response>>& queue, const Response& fallback = Response())
{
    ScriptedAnswer<Response> next{fallback, {}, {}};
    if (!queue.empty()) {
        next = std::move(queue.front());
        queue.pop_front();
    }
    // An open gate is not awaited, since its signal may already have fired and the wait might then
    // never end.
    if (next.gate && !next.gate->isOpen()) {
        co_await qCoro(next.gate.get(), &AnswerGate::opened);
    }
    // Checked after the gate, so a held failure is thrown only once the gate opens.
    if (next.failure) {
        std::rethrow_exception(next.failure);
    }
    co_return next.response;
}

class ScriptedWatch final : public SpeechStream {
public:
    explicit ScriptedWatch(std::shared_ptr<ScriptedRecognitionGateway::OpenWatch> watch) : watch_(std::move(watch)) {}
    // Only the flag changes; the entry stays in `watches`, so deliver and endWatch still see it as
    // the last one and return false.
    void cancel() override { watch_->open = false; }
    ~ScriptedWatch() override { cancel(); }

private:
    std::shared_ptr<ScriptedRecognitionGateway::OpenWatch> watch_;
};

} // namespace

QCoro::Task<md::ManagedMediaAssetResponse> ScriptedRecognitionGateway::adopt(md::AdoptLocalMediaSourceRequest request)
{
    adoptRequests.push_back(request);
    return answer(adopts);
}

QCoro::Task<sp::ManagedMediaRecognitionOperationResponse> ScriptedRecognitionGateway::start(
    sp::StartManagedMediaRecognitionRequest request)
{
    startRequests.push_back(request);
    return answer(starts);
}

QCoro::Task<sp::ManagedMediaRecognitionOperationResponse> ScriptedRecognitionGateway::get(
    sp::GetManagedMediaRecognitionRequest request)
{
    getRequests.push_back(request);
    return answer(gets);
}

SpeechStreamPtr ScriptedRecognitionGateway::watch(sp::WatchManagedMediaRecognitionRequest request,
    SpeechStreamHandlers<sp::ManagedMediaRecognitionEvent> handlers)
{
    watchRequests.push_back(request);
    auto watch = std::make_shared<OpenWatch>();
    watch->handlers = std::move(handlers);
    watches.push_back(watch);
    return std::make_unique<ScriptedWatch>(watch);
}

bool ScriptedRecognitionGateway::deliver(const sp::ManagedMediaRecognitionEvent& event)
{
    if (watches.empty() || !watches.back()->open) {
        return false;
    }
    auto watch = watches.back();
    watch->handlers.onEvent(event);
    return true;
}

bool ScriptedRecognitionGateway::endWatch(std::exception_ptr failure)
{
    if (watches.empty() || !watches.back()->open) {
        return false;
    }
    auto watch = watches.back();
    // Closed before the handler runs, so a second end or a delivery made from inside onEnd is
    // refused unless a new watch was opened there.
    watch->open = false;
    watch->handlers.onEnd(failure);
    return true;
}

QCoro::Task<sp::ManagedMediaRecognitionOperationResponse> ScriptedRecognitionGateway::cancel(
    sp::CancelManagedMediaRecognitionRequest request)
{
    cancelRequests.push_back(request);
    return answer(cancels);
}

QCoro::Task<md::ReleaseManagedMediaAssetResponse> ScriptedRecognitionGateway::release(
    md::ReleaseManagedMediaAssetRequest request)
{
    releaseRequests.push_back(request);
    return answer(releases, releaseFallback);
}

} // namespace tolvane::test
