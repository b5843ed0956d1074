/*
 * Tests the reranker setting's state and its card against an in-memory gateway and a scripted
 * provider list. Both fakes are put into a ProviderContainer, from which the notifier and the card
 * read them, so a click on the card, a call on the notifier and a check of the state all meet in
 * the same setting. The first tests drive the notifier directly through load, selection and save;
 * the last two work the widgets. A test sets up the stored config and the provider list before it
 * calls load(), because that is when they are read.
 */
#include "features/settings/reranker/state/reranker_settings_provider.h"
#include "features/settings/reranker/view/reranker_settings_section.h"

#include "features/model_providers/data/provider_list_providers.h"

#include "core/i18n/i18n_service.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "core/widgets/text/retranslate_widgets.h"
#include "tests/features/model_providers/data/scripted_provider_gateway.h"
#include "testing/coro/wait_for_task.h"
#include "testing/event_count/controls_walk.h"
#include "testing/event_count/widgets_destroyed.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/themed_placement/themed_placement.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <stdexcept>

namespace tolvane {
namespace {

using testing::waitForTask;
using test::ScriptedProviders;

// Keeps one config in memory in place of the node agent. The fail flags are looked at on each
// call, so a test can flip them between two calls on the same object.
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
        // The attempt is counted and recorded before the failure check, so a refused save still
        // shows in writes and lastWritten while stored keeps its old value.
        ++writes;
        lastWritten = config;
        if (failWrites) {
            throw std::runtime_error("refused");
        }
        stored = config;
        co_return config;
    }
};

// The defaults describe a usable provider, so a caller makes it unusable by changing a single
// argument. Every entry has the rerank capability, which means that capability is never the reason
// one is dropped.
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
        // Only "a" and "b" are usable. The three others each fail for one reason: not active,
        // validation failed, or no model name.
        providers->listed = {provider("a", "rerank-a"), provider("off", "m", false),
            provider("failed", "m", true, ProviderValidationStatus::failed), provider("nomodel", ""),
            provider("b", "rerank-b")};
    }

    RerankerSettingsNotifier& notifier() { return scope.read(rerankerSettingsProvider); }
    // Asks the notifier again on each call, so a check made after a change sees the current state.
    const RerankerSettingsState& state() { return notifier().state(); }

    // The constructor passes both fakes into scope's overrides, so they have to be declared, and
    // thus initialized, before it.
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
    // Provider "off" is in the list but not active, so load() drops it. The plugin mode stays,
    // while provider and model become empty instead of naming something that cannot be picked.
    reranker->stored = {RerankerMode::plugin, QStringLiteral("off"), QStringLiteral("m")};
    waitForTask(notifier().load());
    EXPECT_EQ(state().config, (RerankerConfig{RerankerMode::plugin, QString(), QString()}));
    // Plugin mode without a provider is refused before the gateway is reached: the save reports a
    // failure, yet writes stays 0.
    EXPECT_EQ(waitForTask(notifier().save()), RerankerSettingsFailure::save);
    EXPECT_EQ(reranker->writes, 0);
    EXPECT_EQ(state().failure, RerankerSettingsFailure::save);
    // Picking a provider clears the failure and fills in that provider's model.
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
    // Leaving plugin mode forgets the provider, so the return to it picks "a", the first in the
    // list, and not the earlier "b".
    notifier().selectMode(RerankerMode::builtin);
    EXPECT_EQ(state().config, (RerankerConfig{RerankerMode::builtin, QString(), QString()}));
    notifier().selectMode(RerankerMode::plugin);
    EXPECT_EQ(state().config.providerId, QStringLiteral("a"));
}

TEST_F(RerankerSettings, FailuresKeepThePreviousValues)
{
    reranker->stored = {RerankerMode::builtin, {}, {}};
    waitForTask(notifier().load());
    // The second load fails after a good one, so the builtin mode and the two usable providers
    // must be those of the first load.
    reranker->failReads = true;
    waitForTask(notifier().load());
    EXPECT_EQ(state().failure, RerankerSettingsFailure::load);
    EXPECT_EQ(state().config.mode, RerankerMode::builtin);
    EXPECT_EQ(state().providers.size(), 2);

    reranker->failWrites = true;
    // Off differs from the stored builtin, so the last check can tell that the retry really wrote.
    // The failed save keeps the choice, and the retry needs no new selection.
    notifier().selectMode(RerankerMode::off);
    EXPECT_EQ(waitForTask(notifier().save()), RerankerSettingsFailure::save);
    EXPECT_EQ(reranker->writes, 1);
    EXPECT_FALSE(state().isSaving);
    EXPECT_EQ(state().failure, RerankerSettingsFailure::save);

    reranker->failWrites = false;
    // An empty result means the save succeeded.
    EXPECT_FALSE(waitForTask(notifier().save()));
    EXPECT_EQ(reranker->stored.mode, RerankerMode::off);
}

TEST_F(RerankerSettings, TheCardShowsProviderAndModelOnlyInPluginMode)
{
    waitForTask(notifier().load());
    RerankerSettingsSection card(scope);
    auto* providersBox = card.findChild<QComboBox*>(QStringLiteral("reranker_provider"));
    ASSERT_NE(providersBox, nullptr);
    // The card is never shown in this test, so isVisible() would be false in any mode.
    // isVisibleTo() tells whether the box would appear along with the card.
    EXPECT_FALSE(providersBox->isVisibleTo(&card));
    card.findChild<QPushButton*>(QStringLiteral("reranker_mode_plugin"))->click();
    EXPECT_TRUE(providersBox->isVisibleTo(&card));
    // Finding the same pointer again shows that the mode change reveals the existing box and does
    // not build a new one.
    EXPECT_EQ(card.findChild<QComboBox*>(QStringLiteral("reranker_provider")), providersBox);
    EXPECT_EQ(providersBox->count(), 2);
    EXPECT_EQ(providersBox->currentText(), QStringLiteral("Provider a"));
    EXPECT_EQ(card.findChild<QComboBox*>(QStringLiteral("reranker_model"))->currentText(), QStringLiteral("rerank-a"));
    card.findChild<QPushButton*>(QStringLiteral("reranker_save"))->click();
    // The click hands back no task to wait for, so the events are processed to let the save run.
    QCoreApplication::processEvents();
    EXPECT_EQ(reranker->lastWritten, (RerankerConfig{RerankerMode::plugin, QStringLiteral("a"), QStringLiteral("rerank-a")}));
}

// Each control of the card changed as a user changes it (each mode, each provider and model, the
// save), a failed save and the next one, a load, a switch of language and of theme there and back:
// each part shows the setting where it stands, and no widget of the card is destroyed or built.
TEST_F(RerankerSettings, EveryChoiceSaveAndSwitchSetsTheCardInPlace)
{
    // A second entry with id "b" gives that provider two models, rerank-b and rerank-b2, so the
    // model box has a real choice.
    providers->listed.append(provider("b", "rerank-b2"));
    waitForTask(notifier().load());
    test::ThemedPlacement placed(new RerankerSettingsSection(scope), AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    // Handling one event can post another, hence several rounds. Deferred deletes are sent
    // explicitly because processEvents() need not carry out a deleteLater(), and a widget still
    // waiting for deletion would escape the count below.
    const auto settle = [] {
        for (int round = 0; round < 4; ++round) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    };
    settle();
    QWidget* card = placed.view();
    // Counting starts once the card is built and settled, so its construction is not counted.
    const test::WidgetsDestroyed destroyed(card);
    QStringList changed = test::changeEachControl(card, settle);
    // The provider and model boxes show only in plugin mode, so that mode is chosen and the
    // controls are walked again. The names from both walks are joined before the check.
    card->findChild<QPushButton*>(QStringLiteral("reranker_mode_plugin"))->click();
    settle();
    changed << test::changeEachControl(card, settle);
    for (const char* key : {"reranker_mode_off", "reranker_mode_builtin", "reranker_mode_plugin", "reranker_provider", "reranker_model",
             "reranker_save"}) {
        EXPECT_TRUE(changed.contains(QString::fromLatin1(key))) << key << " in " << changed.join(QStringLiteral(", ")).toStdString();
    }
    auto* providerBox = card->findChild<QComboBox*>(QStringLiteral("reranker_provider"));
    auto* modelBox = card->findChild<QComboBox*>(QStringLiteral("reranker_model"));
    EXPECT_EQ(providerBox->currentData().toString(), state().config.providerId);
    EXPECT_EQ(modelBox->currentText(), state().config.modelName);
    providerBox->setCurrentIndex(providerBox->findData(QStringLiteral("b")));
    // setCurrentIndex() does not emit activated(), which Qt keeps for a user's choice, so the test
    // emits it itself.
    emit providerBox->activated(providerBox->currentIndex());
    settle();
    EXPECT_EQ(modelBox->count(), 2) << "the models of the provider chosen";
    modelBox->setCurrentIndex(1);
    emit modelBox->activated(1);
    settle();
    EXPECT_EQ(state().config.modelName, QStringLiteral("rerank-b2"));

    reranker->failWrites = true;
    card->findChild<QPushButton*>(QStringLiteral("reranker_save"))->click();
    settle();
    ASSERT_EQ(state().failure, RerankerSettingsFailure::save);
    QStringList shown;
    for (const QLabel* label : card->findChildren<QLabel*>()) {
        // findChildren() also returns hidden labels, so only visible ones count as shown.
        if (label->isVisible()) {
            shown << label->text();
        }
    }
    EXPECT_TRUE(shown.contains(QStringLiteral("重排设置保存失败"))) << shown.join(QStringLiteral(" | ")).toStdString();
    reranker->failWrites = false;
    card->findChild<QPushButton*>(QStringLiteral("reranker_save"))->click();
    settle();
    // The failed save left the choice in place, so the second click stores provider "b" with
    // rerank-b2.
    EXPECT_EQ(reranker->stored, (RerankerConfig{RerankerMode::plugin, QStringLiteral("b"), QStringLiteral("rerank-b2")}));
    waitForTask(notifier().load());
    settle();
    EXPECT_TRUE(modelBox->isVisible());
    // After the reload the box must show the second model of "b", not fall back to the first.
    EXPECT_EQ(modelBox->currentText(), QStringLiteral("rerank-b2"));

    // The translation table is global, so the destructor resets it however the test ends, and
    // later tests do not inherit a language.
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    setEffectiveTranslationTable(waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    retranslateWidgets(QApplication::allWidgets());
    settle();
    EXPECT_EQ(test::chineseTextsShown(card).join(QStringLiteral(" | ")).toStdString(), "");
    setEffectiveTranslationTable(waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    retranslateWidgets(QApplication::allWidgets());
    placed.setTheme(AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    // Settling between the two themes lets the dark one take effect before the light one returns.
    settle();
    placed.setTheme(AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    settle();

    EXPECT_EQ(destroyed.count(), 0) << destroyed.names();
    // Both counts are needed: a widget that was added without replacing another would not show up
    // among the destroyed ones.
    EXPECT_EQ(destroyed.builtSince(), 0);
}

} // namespace
} // namespace tolvane
