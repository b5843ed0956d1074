/*
 * Turns a computer-control failure code, or a missing payload, into a thrown ComputerFailure that
 * carries the code.
 */
#include "features/computer_use/data/computer_failure.h"

#include <string>

namespace tolvane {

namespace cu = brivanta::facade::computer;

ComputerFailure::ComputerFailure(cu::Failure code)
    : std::runtime_error("computer control failure " + std::string(cu::Failure_Name(code)))
    , failure(code)
{
}

void checkComputerFailure(cu::Failure failure, bool hasPayload)
{
    // Tested first, so a refusal without a payload keeps its own code.
    if (failure != cu::FAILURE_NONE)
        throw ComputerFailure(failure);
    if (!hasPayload)
        throw ComputerFailure(cu::FAILURE_INTERNAL);
}

} // namespace tolvane
