#pragma once

// A listing of threads as a state value: protobuf messages have no ==, and a notifier must tell a
// real change from a reload that brought the same threads.
//
//   AsyncValue<ThreadList> tasks = AsyncValue<ThreadList>::data({co_await listing});

#include "brivanta/facade/llm/threads.pb.h"

#include <vector>

namespace tolvane {

struct ThreadList {
    std::vector<brivanta::facade::llm::Thread> threads;

    bool operator==(const ThreadList& other) const;
};

// Message equality, for records that carry a thread.
bool sameThread(const brivanta::facade::llm::Thread& a, const brivanta::facade::llm::Thread& b);

} // namespace tolvane
