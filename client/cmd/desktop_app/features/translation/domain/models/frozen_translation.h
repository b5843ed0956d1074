#pragma once

// A protocol message that nobody can change any more: a deep copy behind a pointer to const,
// shared freely. Changing the source afterwards does not reach the copy.
//
//   Frozen<PreparedTranslation> plan = frozenTranslation(reply);
//   plan->reference().operation_id();

#include <google/protobuf/util/message_differencer.h>

#include <memory>

namespace tolvane {

template <class Message>
using Frozen = std::shared_ptr<const Message>;

template <class Message>
Frozen<Message> frozenTranslation(const Message& message)
{
    return std::make_shared<const Message>(message);
}

// Field-for-field equality of two protocol messages.
template <class Message>
bool sameMessage(const Message& a, const Message& b)
{
    return google::protobuf::util::MessageDifferencer::Equals(a, b);
}

} // namespace tolvane
