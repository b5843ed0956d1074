#pragma once

#include <exception>
#include <functional>

namespace tolvane {

// What a speech facade stream delivers on the UI thread: its events, then exactly one end.
// `failure` is null for a clean end; otherwise a public failure or a SpeechProtocolError.
template <class Event>
struct SpeechStreamHandlers {
    std::function<void(const Event&)> onEvent;
    std::function<void(std::exception_ptr failure)> onEnd;
};

} // namespace tolvane
