#pragma once

// Building blocks for the scripted fake facades that tests add to the fake node agent: what each
// call answers, in order, with the option to hold an answer until the test opens a gate.
//
//   class FakeRunService final : public brivanta::facade::llm::RunService::Service {
//   public:
//       ReplyQueue<UnaryReply<StartRunResponse>> startRun;
//       ReplyQueue<StreamScript<RunEvent>> watchRun;
//       grpc::Status StartRun(grpc::ServerContext* c, const StartRunRequest*, StartRunResponse* r) override
//       { return startRun.next().answer(c, r); }
//       grpc::Status WatchRun(grpc::ServerContext* c, const WatchRunRequest*,
//           grpc::ServerWriter<RunEvent>* w) override { return watchRun.next().play(c, w); }
//   };
//   runs.startRun.push(UnaryReply<StartRunResponse>::failure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "")));
//   runs.watchRun.push(StreamScript<RunEvent>().message(e1).waitFor(gate).message(e2).end());
//
// Handlers run on gRPC's threads; the queues are thread-safe. A held handler gives up when the
// call is cancelled, so shutting the server down never waits for a gate.

#include "testing/fake_node_agent/reply_gate.h"

#include <grpcpp/server_context.h>
#include <grpcpp/support/status.h>
#include <grpcpp/support/sync_stream.h>

#include <deque>
#include <memory>
#include <mutex>
#include <variant>
#include <vector>

namespace tolvane::test {

// Replies taken one per call, in order; once empty, every call gets the fallback.
template <class Reply>
class ReplyQueue {
public:
    void push(Reply reply)
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(reply));
    }
    void setFallback(Reply reply)
    {
        std::lock_guard lock(mutex_);
        fallback_ = std::move(reply);
        fallbackSet_ = true;
    }
    // Whether a test said what to answer (a queued reply or a fallback).
    bool scripted()
    {
        std::lock_guard lock(mutex_);
        return !queue_.empty() || fallbackSet_;
    }
    Reply next()
    {
        std::lock_guard lock(mutex_);
        if (queue_.empty()) {
            return fallback_;
        }
        Reply reply = std::move(queue_.front());
        queue_.pop_front();
        return reply;
    }

private:
    std::mutex mutex_;
    std::deque<Reply> queue_;
    Reply fallback_;
    bool fallbackSet_ = false;
};

inline bool holdAt(const std::shared_ptr<ReplyGate>& gate, grpc::ServerContext* context)
{
    return !gate || gate->wait([context] { return context->IsCancelled(); });
}

// One unary answer: a message or a failure, optionally held until a gate opens. The default is
// UNIMPLEMENTED, so an unscripted call is visible.
template <class Response>
class UnaryReply {
public:
    static UnaryReply success(Response response, std::shared_ptr<ReplyGate> gate = {})
    {
        return UnaryReply(std::move(response), grpc::Status::OK, std::move(gate));
    }
    static UnaryReply failure(grpc::Status status, std::shared_ptr<ReplyGate> gate = {})
    {
        return UnaryReply(Response(), std::move(status), std::move(gate));
    }

    UnaryReply() : status_(grpc::StatusCode::UNIMPLEMENTED, "no scripted reply") {}

    grpc::Status answer(grpc::ServerContext* context, Response* out) const
    {
        if (!holdAt(gate_, context)) {
            return grpc::Status::CANCELLED;
        }
        if (status_.ok()) {
            *out = response_;
        }
        return status_;
    }

private:
    UnaryReply(Response response, grpc::Status status, std::shared_ptr<ReplyGate> gate)
        : response_(std::move(response)), status_(std::move(status)), gate_(std::move(gate))
    {
    }

    Response response_;
    grpc::Status status_;
    std::shared_ptr<ReplyGate> gate_;
};

// What one server-streaming call sends: messages, holds and the final status (OK unless `end`
// says otherwise). An empty script ends at once with OK.
template <class Response>
class StreamScript {
public:
    StreamScript& message(Response response)
    {
        steps_.emplace_back(std::move(response));
        return *this;
    }
    StreamScript& waitFor(std::shared_ptr<ReplyGate> gate)
    {
        steps_.emplace_back(std::move(gate));
        return *this;
    }
    StreamScript& end(grpc::Status status = grpc::Status::OK)
    {
        end_ = std::move(status);
        return *this;
    }
    // Keeps the stream open after the last step until the client cancels it.
    StreamScript& stayOpen()
    {
        return waitFor(std::make_shared<ReplyGate>());
    }

    // `writer` is the handler's ServerWriter or ServerReaderWriter.
    template <class Writer>
    grpc::Status play(grpc::ServerContext* context, Writer* writer) const
    {
        for (const auto& step : steps_) {
            if (const auto* response = std::get_if<Response>(&step)) {
                if (!writer->Write(*response)) {
                    return grpc::Status::CANCELLED;
                }
            } else if (!holdAt(std::get<std::shared_ptr<ReplyGate>>(step), context)) {
                return grpc::Status::CANCELLED;
            }
        }
        return end_;
    }

private:
    std::vector<std::variant<Response, std::shared_ptr<ReplyGate>>> steps_;
    grpc::Status end_ = grpc::Status::OK;
};

} // namespace tolvane::test
