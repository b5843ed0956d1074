#pragma once

// A skill secret the user typed for one run, and what a regeneration asks for. The value exists
// only in this buffer and in the request that carries it; both are zeroed once the start is done.

#include <string>

namespace tolvane {

struct RunSkillSecretInput {
    std::string skillId;
    std::string dependencyId;
    std::string consumerSha256;
    std::string value;
};

struct SkillSecretInputRequirement {
    std::string skillId;
    std::string skillTitle;
    std::string dependencyId;
    std::string key;
    std::string environmentName;
    std::string scriptRelativePath;
    std::string consumerSha256;
    bool optional = false;
};

} // namespace tolvane
