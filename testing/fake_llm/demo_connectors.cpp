/*
 * Answers the connector capability request with two fixed accounts, each with its operations,
 * decisions and limits on what it may reach. The reply is built anew for each call from constants
 * alone, so it does not depend on the request or on earlier calls and needs no lock. A small
 * helper adds the operation entries that both account builders use.
 */
#include "testing/fake_llm/demo_connectors.h"

namespace tolvane::test {

namespace {

// Adds an entry with whatever decision is passed, ASK and DENY included, despite its name.
// Approval for each action is a separate flag that stays false unless the caller sets it.
void allow(llm::ConnectorAccountCapability& account, llm::AgentIntegrationOperation operation,
    llm::AgentPermissionDecision decision, bool perAction = false)
{
    auto* capability = account.add_operations();
    capability->set_operation(operation);
    capability->set_decision(decision);
    capability->set_requires_per_action_approval(perAction);
}

llm::ConnectorAccountCapability mailAccount()
{
    llm::ConnectorAccountCapability account;
    account.set_integration_id("demo-mail");
    account.set_kind(llm::AGENT_INTEGRATION_KIND_EMAIL);
    account.set_state(llm::CONNECTOR_ACCOUNT_STATE_AVAILABLE);
    account.set_display_label("团队邮箱");
    account.set_account_revision(4);
    allow(account, llm::AGENT_INTEGRATION_OPERATION_READ, llm::AGENT_PERMISSION_DECISION_ALLOW);
    allow(account, llm::AGENT_INTEGRATION_OPERATION_SEND, llm::AGENT_PERMISSION_DECISION_ASK, true);
    auto* inbox = account.add_resource_scopes();
    inbox->set_resource_id("inbox");
    inbox->set_display_label("收件箱");
    auto* reports = account.add_resource_scopes();
    reports->set_resource_id("reports");
    reports->set_display_label("周报");
    // One byte repeated to the 32-byte length of a SHA-256 digest, not computed from the account,
    // so editing the fields above leaves it unchanged. The browser account and the profile repeat
    // other bytes, which keeps the three values distinct.
    account.set_capability_sha256(std::string(32, '\x21'));
    return account;
}

llm::ConnectorAccountCapability browserAccount()
{
    llm::ConnectorAccountCapability account;
    account.set_integration_id("demo-browser");
    account.set_kind(llm::AGENT_INTEGRATION_KIND_BROWSER);
    // State and operations are independent fields: the account still lists its decisions while it
    // waits to be signed in again.
    account.set_state(llm::CONNECTOR_ACCOUNT_STATE_REAUTHENTICATION_REQUIRED);
    account.set_display_label("资料网站");
    account.set_account_revision(2);
    allow(account, llm::AGENT_INTEGRATION_OPERATION_READ, llm::AGENT_PERMISSION_DECISION_ASK, true);
    allow(account, llm::AGENT_INTEGRATION_OPERATION_CREATE, llm::AGENT_PERMISSION_DECISION_DENY);
    account.add_browser_origins()->set_origin("https://docs.example.com");
    account.set_capability_sha256(std::string(32, '\x22'));
    return account;
}

} // namespace

void serveDemoConnectorCapabilities(FakeConnectorBrowserService& connectors)
{
    connectors.listConnectorCapabilities.answerWith(
        [](const llm::ListConnectorCapabilitiesRequest&, llm::ListConnectorCapabilitiesResponse* reply) {
            reply->set_success(true);
            *reply->add_capabilities() = mailAccount();
            *reply->add_capabilities() = browserAccount();
            reply->set_permission_profile_revision(3);
            reply->set_permission_profile_sha256(std::string(32, '\x33'));
            return grpc::Status::OK;
        });
}

} // namespace tolvane::test
