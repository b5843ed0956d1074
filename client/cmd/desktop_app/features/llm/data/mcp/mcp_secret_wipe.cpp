/*
 * Overwrites secret values in MCP messages and tests typed secrets for blankness.
 */
#include "features/llm/data/mcp/mcp_secret_wipe.h"

#include "features/llm/data/skills/skill_secrets.h"

#include <QString>

namespace tolvane {

void wipeMcpKeyValues(google::protobuf::RepeatedPtrField<llm::MCPKeyValue>& entries)
{
    for (auto& entry : entries) {
        // Overwritten first, because clearing alone need not erase the bytes.
        wipeSecret(*entry.mutable_value());
        entry.clear_value();
    }
}

void wipeMcpInstallSecrets(google::protobuf::RepeatedPtrField<llm::MCPInstallSecretInput>& inputs)
{
    for (auto& input : inputs) {
        wipeSecret(*input.mutable_value());
        input.clear_value();
    }
}

bool isBlankSecret(const std::string& secret)
{
    QString text = QString::fromUtf8(secret.data(), static_cast<qsizetype>(secret.size()));
    bool blank = true;
    for (const QChar c : text) {
        if (!c.isSpace()) {
            // Leaves the loop rather than the function, so the decoded copy is still overwritten
            // below. An empty secret counts as blank.
            blank = false;
            break;
        }
    }
    text.fill(QChar(0));
    return blank;
}

} // namespace tolvane
