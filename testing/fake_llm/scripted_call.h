#pragma once

// One scripted unary method of a fake facade: its replies in order (ReplyQueue) and every request
// that reached it, so a test checks what was sent as well as what came back.
//
//   ScriptedCall<llm::ListGoalsRequest, llm::ListGoalsResponse> listGoals;
//   listGoals.pushSuccess(page);
//   ... EXPECT_EQ(listGoals.requests().at(1).page_token(), "n1");
//   listGoals.answerWith([&](const auto& request, auto* reply) { ...; return grpc::Status::OK; });

#include "testing/fake_node_agent/scripted_replies.h"

#include <grpcpp/server_context.h>

#include <functional>
#include <mutex>
#include <vector>

namespace tolvane::test {

template <class Request, class Response>
class ScriptedCall : public ReplyQueue<UnaryReply<Response>> {
public:
    void pushSuccess(Response response) { this->push(UnaryReply<Response>::success(std::move(response))); }
    void pushFailure(grpc::Status status) { this->push(UnaryReply<Response>::failure(std::move(status))); }

    using Handler = std::function<grpc::Status(const Request&, Response*)>;
    // Answers the calls that find nothing queued, for a stateful fake; queued replies still go first,
    // so a test can put one failure in front of it.
    void answerWith(Handler handler)
    {
        std::lock_guard lock(requestsMutex_);
        handler_ = std::move(handler);
    }

    grpc::Status serve(grpc::ServerContext* context, const Request* request, Response* response)
    {
        Handler handler;
        {
            std::lock_guard lock(requestsMutex_);
            requests_.push_back(*request);
            handler = handler_;
        }
        if (handler && !this->scripted())
            return handler(*request, response);
        return this->next().answer(context, response);
    }

    std::vector<Request> requests() const
    {
        std::lock_guard lock(requestsMutex_);
        return requests_;
    }

private:
    mutable std::mutex requestsMutex_;
    std::vector<Request> requests_;
    Handler handler_;
};

} // namespace tolvane::test
