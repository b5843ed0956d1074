#pragma once

// The node agent's stand-in: a gRPC server on 127.0.0.1 (a free port) that requires a client
// certificate signed by the test authority. Tests register the fake facades they need before
// `start`; every other method is answered by a catch-all service. Every call that reaches the
// server is recorded with its method path, headers, authority and deadline.
//
//   FakeRunService runs;                              // a grpc::Service subclass of the test
//   FakeNodeAgentServer server;                       // uses sharedTestPki()
//   server.addService(&runs);
//   server.start();
//   channel = createTlsChannel({server.address(), server.pki().ca.certificatePem(),
//       server.pki().client.certificate, server.pki().client.privateKey, server.authority()});
//   ...
//   server.setCatchAllReply(grpc::Status::OK, reply.SerializeAsString());
//   EXPECT_EQ(server.calls().back().method, "/brivanta.facade.llm.RunService/StartRun");

#include "testing/fake_node_agent/call_recorder.h"
#include "testing/fake_node_agent/catch_all_service.h"
#include "testing/pki/test_pki.h"

#include <grpcpp/server.h>

#include <memory>
#include <string>
#include <vector>

namespace grpc {
class Service;
}

namespace tolvane::test {

class FakeNodeAgentServer {
public:
    // `pki` must outlive the server: its server identity is served and its authority `ca` is the
    // only one whose client certificates are accepted.
    explicit FakeNodeAgentServer(const TestPki& pki = sharedTestPki());
    ~FakeNodeAgentServer();

    FakeNodeAgentServer(const FakeNodeAgentServer&) = delete;
    FakeNodeAgentServer& operator=(const FakeNodeAgentServer&) = delete;

    // Before start. A synchronous or callback service; not owned, it must outlive the server.
    // Registered services take precedence over the catch-all.
    void addService(grpc::Service* service);
    // Before start: serves `replacement` where `registered` was added (two services of one facade
    // cannot both be registered).
    void replaceService(grpc::Service* registered, grpc::Service* replacement);
    // Throws std::runtime_error when the server cannot listen.
    void start();
    // Cancels calls still running and stops listening; also done by the destructor.
    void shutdown();

    int port() const { return port_; }
    std::string address() const;              // "127.0.0.1:<port>"
    const std::string& authority() const;     // the name the server certificate carries
    const TestPki& pki() const { return pki_; }

    void setCatchAllReply(grpc::Status status, std::string replyBytes = {});
    std::vector<RecordedCall> calls() const;
    std::vector<RecordedCall> callsTo(const std::string& method) const;
    void clearCalls();

private:
    const TestPki& pki_;
    std::vector<grpc::Service*> services_;
    CatchAllService catchAll_;
    CallRecorder recorder_;
    std::unique_ptr<grpc::Server> server_;
    int port_ = 0;
};

} // namespace tolvane::test
