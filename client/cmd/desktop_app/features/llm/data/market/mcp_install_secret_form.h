#pragma once

// The review dialog's side of an MCP install or upgrade: the values typed for the plan's required
// secrets, whether the install may go ahead, and the answers it sends. Typed values are wiped once
// the answers are taken, and when the form goes away.

#include "brivanta/facade/llm/features.pb.h"

#include <QString>

#include <map>
#include <string>
#include <vector>

namespace tolvane {

namespace llm = brivanta::facade::llm;

class McpInstallSecretForm {
public:
    explicit McpInstallSecretForm(std::vector<llm::MCPMarketRequiredSecret> requiredSecrets);
    // The secrets of an install plan, or of an upgrade plan's target plan.
    static McpInstallSecretForm forPlan(const llm::MCPServerInstallPlan& plan);
    ~McpInstallSecretForm();
    McpInstallSecretForm(McpInstallSecretForm&&) = default;
    McpInstallSecretForm(const McpInstallSecretForm&) = delete;
    McpInstallSecretForm& operator=(const McpInstallSecretForm&) = delete;

    // The masked field's label: the secret's label, or its key when the label is empty.
    static QString label(const llm::MCPMarketRequiredSecret& secret);

    const std::vector<llm::MCPMarketRequiredSecret>& requiredSecrets() const { return required_; }
    // The text as typed, untrimmed.
    void setValue(std::size_t index, std::string value);
    void setConfirmed(bool confirmed) { confirmed_ = confirmed; }
    // The user ticked the confirmation and every required secret has a value that is not blank.
    bool canSubmit() const;
    // One answer per required secret, in order; empty where nothing was typed. The form's own
    // copies are wiped.
    std::vector<llm::MCPInstallSecretInput> takeInputs();

private:
    void wipeValues();

    std::vector<llm::MCPMarketRequiredSecret> required_;
    std::map<std::size_t, std::string> values_;
    bool confirmed_ = false;
};

} // namespace tolvane
