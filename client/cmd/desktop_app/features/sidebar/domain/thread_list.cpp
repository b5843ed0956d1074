#include "features/sidebar/domain/thread_list.h"

#include <google/protobuf/util/message_differencer.h>

#include <algorithm>

namespace tolvane {

bool sameThread(const brivanta::facade::llm::Thread& a, const brivanta::facade::llm::Thread& b)
{
    return google::protobuf::util::MessageDifferencer::Equals(a, b);
}

bool ThreadList::operator==(const ThreadList& other) const
{
    return std::equal(threads.begin(), threads.end(), other.threads.begin(), other.threads.end(), sameThread);
}

} // namespace tolvane
