#pragma once

// Where a run's input came from: typed text, or one turn of a voice session with that turn's
// identity. Validated before a run starts and mapped into the run's input context.
//
//   RunInputBinding binding{RunInputOrigin::voice, sessionId, generation, turnId};
//   if (binding.isValid()) request.set_input_context(mapRunInputContext(binding));

#include "brivanta/facade/llm/runs.pb.h"

#include <string>

namespace tolvane {

namespace llm = brivanta::facade::llm;

enum class RunInputOrigin { text, voice, nativeAudio };

struct RunInputBinding {
    RunInputOrigin origin = RunInputOrigin::text;
    std::string mediaSessionId;
    std::string mediaSessionGeneration;
    std::string inputTurnId;

    // Text carries no identity; a voice or native-audio turn carries all three ids, trimmed and
    // within 128, 64 and 128 UTF-16 code units.
    bool isValid() const;
};

// Throws LlmRequestError for a binding that is not valid, and for native audio, whose runs only
// the node agent starts.
llm::RunInputContext mapRunInputContext(const RunInputBinding& binding);

} // namespace tolvane
