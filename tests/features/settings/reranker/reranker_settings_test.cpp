#include "features/settings/reranker/state/reranker_settings_provider.h"
#include "features/settings/reranker/view/reranker_settings_section.h"

#include "features/model_providers/data/provider_list_providers.h"

#include "core/state/provider_container.h"
#include "tests/features/model_providers/data/scripted_provider_gateway.h"
#include "testing/coro/wait_for_task.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>

#include <gtest/gtest.h>

#include <stdexcept>

namespace tolvane {
namespace {

using testing::waitForTask;
using test::ScriptedProviders;

class ScriptedReranker final : public RerankerFeatureGateway {
public:
    RerankerConfig stored;
    bool failReads = false;
    bool failWrites = false;
    int writes = 0;
    std::optional<RerankerConfig> lastWritten;

    QCoro::Task<RerankerConfig> getRerankerConfig() override
    {
        if (failReads) {
            throw std::runtime_error("gRPC service unavailable");
        }
        const RerankerConfig copy = stored;  // a member named in co_return would be moved from
        co_return copy;
    }
    QCoro::Task<RerankerConfig> setRerankerConfig(RerankerConfig config) override
    {
        ++writes;
        lastWritten = config;
        if (failWrites) {
            throw std::runtime_error("refused");
        }
        stored = config;
        co_return config;
    }
};

ProviderDetail provider(const char* id, const char* model, bool active = true,
    ProviderValidationStatus status = ProviderValidationStatus::passed)
{
    ProviderDetail detail;
    detail.providerId = QString::fromLatin1(id);
    detail.name = QStringLiteral("Provider ") + QString::fromLatin1(id);
    detail.modelName = QString::fromLatin1(model);
    detail.isActive = active;
    detail.validationReport.status = status;
    detail.capabilities = {ProviderCapability::rerank};
    return detail;
}

class RerankerSettings : public ::testing::Test {
protected:
    RerankerSettings()
        : reranker(std::make_shared<ScriptedReranker>()), providers(std::make_shared<ScriptedProviders>()),
          scope({rerankerFeatureGatewayProvider.overrideWithValue(reranker),
              providerGatewayProvider.overrideWithValue(providers)})
    {
        providers->listed = {provider("a", "rerank-a"), provider("off", "m", false),
            provider("failed", "m", true, ProviderValidationStatus::failed), provider("nomodel", ""),
            provider("b", "rerank-b")};
    }

    RerankerSettingsNotifier& notifier() { return scope.read(rerankerSettingsProvider); }
    const RerankerSettingsState& state() { return notifier().state(); }

    std::shared_ptr<ScriptedReranker> reranker;
    std::shared_ptr<ScriptedProviders> providers;
    ProviderContainer scope;
};

TEST_F(RerankerSettings, LoadKeepsOnlyUsableRerankProviders)
{
    reranker->stored = {RerankerMode::plugin, QStringLiteral("b"), QStringLiteral("rerank-b")};
    waitForTask(notifier().load());
    EXPECT_EQ(providers->lastFilter, ProviderCapability::rerank);
    EXPECT_EQ(state().providerIds(), (QStringList{QStringLiteral("a/rerank-a"), QStringLiteral("b/rerank-b")}));
    EXPECT_EQ(state().config, reranker->stored);
    EXPECT_FALSE(state().isLoading);
}

TEST_F(RerankerSettings, APluginSettingWhoseProviderIsGoneLoadsEmptyAndSavesWithoutACall)
{
    reranker->stored = {RerankerMode::plugin, QStringLiteral("off"), QStringLiteral("m")};
    waitForTask(notifier().load());
    EXPECT_EQ(state().config, (RerankerConfig{RerankerMode::plugin, QString(), QString()}));
    EXPECT_EQ(waitForTask(notifier().save()), RerankerSettingsFailure::save);
    EXPECT_EQ(reranker->writes, 0);
    EXPECT_EQ(state().failure, RerankerSettingsFailure::save);
    notifier().selectProvider(QStringLiteral("a"));
    EXPECT_FALSE(state().failure);
    EXPECT_EQ(state().config.modelName, QStringLiteral("rerank-a"));
}

TEST_F(RerankerSettings, ModeChangesEmptyOrPickTheFirstProvider)
{
    waitForTask(notifier().load());
    notifier().selectMode(RerankerMode::plugin);
    EXPECT_EQ(state().config, (RerankerConfig{RerankerMode::plugin, QStringLiteral("a"), QStringLiteral("rerank-a")}));
    notifier().selectProvider(QStringLiteral("b"));
    notifier().selectMode(RerankerMode::plugin);  // a chosen provider stays
    EXPECT_EQ(state().config.providerId, QStringLiteral("b"));
    notifier().selectMode(RerankerMode::builtin);
    EXPECT_EQ(state().config, (RerankerConfig{RerankerMode::builtin, QString(), QString()}));
    notifier().selectMode(RerankerMode::plugin);
    EXPECT_EQ(state().config.providerId, QStringLiteral("a"));
}

TEST_F(RerankerSettings, FailuresKeepThePreviousValues)
{
    reranker->stored = {RerankerMode::builtin, {}, {}};
    waitForTask(notifier().load());
    reranker->failReads = true;
    waitForTask(notifier().load());
    EXPECT_EQ(state().failure, RerankerSettingsFailure::load);
    EXPECT_EQ(state().config.mode, RerankerMode::builtin);
    EXPECT_EQ(state().providers.size(), 2);

    reranker->failWrites = true;
    notifier().selectMode(RerankerMode::off);
    EXPECT_EQ(waitForTask(notifier().save()), RerankerSettingsFailure::save);
    EXPECT_EQ(reranker->writes, 1);
    EXPECT_FALSE(state().isSaving);
    EXPECT_EQ(state().failure, RerankerSettingsFailure::save);

    reranker->failWrites = false;
    EXPECT_FALSE(waitForTask(notifier().save()));
    EXPECT_EQ(reranker->stored.mode, RerankerMode::off);
}

TEST_F(RerankerSettings, TheCardShowsProviderAndModelOnlyInPluginMode)
{
    waitForTask(notifier().load());
    RerankerSettingsSection card(scope);
    EXPECT_EQ(card.findChild<QComboBox*>(QStringLiteral("reranker_provider")), nullptr);
    card.findChild<QPushButton*>(QStringLiteral("reranker_mode_plugin"))->click();
    auto* providersBox = card.findChild<QComboBox*>(QStringLiteral("reranker_provider"));
    ASSERT_NE(providersBox, nullptr);
    EXPECT_EQ(providersBox->count(), 2);
    EXPECT_EQ(providersBox->currentText(), QStringLiteral("Provider a"));
    EXPECT_EQ(card.findChild<QComboBox*>(QStringLiteral("reranker_model"))->currentText(), QStringLiteral("rerank-a"));
    card.findChild<QPushButton*>(QStringLiteral("reranker_save"))->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(reranker->lastWritten, (RerankerConfig{RerankerMode::plugin, QStringLiteral("a"), QStringLiteral("rerank-a")}));
}

} // namespace
} // namespace tolvane
