#include "features/llm/data/skills/skill_secrets.h"


namespace tolvane {

void wipeSecret(std::string& secret)
{
    // Writes through a volatile pointer are not removed as dead stores.
    volatile char* bytes = secret.data();
    for (std::size_t i = 0; i < secret.size(); ++i)
        bytes[i] = 0;
    secret.clear();
}

void wipeSkillSecretInputs(google::protobuf::RepeatedPtrField<llm::RunSkillSecretInput>& inputs)
{
    for (auto& input : inputs) {
        wipeSecret(*input.mutable_value());
        input.clear_value();
    }
}

} // namespace tolvane
