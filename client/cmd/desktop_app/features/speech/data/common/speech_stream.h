#pragma once

#include <memory>

namespace tolvane {

// An open speech facade stream as its owner holds it: destroying the handle cancels the stream,
// and no handler runs afterwards.
class SpeechStream {
public:
    virtual ~SpeechStream() = default;
    virtual void cancel() = 0;
};

using SpeechStreamPtr = std::unique_ptr<SpeechStream>;

} // namespace tolvane
