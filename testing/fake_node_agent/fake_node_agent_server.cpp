/*
 * Assembles the fake agent from the services a test added, a catch-all for other methods and a
 * recording interceptor. Services are only collected at first; start hands them to the builder, so
 * later changes to the list do not reach a running server. The catch-all reply and the recorded
 * calls can still be used while it runs.
 */
#include "testing/fake_node_agent/fake_node_agent_server.h"

#include <grpcpp/security/server_credentials.h>
#include <grpcpp/server_builder.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace tolvane::test {

FakeNodeAgentServer::FakeNodeAgentServer(const TestPki& pki) : pki_(pki) {}

FakeNodeAgentServer::~FakeNodeAgentServer()
{
    shutdown();
}

void FakeNodeAgentServer::addService(grpc::Service* service)
{
    services_.push_back(service);
}

void FakeNodeAgentServer::replaceService(grpc::Service* registered, grpc::Service* replacement)
{
    // A service that was never added leaves the list unchanged, and the replacement is then not
    // served.
    std::replace(services_.begin(), services_.end(), registered, replacement);
}

void FakeNodeAgentServer::start()
{
    // A client without a certificate signed by the test authority fails in the handshake, so its
    // calls reach neither a service nor the recorder.
    grpc::SslServerCredentialsOptions ssl(GRPC_SSL_REQUEST_AND_REQUIRE_CLIENT_CERTIFICATE_AND_VERIFY);
    ssl.pem_root_certs = pki_.ca.certificatePem();
    ssl.pem_key_cert_pairs.push_back({pki_.server.privateKey, pki_.server.certificate});

    grpc::ServerBuilder builder;
    // Port 0 lets the system pick a free port, which BuildAndStart writes to port_; address() is
    // meaningful only after that.
    builder.AddListeningPort("127.0.0.1:0", grpc::SslServerCredentials(ssl), &port_);
    for (auto* service : services_) {
        builder.RegisterService(service);
    }
    builder.RegisterCallbackGenericService(&catchAll_);
    std::vector<std::unique_ptr<grpc::experimental::ServerInterceptorFactoryInterface>> interceptors;
    interceptors.push_back(recordingInterceptor(recorder_));
    builder.experimental().SetInterceptorCreators(std::move(interceptors));

    server_ = builder.BuildAndStart();
    if (!server_ || port_ == 0) {
        server_.reset();
        throw std::runtime_error("fake node agent: cannot listen on 127.0.0.1");
    }
}

void FakeNodeAgentServer::shutdown()
{
    // With no server this does nothing, so the destructor may follow an explicit shutdown or a
    // failed start.
    if (server_) {
        // An immediate deadline cancels handlers that still run instead of waiting for them.
        server_->Shutdown(std::chrono::system_clock::now());
        server_->Wait();
        server_.reset();
    }
}

std::string FakeNodeAgentServer::address() const
{
    return "127.0.0.1:" + std::to_string(port_);
}

const std::string& FakeNodeAgentServer::authority() const
{
    return pki_.serverName;
}

void FakeNodeAgentServer::setCatchAllReply(grpc::Status status, std::string replyBytes)
{
    catchAll_.setReply(std::move(status), std::move(replyBytes));
}

std::vector<RecordedCall> FakeNodeAgentServer::calls() const
{
    return recorder_.calls();
}

std::vector<RecordedCall> FakeNodeAgentServer::callsTo(const std::string& method) const
{
    std::vector<RecordedCall> matching;
    // calls() returns a copy, so moving entries out of it leaves the recorder's own list intact.
    for (auto& call : recorder_.calls()) {
        if (call.method == method) {
            matching.push_back(std::move(call));
        }
    }
    return matching;
}

void FakeNodeAgentServer::clearCalls()
{
    recorder_.clear();
}

} // namespace tolvane::test
