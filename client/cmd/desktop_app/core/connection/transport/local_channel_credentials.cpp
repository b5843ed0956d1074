/*
 * Obtains the local channel's TLS credentials by running the node agent executable and strictly
 * decoding the JSON it prints. load() passes the output to decode() only after a zero exit code.
 * decode() checks the length, the syntax, the exact member set and the fixed values before it
 * copies anything out, and validates the TLS material last. The parsed document and each
 * credentials object wipe the private key they hold when they are destroyed.
 */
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
#include <set>
#include <string>

namespace tolvane {

namespace {

using Json = nlohmann::json;

// The length of this list is also the member count decode() demands, so a member added here
// becomes mandatory in the document.
constexpr std::array<const char*, 5> kMembers = {
    "protocol", "authority", "ca_certificate", "client_certificate", "client_key"};

[[noreturn]] void rejectIdentity()
{
    throw FormatError(QStringLiteral("本地连接身份协议无效"));
}

// The returned reference points into the document, so it holds only while the document lives
// unchanged.
const std::string& requireString(const Json& document, const char* member)
{
    const auto found = document.find(member);
    if (found == document.end() || !found->is_string()) {
        rejectIdentity();
    }
    return found->get_ref<const std::string&>();
}

void cleanse(std::string& bytes)
{
    if (!bytes.empty()) {
        // An ordinary fill just before destruction may be optimized away as a dead store;
        // OPENSSL_cleanse is made not to be.
        OPENSSL_cleanse(bytes.data(), bytes.size());
    }
}

// The document text and its parsed members hold the private key: both are wiped when decoding
// ends, whichever way it ends.
class DocumentWipe {
public:
    DocumentWipe(std::string& text, Json& document) : text_(text), document_(document) {}
    DocumentWipe(const DocumentWipe&) = delete;
    DocumentWipe& operator=(const DocumentWipe&) = delete;
    ~DocumentWipe()
    {
        cleanse(text_);
        // A discarded parse result is not an object, so in that case only the text is wiped.
        if (document_.is_object()) {
            for (Json& value : document_) {
                if (value.is_string()) {
                    cleanse(value.get_ref<std::string&>());
                }
            }
        }
    }

private:
    std::string& text_;
    Json& document_;
};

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
    // Counts UTF-16 units, not bytes, and comes before parsing so that oversized output costs no
    // further work: 16384 passes, 16385 throws.
    if (text.length() > kMaxDocumentLength) {
        throw FormatError(QStringLiteral("本地凭据过大"));
    }
    std::string utf8 = text.toStdString();
    // A repeated member would silently replace the first one: the document must have five.
    bool repeatedMember = false;
    std::set<std::string> members;
    const Json::parser_callback_t noteMembers = [&](int depth, Json::parse_event_t event, Json& parsed) {
        // Depth 1 marks the keys of the outermost object. insert() reports false in .second for a
        // name already seen. The size check alone would miss this: six keys with "authority" twice
        // still parse to five members.
        if (event == Json::parse_event_t::key && depth == 1 && !members.insert(parsed.get<std::string>()).second) {
            repeatedMember = true;
        }
        return true;
    };
    // The parser's own message can quote the document, and with it the private key.
    Json document = Json::parse(utf8, noteMembers, /*allow_exceptions=*/false);
    // Must be declared after utf8 and document: locals are destroyed in reverse order, so the wipe
    // runs while both still exist, on a throw below as well as on return.
    const DocumentWipe wipe(utf8, document);
    if (document.is_discarded()) {
        throw FormatError(QStringLiteral("本地凭据不是有效的 JSON"));
    }
    if (repeatedMember || !document.is_object() || document.size() != kMembers.size()) {
        rejectIdentity();
    }
    // Together with the size check above this proves the exact set: five members, all five names
    // present, so no unknown one can remain. The requireString() calls below can then no longer
    // fail.
    for (const char* member : kMembers) {
        requireString(document, member);
    }
    if (requireString(document, "protocol") != kLocalGrpcProtocol
        || requireString(document, "authority") != kLocalNodeAgentAuthority) {
        rejectIdentity();
    }

    LocalChannelCredentials credentials;
    credentials.authority = kLocalNodeAgentAuthority;
    // Copied rather than referenced, because the wipe overwrites the document's strings when this
    // function ends.
    credentials.caCertificate = requireString(document, "ca_certificate");
    credentials.clientCertificate = requireString(document, "client_certificate");
    credentials.clientKey = requireString(document, "client_key");
    // If this throws, the destructor of credentials still wipes the copied key.
    validateLocalTlsMaterial(credentials.caCertificate, credentials.clientCertificate, credentials.clientKey);
    return credentials;
}

// The options are taken by value so that they live in the coroutine frame while the process runs,
// even if the caller's object is gone.
QCoro::Task<LocalChannelCredentials> LocalChannelCredentials::load(LoadOptions options)
{
    const QString executable = options.executable ? *options.executable : installedNodeAgent();
    BoundedProcessOptions processOptions;
    processOptions.timeout = options.timeout;
    // The process starts in the executable's own folder, whatever the current directory of this
    // application is.
    processOptions.workingDirectory = QFileInfo(executable).absolutePath();
    auto running = runBoundedProcess(executable, credentialsArguments(), std::move(processOptions));
    const ProcessResult result = co_await running;
    // Output of a failed run is never decoded, even if it looks complete.
    if (result.exitCode != 0) {
        rejectExitCode();
    }
    co_return decode(result.standardOutput);
}

} // namespace tolvane
