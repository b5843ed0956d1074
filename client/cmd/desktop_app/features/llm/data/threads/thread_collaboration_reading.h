#pragma once

// How the app reads agent messages for one thread, and the cursor that follows a thread's
// collaboration activity: only activity beyond the cursor is passed on, and it moves the cursor.

#include "brivanta/facade/llm/threads.pb.h"

#include <google/protobuf/repeated_field.h>

#include <cstdint>
#include <string>

namespace tolvane {

namespace llm = brivanta::facade::llm;

class ThreadCollaborationReading {
public:
    static bool isOutgoing(const llm::AgentMessage& message, const std::string& threadId);
    static bool isIncoming(const llm::AgentMessage& message, const std::string& threadId);
    // The read state is shown, and marking read offered, only for unread incoming messages.
    static bool offersMarkRead(const llm::AgentMessage& message, const std::string& threadId);
    // The run the message started is going on while it is pending or running.
    static bool runGoingOn(const llm::AgentMessage& message);
    // The highest activity position among `messages`, not below `floor`.
    static std::int64_t highestActivity(const google::protobuf::RepeatedPtrField<llm::AgentMessage>& messages,
        std::int64_t floor = 0);
};

// What one event of the watch stream means.
enum class CollaborationEventStep { skip, deliver, fail };

class ThreadCollaborationCursor {
public:
    explicit ThreadCollaborationCursor(std::int64_t after = 0) : after_(after < 0 ? 0 : after) {}

    // An error ends the watch (even beside a message); a message beyond the cursor is delivered
    // and moves the cursor; anything else is skipped.
    CollaborationEventStep apply(const llm::ThreadCollaborationEvent& event);
    // Moves forward only.
    void advanceTo(std::int64_t position);
    std::int64_t position() const { return after_; }

private:
    std::int64_t after_;
};

} // namespace tolvane
