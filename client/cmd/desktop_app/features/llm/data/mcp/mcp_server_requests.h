#pragma once

// The requests of hand-configured MCP servers and their tools, built from what the caller passes.
// Builders refuse (LlmRequestError) what the node agent must never receive: invalid environment or
// header keys, a removal without a confirmed impact digest, install secrets that do not answer the
// plan. The edit form's changes are built by McpServerUpdate.

#include "brivanta/facade/llm/features.pb.h"
#include "brivanta/facade/llm/skills.pb.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

namespace tolvane {

namespace llm = brivanta::facade::llm;

// Environment variables or HTTP headers by name; the values are secrets.
using McpKeyValues = QMap<QString, QString>;

struct McpServerRequestDraft {
    QString name;
    // "stdio", "sse" or "streamable_http".
    QString transportType;
    std::optional<QString> endpoint;
    std::optional<std::string> apiKey;
    std::optional<QStringList> args;
    std::optional<McpKeyValues> env;
    std::optional<McpKeyValues> headers;
};

class McpServerRequests {
public:
    static constexpr int kDigestSize = 32;
    static constexpr const char* kInvalidKey = "MCP configuration contains an invalid key";

    // Keys trimmed and sorted by UTF-16 code units, values unchanged. A key that is blank after
    // trimming, or that equals another key once both are trimmed, refuses the whole list.
    static void fillKeyValues(const McpKeyValues& entries,
        google::protobuf::RepeatedPtrField<llm::MCPKeyValue>* target);

    // Name and transport always; every other field only when given.
    static llm::AddMCPServerRequest add(const McpServerRequestDraft& draft);

    // The second step of a removal, after AnalyzeMCPServerRemoval returned `plan` for `serverId`
    // and the user confirmed it.
    static llm::RemoveMCPServerRequest remove(const std::string& serverId,
        const llm::MCPServerRemovalImpactPlan& plan);
    // Throws LlmRequestError for a request that must not be sent.
    static void checkRemoval(const llm::RemoveMCPServerRequest& request);

    static llm::RefreshMCPToolsRequest refreshTools(const std::string& serverId);
    // The tools of every server: no server named.
    static llm::ListMCPToolsRequest listTools() { return {}; }
    static llm::SetMCPToolEnabledRequest setToolEnabled(const std::string& toolId, bool enabled);

    // Installs the reviewed `plan`; `secrets` answers its required secrets one by one, in order
    // (McpInstallSecretForm::takeInputs). The secrets are moved into the request.
    static llm::InstallMCPServerRequest install(const llm::MCPServerInstallPlan& plan,
        std::vector<llm::MCPInstallSecretInput> secrets);
    // Throws LlmRequestError unless `secrets` answers `required` one by one, in order.
    static void checkSecretAnswers(
        const google::protobuf::RepeatedPtrField<llm::MCPMarketRequiredSecret>& required,
        const std::vector<llm::MCPInstallSecretInput>& secrets);
};

} // namespace tolvane
