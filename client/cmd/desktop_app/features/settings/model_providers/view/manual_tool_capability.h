#pragma once

// The hand-set tool-calling facts a provider form holds, with the rules that keep them
// consistent: parallel calls need tool calls, and switching the override off forgets both.

#include "features/model_providers/data/model_tool_capability_facts.h"

#include <QString>

#include <optional>

namespace tolvane {

// The only preset whose tool-calling facts the user may set by hand.
inline const QString kCustomOpenAiPresetId = QStringLiteral("custom_openai");

struct ManualToolCapability {
    bool on = false;
    bool toolCalls = false;
    bool parallelToolCalls = false;

    static ManualToolCapability from(const std::optional<ModelToolCapabilityFacts>& stored);

    void setOn(bool value);
    void setToolCalls(bool value);
    void setParallelToolCalls(bool value);

    // What the form sends: the facts marked as set by hand, only while the override is on.
    std::optional<ModelToolCapabilityFacts> toSend() const;
};

} // namespace tolvane
