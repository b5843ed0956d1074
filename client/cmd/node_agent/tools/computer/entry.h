#pragma once

#include <functional>
#include <memory>

#include "runtime/computer/driver/driver.h"

namespace computer {

// Exit statuses of the program.
enum ExitStatus : int {
    ExitServed = 0,     // the loop ended in good order
    ExitFailed = 1,     // the bootstrap or the loop returned an error
    ExitInvocation = 2, // an argument was given, or a standard stream is not a pipe
    ExitParent = 3,     // the parent check refused the parent
};

using ParentCheck = std::function<bool()>;

// The whole program: checks the invocation and the parent, then serves the pipes of standard
// input and output with `factory`. Writes nothing else anywhere.
int runEntry(int argc, char** argv, const ParentCheck& parentAllowed, std::shared_ptr<driver::Factory> factory);

// True when the descriptor's status can be read and it is a named pipe (a FIFO).
bool isPipe(int fd);

} // namespace computer
