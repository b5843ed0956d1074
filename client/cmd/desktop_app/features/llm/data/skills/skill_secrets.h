#pragma once

// Secrets that the user enters for skills of one run. They live only as long as the call that
// carries them: afterwards every copy that the app holds is overwritten with zeros and dropped.

#include "core/utils/secret_wipe.h"

#include "brivanta/facade/llm/runs.pb.h"

#include <google/protobuf/repeated_ptr_field.h>

#include <string>

namespace tolvane {

namespace llm = brivanta::facade::llm;

// Overwrites and clears the `value` of every input; the other fields stay.
void wipeSkillSecretInputs(google::protobuf::RepeatedPtrField<llm::RunSkillSecretInput>& inputs);

} // namespace tolvane
