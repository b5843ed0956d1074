#pragma once

// One scripted server-streaming method of a LAN fake: each call plays the next script (messages,
// holds on gates, the final status) and keeps its request.
//
//   ScriptedStream<ls::WatchPeersRequest, ls::PeerEvent> watchPeers;
//   auto gate = std::make_shared<ReplyGate>();
//   watchPeers.push(StreamScript<ls::PeerEvent>().message(snapshot).waitFor(gate).message(offline).stayOpen());

#include "testing/fake_node_agent/scripted_replies.h"

#include <mutex>
#include <vector>

namespace tolvane::test {

template <class Request, class Response>
class ScriptedStream : public ReplyQueue<StreamScript<Response>> {
public:
    template <class Writer>
    grpc::Status serve(grpc::ServerContext* context, const Request* request, Writer* writer)
    {
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(*request);
        }
        return this->next().play(context, writer);
    }

    std::vector<Request> requests() const
    {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<Request> requests_;
};

} // namespace tolvane::test
