#pragma once

// Keeps the gRPC library initialised for the rest of the process. Called first in main() (the
// host's and the test main's):
//
//   int main(int argc, char** argv) { tolvane::keepGrpcInitialised(); ... }
//
// Without it gRPC shuts itself and its shared callback queue down whenever the last channel or
// server goes and makes them again with the next one; that teardown racing the next start aborts
// inside gRPC now and then (a test's fixture ending, the next one starting). Nothing is ever shut
// down: the process's exit ends it.

namespace tolvane {

void keepGrpcInitialised();

} // namespace tolvane
