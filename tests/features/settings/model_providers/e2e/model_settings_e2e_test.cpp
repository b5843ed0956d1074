// The provider and MCP settings against the fake-node-agent executable, through the app's own
// gateways, state holders and, for the market, its page and plan dialog.

#include "core/connection/transport/local_channel_credentials.h"
#include "core/connection/transport/local_client_channel.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "features/model_providers/data/provider_grpc_service.h"
#include "features/model_providers/data/provider_list_providers.h"
#include "features/mcp/data/mcp_feature_grpc_gateway.h"
#include "features/mcp/data/web_search_config_service.h"
#include "features/mcp/presentation/views/mcp_install_plan_dialog.h"
#include "features/mcp/presentation/views/mcp_market_page.h"
#include "features/mcp/state/mcp_feature_providers.h"
#include "features/mcp/state/mcp_install_audits_notifier.h"
#include "features/mcp/state/mcp_servers_notifier.h"
#include "features/settings/model_providers/state/provider_settings_providers.h"
#include "features/settings/reranker/data/reranker_feature_grpc_service.h"
#include "features/settings/reranker/state/reranker_settings_notifier.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_node_agent_exe/demo_agent_test.h"
#include "testing/fake_services/fake_agent_channel.h"
#include "testing/themed_placement/themed_placement.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using testing::waitForTask;

// Takes the agent connection, reached through channels, from its base class; each test builds its
// own services and state holders on it.
class ModelSettingsEndToEnd : public test::DemoAgentTest {};

TEST_F(ModelSettingsEndToEnd, AProviderAddedFromAPresetIsListedTestedAndMadeDefault)
{
    // Lives on the stack and is handed over in a shared pointer whose deleter does nothing, so the
    // container must not outlive it. Declaring it before the container ensures that.
    ProviderGrpcService service(channels);
    ProviderContainer scope{{providerGatewayProvider.overrideWithValue(
        std::shared_ptr<ProviderGateway>(&service, [](ProviderGateway*) {}))}};
    ProviderSettingsNotifier& providers = scope.read(providerSettingsProvider);
    DefaultModelsNotifier& defaults = scope.read(defaultModelsProvider);
    // The list has to be loaded before it is counted, as the count is the base for the check that
    // exactly one provider was added.
    waitForTask(providers.refresh());
    const qsizetype before = providers.state().providers.size();
    ASSERT_GT(before, 0);

    const QList<ProviderPreset> presets = waitForTask(service.listPresets());
    // Picks the first preset that demands a key, so that the key typed below is part of what is
    // tested.
    const auto preset = std::find_if(presets.begin(), presets.end(),
        [](const ProviderPreset& p) { return p.credentialRequirement == ProviderCredentialRequirement::required; });
    ASSERT_NE(preset, presets.end());
    // Guards the first() call below, which must not be made on an empty list.
    ASSERT_FALSE(preset->recommendedModelOptions.isEmpty());
    NewProvider draft;
    draft.name = QStringLiteral("团队对话服务");
    draft.presetId = preset->presetId;
    draft.backendType = preset->backendType;
    draft.modelName = preset->recommendedModelOptions.first().modelId;
    draft.capabilities = {ProviderCapability::llm};
    draft.apiEndpoint = preset->defaultApiEndpoint;
    draft.apiKey = QStringLiteral("sk-demo-team");
    const ProviderMutationResult added = waitForTask(providers.addProvider(draft));
    ASSERT_TRUE(added.validationPassed);

    // The list the page shows keeps the new provider, with its key stored but never returned.
    ASSERT_EQ(providers.state().providers.size(), before + 1);
    // Taken as a copy, because the notifier's state may change in the steps that follow. The new
    // provider is expected at the end of the list.
    const ProviderDetail created = providers.state().providers.last();
    EXPECT_EQ(created.name, draft.name);
    EXPECT_EQ(created.presetId, preset->presetId);
    EXPECT_TRUE(created.hasApiKey);
    // The list narrowed to one capability must end with the same provider, which shows that the
    // capability in the draft was kept.
    EXPECT_EQ(providers.state().providersOf(ProviderCapability::llm).last().providerId, created.providerId);

    const ProviderValidationReport tested = waitForTask(providers.testProvider(created.providerId));
    EXPECT_EQ(tested.status, ProviderValidationStatus::passed);

    waitForTask(defaults.load());
    // The new provider must not be the default yet, or the check after setDefault would prove
    // nothing.
    EXPECT_NE(defaults.state().value(ProviderCapability::llm), created.providerId);
    // An empty optional means that no failure was reported.
    EXPECT_EQ(waitForTask(defaults.setDefault(ProviderCapability::llm, created.providerId)), std::nullopt);
    // What the node agent keeps, read again as the next start would.
    DefaultModelsNotifier reread(std::shared_ptr<ProviderGateway>(&service, [](ProviderGateway*) {}));
    // This second notifier starts with no knowledge of the choice, so the id it shows must have
    // come back through the service.
    waitForTask(reread.load());
    EXPECT_EQ(reread.state().value(ProviderCapability::llm), created.providerId);
}

// The edit dialog's save: only what changed is sent, and the demo answers with the changed
// provider, which the list then shows; a key typed in saves as a stored key, never shown.
TEST_F(ModelSettingsEndToEnd, AProviderEditedIsSavedAndListedAsChanged)
{
    ProviderGrpcService service(channels);
    ProviderContainer scope{{providerGatewayProvider.overrideWithValue(
        std::shared_ptr<ProviderGateway>(&service, [](ProviderGateway*) {}))}};
    ProviderSettingsNotifier& providers = scope.read(providerSettingsProvider);
    waitForTask(providers.refresh());
    // Starts from a provider without a key, so that hasApiKey being true at the end can only be
    // the result of this save.
    const auto local = std::find_if(providers.state().providers.begin(), providers.state().providers.end(),
        [](const ProviderDetail& p) { return !p.hasApiKey; });
    ASSERT_NE(local, providers.state().providers.end());
    // A copy is needed, since the iterator points into the notifier's list and the update may
    // replace that list.
    const ProviderDetail before = *local;

    ProviderUpdate update;
    // The id selects the provider; name and key are the two changes, and the fields left unset are
    // the ones compared with the earlier copy at the end.
    update.providerId = before.providerId;
    update.name = QStringLiteral("本机对话模型");
    update.apiKey = QStringLiteral("sk-local-1");
    const ProviderMutationResult saved = waitForTask(providers.updateProvider(update));
    EXPECT_TRUE(saved.validationPassed);

    // A fresh notifier reads the list through the service, so the checks do not rest on what the
    // first one holds in memory.
    ProviderSettingsNotifier reread(std::shared_ptr<ProviderGateway>(&service, [](ProviderGateway*) {}), [] {});
    waitForTask(reread.refresh());
    // Found by id, because the name is one of the things that changed.
    const auto changed = std::find_if(reread.state().providers.begin(), reread.state().providers.end(),
        [&](const ProviderDetail& p) { return p.providerId == before.providerId; });
    ASSERT_NE(changed, reread.state().providers.end());
    EXPECT_EQ(changed->name, update.name);
    EXPECT_TRUE(changed->hasApiKey);
    // What was not sent stays as it was.
    EXPECT_EQ(changed->modelName, before.modelName);
    EXPECT_EQ(changed->apiEndpoint, before.apiEndpoint);
    EXPECT_EQ(changed->capabilities, before.capabilities);
}

// The model services page loads the reranker setting beside the rerank providers; the demo keeps
// what is saved.
TEST_F(ModelSettingsEndToEnd, TheRerankerSettingLoadsAndKeepsWhatIsSaved)
{
    // Both services are shared pointers with real ownership here, as the two notifiers use them
    // one after the other.
    auto reranker = std::make_shared<RerankerFeatureGrpcService>(channels);
    auto providers = std::make_shared<ProviderGrpcService>(channels);
    RerankerSettingsNotifier settings(reranker, providers);
    waitForTask(settings.load());
    // A load that goes wrong is reported in the state, so it is checked before the config is
    // trusted.
    EXPECT_FALSE(settings.state().failure.has_value());
    // The starting mode differs from the one saved below, so reading back "off" shows that the
    // save arrived.
    EXPECT_EQ(settings.state().config.mode, RerankerMode::builtin);

    // Selecting changes the notifier's own state; save() is the step that passes it on.
    settings.selectMode(RerankerMode::off);
    EXPECT_EQ(waitForTask(settings.save()), std::nullopt);
    // Built after the save and never told of the selection, so its mode comes from what was
    // stored.
    RerankerSettingsNotifier reopened(reranker, providers);
    waitForTask(reopened.load());
    EXPECT_FALSE(reopened.state().failure.has_value());
    EXPECT_EQ(reopened.state().config.mode, RerankerMode::off);
}

// The web search card loads what the node agent stores and keeps what it saves; a typed key is
// stored and only its presence comes back.
TEST_F(ModelSettingsEndToEnd, TheWebSearchSettingLoadsAndKeepsWhatIsSaved)
{
    WebSearchConfigService service(channels);
    const WebSearchConfig stored = waitForTask(service.getWebSearchConfig());
    // The provider and the missing key are the starting point; both differ from what is saved
    // next, so a save without effect would be noticed.
    EXPECT_EQ(stored.provider, WebSearchProviderType::duckduckgo);
    EXPECT_FALSE(stored.hasApiKey);

    // Three fields are replaced and the rest are carried over from the loaded config, which is why
    // enabled is later compared with its first value.
    const WebSearchConfig saved = waitForTask(service.setWebSearchConfig(stored.copyWith(
        {.provider = WebSearchProviderType::brave, .apiKey = QStringLiteral("brave-key"), .maxResults = 8})));
    // The answer to a save already leaves the key out and gives just the flag that one is stored.
    EXPECT_TRUE(saved.apiKey.isEmpty());
    EXPECT_TRUE(saved.hasApiKey);

    // A second service object on the same channels, so the values read are not taken from the
    // first object.
    WebSearchConfigService reopened(channels);
    const WebSearchConfig reread = waitForTask(reopened.getWebSearchConfig());
    EXPECT_EQ(reread.provider, WebSearchProviderType::brave);
    EXPECT_EQ(reread.maxResults, 8);
    EXPECT_EQ(reread.enabled, stored.enabled);
    EXPECT_TRUE(reread.hasApiKey);
    // A later save without a key keeps the stored one.
    const WebSearchConfig toggled = waitForTask(reopened.setWebSearchConfig(reread.copyWith({.enabled = !reread.enabled})));
    EXPECT_TRUE(toggled.hasApiKey);
    // reread.enabled was checked above to equal stored.enabled, so the toggled value must be the
    // opposite of the first one.
    EXPECT_EQ(toggled.enabled, !stored.enabled);
}

TEST_F(ModelSettingsEndToEnd, AMarketEntryIsInstalledOnlyWithConsentAndItsTokenAndThenOffersAnUpgrade)
{
    // The feedback message below is compared with its Chinese wording, so that table has to be in
    // place before the page is built.
    setEffectiveTranslationTable(waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    MCPFeatureGrpcGateway gateway(channels);
    // Counts the calls of the overridden callback. The callback holds a reference to it, so it is
    // declared before the container that keeps the callback.
    int capabilityChanges = 0;
    ProviderContainer scope{{
        mcpFeatureGatewayProvider.overrideWithValue(std::shared_ptr<MCPFeatureGateway>(&gateway, [](MCPFeatureGateway*) {})),
        mcpCapabilityChangedProvider.overrideWithValue([&capabilityChanges] { ++capabilityChanges; }),
    }};
    test::ThemedPlacement placed{new QWidget, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor)};
    auto* page = new MCPMarketPage(scope, placed.view());
    page->resize(placed.view()->size());
    page->show();
    // Searches the whole window by object name at each call, so a button that appears later or is
    // replaced is still found.
    const auto find = [&](const QString& key) { return placed.view()->window()->findChild<QPushButton*>(key); };
    const QString install = QStringLiteral("mcp_market_install_market_repohub");
    // The entries arrive after the page is shown, so the test waits for the install button before
    // it counts servers or clicks.
    ASSERT_TRUE(test::pumpUntil([&] { return find(install) != nullptr; }));
    const std::size_t serversBefore = scope.read(mcpServersProvider).state().servers.size();

    find(install)->click();
    MCPInstallPlanDialog* dialog = nullptr;
    // The condition also stores the pointer, so the dialog found by the last round is the one used
    // below.
    ASSERT_TRUE(test::pumpUntil([&] { return (dialog = placed.view()->window()->findChild<MCPInstallPlanDialog*>()) != nullptr; }));
    // The token is typed before consent is given, so the button that is still disabled can only be
    // waiting for the consent.
    dialog->findChild<QLineEdit*>(QStringLiteral("mcp_install_secret_repohub_token"))->setText(QStringLiteral("tok_demo"));
    EXPECT_FALSE(dialog->confirmButton()->isEnabled()) << "nothing is installed before the user consents";
    // With the token present, ticking the box is the last condition, and the button must become
    // enabled at once.
    dialog->findChild<QCheckBox*>(QStringLiteral("mcp_install_consent"))->setChecked(true);
    ASSERT_TRUE(dialog->confirmButton()->isEnabled());
    dialog->confirmButton()->click();

    AppFeedbackNotifier& feedback = scope.read(appFeedbackProvider);
    // The install runs on after the click; the feedback message marks its end, and the server
    // count and the callback are checked only after it.
    ASSERT_TRUE(test::pumpUntil([&] { return feedback.state().has_value(); }));
    EXPECT_EQ(feedback.state()->message, QStringLiteral("安装完成，已发现 3 个工具。"));
    EXPECT_EQ(scope.read(mcpServersProvider).state().servers.size(), serversBefore + 1);
    // One install must report the change exactly once, neither skipped nor repeated.
    EXPECT_EQ(capabilityChanges, 1);
    // The record of the install turns the card's offer into an upgrade.
    ASSERT_TRUE(test::pumpUntil([&] { return find(QStringLiteral("mcp_market_upgrade_market_repohub")) != nullptr; }));
    const auto& records = scope.read(mcpInstallAuditsProvider).state().records;
    // Stops the test before front() is called on an empty list.
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.front().outcome, MCPInstallAuditOutcome::succeeded);
    // The table is shared by the process, so it is cleared for the tests that run after this one.
    setEffectiveTranslationTable(nullptr);
}

} // namespace
} // namespace tolvane
