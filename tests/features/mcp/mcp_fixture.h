/*
 * Runs the real gateway against a fake node agent, so that tests script replies and then look at
 * the requests that were received. A test queues a reply with ok() or refused() on the fake
 * service, calls the gateway or a holder read from the container, and drives the coroutine to its
 * end with wait(). The container and the gateway share one connection, which SetUp opens after the
 * server has started. A derived fixture that overrides SetUp must therefore call the base first.
 * The view fixture adds the Chinese translations and helpers that place and find widgets in the
 * themed window.
 */
#pragma once

// The fake node agent's MCP and skill calls behind the real gateway and removal analysis, the MCP
// holders in a container that reaches them, a counter of capability changes and a themed window
// for the views.

#include "features/llm/data/skills/skill_grpc_service.h"
#include "features/mcp/presentation/removal_impact/mcp_removal_analysis.h"
#include "features/mcp/data/mcp_feature_grpc_gateway.h"
#include "features/mcp/state/mcp_feature_providers.h"

#include "core/state/provider_container.h"
#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/theme/app_theme.h"

#include "tests/features/llm/fake_agent_channel.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_llm/fake_mcp_feature_service.h"
#include "testing/fake_llm/fake_skill_service.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/themed_placement/themed_placement.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

namespace tolvane::test {

namespace llm = brivanta::facade::llm;

// Sets the reply's own success flag, which is separate from the success of the call. The default
// argument lets ok<SomeResponse>() stand for an empty successful reply.
template <class Response>
UnaryReply<Response> ok(Response response = {})
{
    response.set_success(true);
    return UnaryReply<Response>::success(std::move(response));
}

// The call itself succeeds and the reply says success = false with no error details. This is a
// different path from a failed call, and the gateway has to notice the flag.
template <class Response>
UnaryReply<Response> refused()
{
    Response response;
    response.set_success(false);
    return UnaryReply<Response>::success(std::move(response));
}

// The two arguments are fixed apart from the name: "files" gives "-y" and "@demo/files". A test
// that expects a server without arguments has to clear them on the reply.
inline llm::MCPServer serverMessage(const std::string& id, const std::string& name, int tools, bool enabled = true)
{
    llm::MCPServer server;
    server.set_server_id(id);
    server.set_name(name);
    server.set_transport_type("stdio");
    server.set_endpoint("npx");
    server.add_args("-y");
    server.add_args("@demo/" + name);
    server.set_is_enabled(enabled);
    server.set_tool_count(tools);
    return server;
}

// A plan that starts a local process, downloads a package and needs one required and one optional
// secret.
inline llm::MCPServerInstallPlan planMessage()
{
    llm::MCPServerInstallPlan plan;
    plan.set_market_id("market-repohub");
    plan.set_target_os("linux");
    plan.set_target_arch("amd64");
    // Digests have to be 32 bytes long, the size of a SHA-256 digest.
    plan.set_plan_digest(std::string(32, '\x7f'));
    plan.set_display_name("RepoHub");
    plan.set_source_name("官方市场");
    plan.set_trust_level(llm::MCP_MARKET_TRUST_LEVEL_OFFICIAL);
    plan.add_risk_flags(llm::MCP_MARKET_RISK_FLAG_EXECUTES_LOCAL_PROCESS);
    plan.add_risk_flags(llm::MCP_MARKET_RISK_FLAG_REQUIRES_API_KEY);
    auto* dependency = plan.mutable_dependency();
    dependency->set_runtime(llm::MCP_MARKET_RUNTIME_TYPE_NODE);
    dependency->set_package_manager(llm::MCP_MARKET_PACKAGE_MANAGER_TYPE_NPM);
    dependency->set_package_name("@demo/repohub-mcp");
    dependency->set_package_version("1.2.0");
    dependency->set_may_download_packages(true);
    auto* permissions = plan.mutable_permissions();
    permissions->set_starts_local_process(true);
    permissions->add_executable_names("npx");
    permissions->add_network_hosts("api.repohub.test");
    permissions->set_network_access(llm::MCP_INSTALL_NETWORK_ACCESS_DECLARED_HOSTS);
    permissions->set_filesystem_access(llm::MCP_INSTALL_FILESYSTEM_ACCESS_WORKSPACE_READ_WRITE);
    auto* configuration = plan.mutable_configuration();
    configuration->set_transport_type(llm::MCP_MARKET_TRANSPORT_TYPE_STDIO);
    configuration->set_endpoint("npx");
    configuration->add_args("-y");
    configuration->add_args("@demo/repohub-mcp@1.2.0");
    auto* token = plan.add_required_secrets();
    token->set_key("REPOHUB_TOKEN");
    token->set_label("RepoHub Token");
    token->set_description("具有 repo 读取权限的个人访问令牌");
    token->set_required(true);
    // The optional secret has no label and no description, so users of the plan also meet a secret
    // that has nothing but its key.
    auto* org = plan.add_required_secrets();
    org->set_key("REPOHUB_ORG");
    org->set_required(false);
    for (const char* tool : {"search_repositories", "get_issue", "create_issue"})
        plan.add_tool_preview()->set_name(tool);
    return plan;
}

// The order of the members matters. Each is built after those it refers to: channels before
// gateway, gateway and skillService before container. They are destroyed in reverse, so the
// container lets go of the gateway before it is gone.
class McpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both services are added before the server starts, and the channel is connected last,
        // once there is a running server to reach.
        server.addService(&mcp);
        server.addService(&skills);
        server.start();
        channels.connectTo(server);
    }

    // Takes the task over by moving it, so a task held in a variable must be passed with std::move
    // and cannot be used again.
    template <class T>
    T wait(QCoro::Task<T> task)
    {
        return testing::waitForTask(std::move(task));
    }

    // Saves the window to /tmp/mcp_shots/<name>.png for a look.
    void shoot(const QString& name)
    {
        // Handles pending events first, so that outstanding layout and paint work is done before
        // the picture is taken.
        QCoreApplication::processEvents();
        const QImage frame = placed.frame();
        ASSERT_FALSE(frame.isNull());
        QDir().mkpath(QStringLiteral("/tmp/mcp_shots"));
        EXPECT_TRUE(frame.save(QStringLiteral("/tmp/mcp_shots/%1.png").arg(name)));
    }

    FakeMcpFeatureService mcp;
    FakeNodeAgentServer server;
    tolvane::FakeAgentChannel channels;
    MCPFeatureGrpcGateway gateway{channels};
    FakeSkillService skills;
    SkillGrpcService skillService{channels};
    int capabilityChanges = 0;
    // The gateway is handed over with an empty deleter because the fixture owns it. The capability
    // callback is replaced by one that counts, and it captures this, so the container must not
    // outlive the fixture.
    ProviderContainer container{{
        mcpFeatureGatewayProvider.overrideWithValue(
            std::shared_ptr<MCPFeatureGateway>(&gateway, [](MCPFeatureGateway*) {})),
        mcpCapabilityChangedProvider.overrideWithValue([this] { ++capabilityChanges; }),
        mcpRemovalAnalysisProvider.overrideWithValue(mcpRemovalAnalysisOver(skillService)),
    }};
    ThemedPlacement placed{new QWidget, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor)};
};

// The views' fixture: the Chinese table in force, as users see it, and the window to show them in.
class McpViewTest : public McpTest {
protected:
    void SetUp() override
    {
        McpTest::SetUp();
        // The translation table is global and not part of the fixture, so it is set for each test
        // here and taken back in TearDown.
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    }
    // Clears the global table, or later tests in the same process would run with the Chinese
    // texts.
    void TearDown() override { setEffectiveTranslationTable(nullptr); }

    // Setting the parent hides a widget in Qt, so show() has to come after it. The view now owns
    // the page and deletes it with itself.
    QWidget* show(QWidget* page)
    {
        page->setParent(placed.view());
        page->resize(placed.view()->size());
        page->show();
        return page;
    }

    template <class T = QWidget>
    T* find(const QString& key)
    {
        // Searches from the window and not from the view, so dialogs laid on the window are found
        // as well. The result is null if no child of that type has the name.
        return placed.view()->window()->findChild<T*>(key);
    }
};

} // namespace tolvane::test
