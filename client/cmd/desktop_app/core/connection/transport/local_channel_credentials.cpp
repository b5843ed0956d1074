#include "core/connection/transport/local_channel_credentials.h"

#include "core/connection/transport/local_node_agent_identity.h"
#include "core/connection/transport/pem_material.h"
#include "core/process/bounded_process.h"
#include "core/update/component_paths.h"
#include "core/utils/app_errors.h"

#include <QFileInfo>

#include <nlohmann/json.hpp>
#include <openssl/crypto.h>

#include <array>

namespace tolvane {

namespace {

using Json = nlohmann::json;

constexpr std::array<const char*, 5> kMembers = {
    "protocol", "authority", "ca_certificate", "client_certificate", "client_key"};

[[noreturn]] void rejectIdentity()
{
    throw FormatError(QStringLiteral("本地连接身份协议无效"));
}

const std::string& requireString(const Json& document, const char* member)
{
    const auto found = document.find(member);
    if (found == document.end() || !found->is_string()) {
        rejectIdentity();
    }
    return found->get_ref<const std::string&>();
}

// Built outside the coroutine: GCC 12 mis-compiles QStringLiteral inside coroutine bodies.
QStringList credentialsArguments()
{
    return {QStringLiteral("connection"), QStringLiteral("credentials")};
}

QString installedNodeAgent()
{
    return ComponentPaths::current().nodeAgentPath();
}

[[noreturn]] void rejectExitCode()
{
    throw StateError(QStringLiteral("本地连接凭据不可用"));
}

} // namespace

LocalChannelCredentials::~LocalChannelCredentials()
{
    if (!clientKey.empty()) {
        OPENSSL_cleanse(clientKey.data(), clientKey.size());
    }
}

LocalChannelCredentials LocalChannelCredentials::decode(const QString& text)
{
    if (text.length() > kMaxDocumentLength) {
        throw FormatError(QStringLiteral("本地凭据过大"));
    }
    // The parser's own message can quote the document, and with it the private key.
    const Json document = Json::parse(text.toStdString(), nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) {
        throw FormatError(QStringLiteral("本地凭据不是有效的 JSON"));
    }
    if (!document.is_object() || document.size() != kMembers.size()) {
        rejectIdentity();
    }
    for (const char* member : kMembers) {
        requireString(document, member);
    }
    if (requireString(document, "protocol") != kLocalGrpcProtocol
        || requireString(document, "authority") != kLocalNodeAgentAuthority) {
        rejectIdentity();
    }

    LocalChannelCredentials credentials;
    credentials.authority = kLocalNodeAgentAuthority;
    credentials.caCertificate = requireString(document, "ca_certificate");
    credentials.clientCertificate = requireString(document, "client_certificate");
    credentials.clientKey = requireString(document, "client_key");
    validateLocalTlsMaterial(credentials.caCertificate, credentials.clientCertificate, credentials.clientKey);
    return credentials;
}

QCoro::Task<LocalChannelCredentials> LocalChannelCredentials::load(LoadOptions options)
{
    const QString executable = options.executable ? *options.executable : installedNodeAgent();
    BoundedProcessOptions processOptions;
    processOptions.timeout = options.timeout;
    processOptions.workingDirectory = QFileInfo(executable).absolutePath();
    const ProcessResult result =
        co_await runBoundedProcess(executable, credentialsArguments(), std::move(processOptions));
    if (result.exitCode != 0) {
        rejectExitCode();
    }
    co_return decode(result.standardOutput);
}

} // namespace tolvane
