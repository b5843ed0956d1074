#pragma once

// A fake node agent with every speech facade, and what the services' tests read back: the
// deadline a call carried and the failure a task or stream ended with.

#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_speech/fake_speech_agent.h"

#include "features/speech/data/common/speech_stream_handlers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <optional>
#include <string>

namespace tolvane::test {

class SpeechServices : public ::testing::Test {
protected:
    // The last call to `method` carried a deadline of `seconds`. gRPC sends the time left rounded
    // up to a coarser unit, so the server may see slightly more; the test's own run takes some.
    void expectDeadline(const std::string& method, int seconds) const
    {
        const auto calls = agent.server.callsTo(method);
        ASSERT_FALSE(calls.empty()) << method;
        ASSERT_TRUE(calls.back().deadline) << method;
        const double left = std::chrono::duration<double>(*calls.back().deadline - std::chrono::system_clock::now()).count();
        EXPECT_GT(left, seconds * 0.9 - 1) << method;
        EXPECT_LT(left, seconds * 1.01 + 1) << method;
    }

    template <class T>
    std::exception_ptr failureOf(QCoro::Task<T> task)
    {
        try {
            tolvane::testing::waitForTask(std::move(task));
        } catch (...) {
            return std::current_exception();
        }
        return nullptr;
    }

    template <class E>
    static bool is(std::exception_ptr failure)
    {
        try {
            if (failure) {
                std::rethrow_exception(failure);
            }
        } catch (const E&) {
            return true;
        } catch (...) {
        }
        return false;
    }

    FakeSpeechAgent agent;
};

// Collects what a speech stream delivers; `ended` once its one end came.
template <class Event>
struct StreamLog {
    std::vector<Event> events;
    bool ended = false;
    std::exception_ptr failure;
    int ends = 0;

    SpeechStreamHandlers<Event> handlers()
    {
        return {[this](const Event& e) { events.push_back(e); }, [this](std::exception_ptr f) {
                    ended = true;
                    failure = f;
                    ++ends;
                }};
    }
};

} // namespace tolvane::test
