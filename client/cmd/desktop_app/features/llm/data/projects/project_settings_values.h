#pragma once

// A project's sampling settings as the app edits and reads them. An absent field, or a 0 for the
// token limit or memory lifetime, reads as the app's default; a temperature or top-p of 0 is a
// real value (the fields carry presence) and reads back as saved.

#include "brivanta/facade/llm/projects.pb.h"

#include <cstdint>

namespace tolvane {

namespace llm = brivanta::facade::llm;

struct ProjectSettingsValues {
    float temperature = 0.0F;
    std::int32_t maxTokens = 0;
    float topP = 0.0F;
    float frequencyPenalty = 0.0F;
    std::uint32_t candidateMemoryTtlDays = 0;

    // Throws LlmRequestError for a value outside its range.
    void validate() const;
    // Always all five values.
    llm::ProjectSettings toMessage() const;
    // Fields that are absent keep the caller's defaults in `fallback`.
    static ProjectSettingsValues read(const llm::ProjectSettings* settings,
        const ProjectSettingsValues& fallback);

    friend bool operator==(const ProjectSettingsValues&, const ProjectSettingsValues&) = default;
};

} // namespace tolvane
