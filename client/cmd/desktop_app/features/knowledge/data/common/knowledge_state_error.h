#pragma once

// A knowledge call that could not start: no node-agent channel. A plain failure, not a public one;
// screens show it through publicErrorMessage like any other.

#include <stdexcept>

namespace tolvane {

class KnowledgeStateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kKnowledgeServiceUnavailable = "gRPC service unavailable";

} // namespace tolvane
