#pragma once

// The two shapes of run input the app sends: typed text, answered as text, and one spoken turn of
// a voice session, answered with speech. Native audio runs are started by the node agent only.

#include "brivanta/facade/llm/runs.pb.h"

#include <string>

namespace tolvane {

namespace llm = brivanta::facade::llm;

struct VoiceTurn {
    std::string mediaSessionId;
    std::string mediaSessionGeneration;
    std::string inputTurnId;
};

class RunInputContexts {
public:
    static constexpr int kMaxSessionIdLength = 128;
    static constexpr int kMaxGenerationLength = 64;
    static constexpr int kMaxTurnIdLength = 128;

    static llm::RunInputContext typed();
    // Throws LlmRequestError when an id is empty, too long or has surrounding white space.
    static llm::RunInputContext spoken(const VoiceTurn& turn);
    // Throws LlmRequestError unless the context is one of the two shapes above with a valid binding.
    static void validate(const llm::RunInputContext& context);
};

} // namespace tolvane
