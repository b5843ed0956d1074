#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace tolvane::test {

// The requests a fake handler received, in order. Handlers run on gRPC's threads.
template <class Request>
class RequestLog {
public:
    void add(const Request& request)
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
    }
    std::vector<Request> all() const
    {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    std::optional<Request> last() const
    {
        std::lock_guard lock(mutex_);
        if (requests_.empty()) {
            return std::nullopt;
        }
        return requests_.back();
    }
    std::size_t size() const
    {
        std::lock_guard lock(mutex_);
        return requests_.size();
    }

private:
    mutable std::mutex mutex_;
    std::vector<Request> requests_;
};

// One scripted unary method: records the request, answers the next queued reply. A stateful demo
// sets `Method##Handler` (before the server starts) to answer the calls that find nothing queued.
#define TOLVANE_FAKE_UNARY(Method, Request, Response)                                                  \
public:                                                                                                \
    ::tolvane::test::ReplyQueue<::tolvane::test::UnaryReply<Response>> Method##Replies;               \
    ::tolvane::test::RequestLog<Request> Method##Requests;                                             \
    std::function<grpc::Status(const Request&, Response*)> Method##Handler;                           \
    grpc::Status Method(grpc::ServerContext* context, const Request* request, Response* response) override \
    {                                                                                                  \
        Method##Requests.add(*request);                                                                \
        if (Method##Handler && !Method##Replies.scripted())                                            \
            return Method##Handler(*request, response);                                                \
        return Method##Replies.next().answer(context, response);                                      \
    }

// One scripted server-streaming method: records the request, plays the next queued script. As
// with unary methods, `Method##Handler` answers the calls that find nothing queued.
#define TOLVANE_FAKE_SERVER_STREAM(Method, Request, Response)                                          \
public:                                                                                                \
    ::tolvane::test::ReplyQueue<::tolvane::test::StreamScript<Response>> Method##Scripts;             \
    ::tolvane::test::RequestLog<Request> Method##Requests;                                             \
    std::function<grpc::Status(const Request&, grpc::ServerWriter<Response>*)> Method##Handler;       \
    grpc::Status Method(grpc::ServerContext* context, const Request* request,                         \
        grpc::ServerWriter<Response>* writer) override                                                 \
    {                                                                                                  \
        Method##Requests.add(*request);                                                                \
        if (Method##Handler && !Method##Scripts.scripted())                                            \
            return Method##Handler(*request, writer);                                                  \
        return Method##Scripts.next().play(context, writer);                                          \
    }

} // namespace tolvane::test
