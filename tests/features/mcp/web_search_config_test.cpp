// The web search configuration: its record read from and written back to the facade's messages,
// and its service against the fake node agent's feature service.

#include "features/mcp/data/web_search_config.h"
#include "features/mcp/data/web_search_config_service.h"

#include "core/utils/app_errors.h"

#include "tests/features/llm/fake_agent_channel.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_llm/fake_feature_service.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace tolvane {
namespace {

using testing::waitForTask;
using test::UnaryReply;

// Follows a configuration both ways: convertWebSearchConfig reads the agent's settings, copyWith
// lays a change over the record, and buildSetWebSearchConfigRequest turns the result into a save.
// The record tests check these steps without a server. The service tests repeat them over a
// channel to a fake agent, whose reply is queued before the call that needs it. Throughout, a key
// travels out as text and comes back as a flag.
TEST(WebSearchConfigRecords, DefaultsApplyWhenReadingOnly)
{
    EXPECT_EQ(WebSearchConfig().provider, WebSearchProviderType::duckduckgo);
    EXPECT_EQ(WebSearchConfig().httpMethod, QStringLiteral("GET"));

    llm::WebSearchSettings stored;
    // A provider number without a matching record value must read as unspecified. Falling back to
    // the duckduckgo default would misreport what is stored.
    stored.set_provider(static_cast<llm::WebSearchProvider>(9));
    stored.set_has_api_key(true);
    const WebSearchConfig read = convertWebSearchConfig(stored);
    EXPECT_EQ(read.provider, WebSearchProviderType::unspecified);
    EXPECT_EQ(read.httpMethod, QStringLiteral("GET"));
    // The message never set a count or a method, so both arrive empty and reading fills in 5 and
    // GET.
    EXPECT_EQ(read.maxResults, 5);
    EXPECT_TRUE(read.hasApiKey);
    EXPECT_TRUE(read.apiKey.isEmpty());

    // Saved unchanged: the unknown provider goes back as 0, no key, no clearing, no defaults.
    WebSearchConfig saved = read.copyWith({.maxResults = 0});
    const auto request = buildSetWebSearchConfigRequest(saved);
    EXPECT_EQ(request.settings().provider(), llm::WEB_SEARCH_PROVIDER_UNSPECIFIED);
    // The change above set the count to 0 explicitly. If building a request applied the reading
    // defaults, 5 would go out here.
    EXPECT_EQ(request.settings().max_results(), 0);
    // Two different things share a name. In the settings, has_api_key is a flag by which the agent
    // reports a stored key, and it is not echoed back even though the record has it. On the
    // request, it tells whether a key is being sent.
    EXPECT_FALSE(request.settings().has_api_key());
    EXPECT_FALSE(request.has_api_key());
    EXPECT_FALSE(request.should_clear_api_key());

    // The composer's switch: the current settings with `enabled` inverted and no key.
    WebSearchConfig current;
    current.provider = WebSearchProviderType::tavily;
    current.endpointUrl = QStringLiteral("https://search.example/api");
    current.httpMethod = QStringLiteral("POST");
    current.maxResults = 8;
    // `enabled` was left at its default of false, so inverting it must send true, with the other
    // settings carried along unchanged.
    const auto toggled = buildSetWebSearchConfigRequest(current.copyWith({.enabled = !current.enabled}));
    EXPECT_EQ(toggled.settings().provider(), llm::WEB_SEARCH_PROVIDER_TAVILY);
    EXPECT_EQ(toggled.settings().endpoint_url(), "https://search.example/api");
    EXPECT_EQ(toggled.settings().http_method(), "POST");
    EXPECT_EQ(toggled.settings().max_results(), 8);
    EXPECT_TRUE(toggled.settings().enabled());
    EXPECT_FALSE(toggled.has_api_key());

    const auto typed = buildSetWebSearchConfigRequest(current.copyWith({.apiKey = QStringLiteral("tv-key")}));
    EXPECT_EQ(typed.api_key(), "tv-key");
    auto kept = read;
    kept.hasApiKey = true;
    // Typing a new key does not drop the flag that one is already stored.
    EXPECT_TRUE(kept.copyWith({.apiKey = QStringLiteral("x")}).hasApiKey);
}

// A stored key is replaced by a typed one, trimmed, and never removed: no save asks for that.
TEST(WebSearchConfigRecords, AStoredKeyIsReplacedOnlyByATypedKeyAndNeverCleared)
{
    WebSearchConfig stored;
    stored.provider = WebSearchProviderType::brave;
    stored.hasApiKey = true;
    const struct {
        const char* name;
        WebSearchConfigChange change;
        // No value means the request carries no key, which is not the same as carrying an empty
        // one.
        std::optional<std::string> sentKey;
    } cases[] = {
        {"another change", {.maxResults = 8}, std::nullopt},
        {"a typed key", {.apiKey = QStringLiteral("bk-new")}, "bk-new"},
        {"a pasted key with blanks around it", {.apiKey = QStringLiteral(" bk-2\n")}, "bk-2"},
        {"blank typing is no key", {.apiKey = QStringLiteral("  ")}, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto request = buildSetWebSearchConfigRequest(stored.copyWith(c.change));
        EXPECT_FALSE(request.should_clear_api_key()) << c.name;
        // An unset protobuf string reads as empty, so presence is checked first. A key sent as ""
        // would then differ from the expected nullopt and fail.
        EXPECT_EQ(request.has_api_key() ? std::optional(request.api_key()) : std::nullopt, c.sentKey) << c.name;
    }
}

class WebSearchConfigServiceTest : public ::testing::Test {
protected:
    // The order matters: a gRPC server takes its services before it starts, and the channel is
    // connected to the server once it is running.
    void SetUp() override
    {
        server.addService(&features);
        server.start();
        channels.connectTo(server);
    }

    // Declared before the server, which is given a pointer to it. Members are destroyed in reverse
    // order, so the service outlives the server, and `channels` outlives the client using it.
    test::FakeFeatureService features;
    test::FakeNodeAgentServer server;
    FakeAgentChannel channels;
    WebSearchConfigService webSearch{channels};
};

TEST_F(WebSearchConfigServiceTest, WithoutAChannelNothingIsSent)
{
    FakeAgentChannel none;
    WebSearchConfigService disconnected(none);
    // The calls are stored as functions so that they start inside the try block below. A coroutine
    // lambda's captures live in the lambda object, so the vector also keeps them alive while the
    // task runs.
    const std::vector<std::function<QCoro::Task<void>()>> calls = {
        [&]() -> QCoro::Task<void> { co_await disconnected.getWebSearchConfig(); },
        [&]() -> QCoro::Task<void> { co_await disconnected.setWebSearchConfig({}); },
    };
    for (std::size_t i = 0; i < calls.size(); ++i) {
        try {
            waitForTask(calls[i]());
            // Records the failure without leaving the loop, so the other call is still tried.
            ADD_FAILURE() << "call " << i << " went through";
        } catch (const StateError& error) {
            EXPECT_EQ(error.message(), QStringLiteral("gRPC service unavailable")) << i;
        }
    }
    // The fixture's server is running, but `none` was never connected to it.
    EXPECT_TRUE(server.calls().empty());
}

TEST_F(WebSearchConfigServiceTest, AConfigurationIsReadAndSavedWithTheKeyAsAFlagOnly)
{
    llm::GetWebSearchConfigResponse got;
    got.set_success(true);
    got.mutable_settings()->set_provider(llm::WEB_SEARCH_PROVIDER_BRAVE);
    got.mutable_settings()->set_endpoint_url("https://brave.example");
    features.getWebSearchConfig.push(UnaryReply<llm::GetWebSearchConfigResponse>::success(got));
    const WebSearchConfig loaded = waitForTask(webSearch.getWebSearchConfig());
    EXPECT_EQ(loaded.provider, WebSearchProviderType::brave);
    EXPECT_EQ(loaded.httpMethod, QStringLiteral("GET"));
    EXPECT_EQ(loaded.maxResults, 5);
    EXPECT_FALSE(loaded.hasApiKey);

    // The node agent answers with what it stored, the key as a flag only.
    llm::SetWebSearchConfigResponse storedWithKey;
    storedWithKey.set_success(true);
    storedWithKey.mutable_settings()->set_provider(llm::WEB_SEARCH_PROVIDER_BRAVE);
    storedWithKey.mutable_settings()->set_endpoint_url("https://brave.example");
    storedWithKey.mutable_settings()->set_http_method("GET");
    storedWithKey.mutable_settings()->set_max_results(5);
    storedWithKey.mutable_settings()->set_has_api_key(true);
    features.setWebSearchConfig.push(UnaryReply<llm::SetWebSearchConfigResponse>::success(storedWithKey));
    // `loaded` has no key, so the one sent comes from this change alone.
    const WebSearchConfig saved = waitForTask(webSearch.setWebSearchConfig(loaded.copyWith({.apiKey = QStringLiteral("bk-1")})));
    EXPECT_EQ(features.webSearchRequests().back().api_key(), "bk-1");
    // The typed key must not survive in the returned record. Otherwise the next save, built from
    // that record, would send it again.
    EXPECT_TRUE(saved.apiKey.isEmpty());
    EXPECT_TRUE(saved.hasApiKey);

    features.setWebSearchConfig.push(UnaryReply<llm::SetWebSearchConfigResponse>::success(storedWithKey));
    // Starts from the record the first save returned. Changing only `enabled` must send neither a
    // key nor a request to clear the stored one.
    waitForTask(webSearch.setWebSearchConfig(saved.copyWith({.enabled = true})));
    const auto second = features.webSearchRequests().back();
    EXPECT_FALSE(second.has_api_key());
    EXPECT_FALSE(second.should_clear_api_key());
    EXPECT_TRUE(second.settings().enabled());
}

} // namespace
} // namespace tolvane
