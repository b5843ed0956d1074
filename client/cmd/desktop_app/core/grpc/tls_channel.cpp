#include "core/grpc/tls_channel.h"

#include "core/grpc/grpc_runtime.h"

#include <grpcpp/create_channel.h>
#include <grpcpp/security/credentials.h>

namespace tolvane {

grpc::ChannelArguments baseChannelArguments()
{
    grpc::ChannelArguments arguments;
    arguments.SetInt(GRPC_ARG_ENABLE_RETRIES, 0);
    // gRPC refuses replies over 4 MiB by default; some facades answer more (a knowledge base's
    // visual preview may be 8 MiB), and the services check their own bounds.
    arguments.SetMaxReceiveMessageSize(kMaxReceiveMessageBytes);
    return arguments;
}

std::shared_ptr<grpc::Channel> createTlsChannel(const TlsChannelConfig& config,
    grpc::ChannelArguments arguments)
{
    grpc::SslCredentialsOptions ssl;
    ssl.pem_root_certs = config.rootCertificates;
    ssl.pem_cert_chain = config.certificateChain;
    ssl.pem_private_key = config.privateKey;
    if (!config.authority.empty()) {
        arguments.SetSslTargetNameOverride(config.authority);
        arguments.SetString(GRPC_ARG_DEFAULT_AUTHORITY, config.authority);
    }
    keepCallbackQueue();
    return grpc::CreateCustomChannel(config.target, grpc::SslCredentials(ssl), arguments);
}

} // namespace tolvane
