#pragma once

// A computer-control reply that refused, or came without what it must carry.
//
//   checkComputerFailure(reply.failure(), !reply.control_token().empty());   // throws ComputerFailure

#include "brivanta/facade/computer/control.pb.h"

#include <stdexcept>

namespace tolvane {

class ComputerFailure : public std::runtime_error {
public:
    explicit ComputerFailure(brivanta::facade::computer::Failure failure);

    brivanta::facade::computer::Failure failure;
};

// Throws the reply's own failure; a reply that claims success without its payload is an internal one.
void checkComputerFailure(brivanta::facade::computer::Failure failure, bool hasPayload = true);

} // namespace tolvane
