#pragma once

// Keeps the gRPC library, and the callback queue that every channel and server of the process
// shares, alive for the rest of the process:
//
//   tolvane::keepGrpcInitialised();   // the host's module, before anything uses gRPC
//   int main(int argc, char** argv) { tolvane::keepCallbackQueue(); ... }     // a test main
//   auto channel = ...; // createTlsChannel() calls keepCallbackQueue() itself
//
// Without them gRPC shuts itself and its shared callback queue down whenever the last channel or
// server goes and makes them again with the next one; that teardown racing the next start aborts
// inside gRPC now and then (a test's fixture ending, the next one starting; a reconnect). OpenSSL
// is kept to the end too, as gRPC's threads can still be handshaking when the process exits. The
// queue brings its own pool of threads, so the host binds it only with its first channel: an
// offline start never pays for it. Nothing is ever shut down: the process's exit ends it.

namespace tolvane {

void keepGrpcInitialised();
void keepCallbackQueue();

} // namespace tolvane
