/*
 * Overwrites each value's bytes before clearing the field, because clearing a protobuf string
 * alone can leave its bytes in the buffer.
 */
#include "features/llm/data/skills/skill_secrets.h"

namespace tolvane {

void wipeSkillSecretInputs(google::protobuf::RepeatedPtrField<llm::RunSkillSecretInput>& inputs)
{
    for (auto& input : inputs) {
        wipeSecret(*input.mutable_value());
        input.clear_value();
    }
}

} // namespace tolvane
