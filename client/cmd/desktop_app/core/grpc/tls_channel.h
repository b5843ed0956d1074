#pragma once

#include <grpcpp/channel.h>
#include <grpcpp/support/channel_arguments.h>

#include <memory>
#include <string>

namespace tolvane {

// What a mutual-TLS channel needs. The PEM texts are used as they are; nothing is read from disk
// and the system's trusted roots play no part.
struct TlsChannelConfig {
    std::string target;                // "127.0.0.1:50051"
    std::string rootCertificates;      // the only authority the server certificate may chain to
    std::string certificateChain;      // the client certificate chain presented to the server
    std::string privateKey;            // its key
    std::string authority;             // TLS server name and HTTP/2 :authority; empty keeps the host
};

// Channel arguments every channel of the app starts from: gRPC's own retries are off, so a call
// is never resubmitted behind the caller's back.
// The largest reply a channel accepts (gRPC's own default is 4 MiB).
inline constexpr int kMaxReceiveMessageBytes = 16 * 1024 * 1024;

grpc::ChannelArguments baseChannelArguments();

// A channel with the client certificate and the authority override of `config`, on top of
// `arguments` (which should come from baseChannelArguments()). The connection is opened lazily.
std::shared_ptr<grpc::Channel> createTlsChannel(const TlsChannelConfig& config,
    grpc::ChannelArguments arguments = baseChannelArguments());

} // namespace tolvane
