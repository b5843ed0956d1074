#include "core/grpc/grpc_runtime.h"

#include <grpc/grpc.h>
#include <openssl/crypto.h>
#include <grpcpp/create_channel.h>
#include <grpcpp/generic/generic_stub.h>
#include <grpcpp/security/credentials.h>
#include <grpcpp/support/byte_buffer.h>
#include <grpcpp/support/slice.h>

#include <chrono>
#include <memory>

namespace tolvane {

namespace {

// A channel that is never destroyed, with one call made on it. The callback API shares one
// completion queue (and its threads) among all channels and servers: made with the first, torn
// down with the last. Making it again while the old one is being torn down (a test's server and
// channel going, the next test's coming) aborts inside gRPC now and then; this channel keeps the
// queue for the life of the process.
struct QueueAnchor {
    std::shared_ptr<grpc::Channel> channel =
        grpc::CreateChannel("unix:/nonexistent/tolvane-grpc-anchor", grpc::InsecureChannelCredentials());
    grpc::ClientContext context;
    grpc::ByteBuffer request;
    grpc::ByteBuffer response;
};

// Reachable to the end, so leak checkers see it held, not lost.
QueueAnchor* anchor = nullptr;

void anchorCallbackQueue()
{
    anchor = new QueueAnchor;  // never deleted, on purpose
    grpc::Slice empty;
    anchor->request = grpc::ByteBuffer(&empty, 1);
    anchor->context.set_deadline(std::chrono::system_clock::now());
    grpc::GenericStub stub(anchor->channel);
    // The call only binds the channel to the shared queue; it ends at once on its deadline.
    stub.UnaryCall(&anchor->context, "/tolvane.Runtime/Anchor", grpc::StubOptions(), &anchor->request,
                   &anchor->response, [](grpc::Status) {});
}

}  // namespace

void keepGrpcInitialised()
{
    // One reference, taken once and never given back.
    static const bool initialised = [] {
        // OpenSSL would free its locks and random generator in an exit handler while gRPC's
        // threads may still be in a TLS handshake (a channel reconnecting as the process ends),
        // which then crashes in the exit. Nothing is shut down at exit, so neither is OpenSSL.
        OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
        grpc_init();
        return true;
    }();
    (void)initialised;
}

void keepCallbackQueue()
{
    static const bool anchored = [] {
        keepGrpcInitialised();
        anchorCallbackQueue();
        return true;
    }();
    (void)anchored;
}

}  // namespace tolvane
