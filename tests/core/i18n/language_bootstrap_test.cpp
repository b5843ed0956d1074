/*
 * Checks how the starting language is settled between the node agent's setting, the cached
 * preference and the system locale, and how a later change reaches both stores and the translation
 * table in force. The fixture installs an in-memory preference store and a fake gateway globally,
 * so each test sets their contents before it resolves or switches. The provider tests build a
 * container with overridden starting values and read the state that follows from them.
 */
#include "core/i18n/i18n_providers.h"
#include "core/i18n/language_bootstrap.h"
#include "core/i18n/language_settings_gateway.h"
#include "core/persistence/app_preferences.h"
#include "core/persistence/memory_preference_store.h"
#include "core/state/provider_container.h"

#include "testing/coro/wait_for_task.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tolvane;
using L = brivanta::common::Language;

namespace {

// Answers from its fields without waiting for anything. A write is recorded even when accept is
// false, so writes lists what was attempted, not what was kept.
class FakeSettings final : public LanguageSettingsGateway {
public:
    QCoro::Task<std::optional<QString>> getSetting(QString key) override
    {
        reads.append(key);
        co_return stored;
    }
    QCoro::Task<bool> setSetting(QString key, QString value) override
    {
        writes.append(key + QLatin1Char('=') + value);
        co_return accept;
    }

    std::optional<QString> stored;
    bool accept = true;
    QStringList reads;
    QStringList writes;
};

class LanguageBootstrapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setAppPreferences(prefs);
        setLanguageSettingsGateway(settings);
    }
    void TearDown() override
    {
        // Both are global, so the fake and this test's preferences would otherwise carry over into
        // later tests.
        setLanguageSettingsGateway(nullptr);
        setAppPreferences(std::make_shared<MemoryPreferenceStore>());
    }
    L resolve()
    {
        const L language = tolvane::testing::waitForTask(LanguageBootstrap::resolveInitialLanguage());
        QCoreApplication::processEvents();  // lets the background sync run
        return language;
    }

    std::shared_ptr<MemoryPreferenceStore> prefs = std::make_shared<MemoryPreferenceStore>();
    std::shared_ptr<FakeSettings> settings = std::make_shared<FakeSettings>();
};

}  // namespace

TEST_F(LanguageBootstrapTest, NodeAgentSettingWinsOverTheCacheAndIsNotSyncedBack)
{
    kBootstrapLanguagePreference.write(*prefs, 1);
    settings->stored = QStringLiteral("3");
    EXPECT_EQ(resolve(), L::LANGUAGE_EN_US);
    // The cache held 1 and now follows the node agent's 3, while writes stays empty because the
    // agent already has that value.
    EXPECT_EQ(kBootstrapLanguagePreference.stored(*prefs), 3);
    EXPECT_EQ(settings->reads, QStringList{"language"});
    EXPECT_TRUE(settings->writes.isEmpty());
}

TEST_F(LanguageBootstrapTest, CachedChoiceIsPushedToANodeAgentWithoutOne)
{
    // A setting that names no application language counts as none, so the cached 2 wins and is
    // written to the agent as "language=2".
    for (const char* absent : {"4", "abc", ""}) {
        settings->writes.clear();
        kBootstrapLanguagePreference.write(*prefs, 2);
        settings->stored = QString::fromLatin1(absent);
        EXPECT_EQ(resolve(), L::LANGUAGE_ZH_TW) << absent;
        EXPECT_EQ(settings->writes, QStringList{"language=2"}) << absent;
    }
}

TEST_F(LanguageBootstrapTest, CachedBritishEnglishIsIgnoredForTheSystemLocale)
{
    // A cached 4 is dropped, not mapped to LANGUAGE_EN_US as set does with British English further
    // down.
    kBootstrapLanguagePreference.write(*prefs, 4);
    const QLocale previous;
    // Changing the default leaves QLocale::system() as it was, so a result taken from the default
    // locale would show up wherever the two lead to different languages.
    QLocale::setDefault(QLocale(QStringLiteral("zh_HK")));
    EXPECT_EQ(resolve(), AppLanguage::fromLocale(QLocale::system()));
    QLocale::setDefault(previous);
    EXPECT_EQ(kBootstrapLanguagePreference.stored(*prefs),
              static_cast<qint64>(AppLanguage::fromLocale(QLocale::system())));
}

TEST_F(LanguageBootstrapTest, SetSwitchesAtOnceAndReportsWhetherBothStoresKeptIt)
{
    ProviderContainer root({bootstrapLanguageProvider.overrideWithValue(L::LANGUAGE_EN_US)});
    LanguageNotifier& language = root.read(languageProvider);

    auto pending = language.set(L::LANGUAGE_JA_JP);
    // Japanese is not an application language, so the state becomes simplified Chinese, and it
    // does so before the task is awaited.
    EXPECT_EQ(language.state(), L::LANGUAGE_ZH_CN);  // before either store has answered
    EXPECT_TRUE(tolvane::testing::waitForTask(std::move(pending)));

    settings->accept = false;
    // A refusal by the node agent is reported but undoes nothing: British English becomes
    // LANGUAGE_EN_US, and both the state and the cached 3 remain.
    EXPECT_FALSE(tolvane::testing::waitForTask(language.set(L::LANGUAGE_EN_GB)));
    EXPECT_EQ(language.state(), L::LANGUAGE_EN_US);
    EXPECT_EQ(kBootstrapLanguagePreference.stored(*prefs), 3);
    EXPECT_EQ(root.read(localeProvider).name(), "en_US");
}

TEST(EffectiveI18n, KeepsThePreviousTableWhileTheNextLoads)
{
    // Empty tables are enough, as the choice depends on each table's language and the results are
    // compared by pointer.
    const auto chinese = std::make_shared<const I18nService>(QHash<QString, QString>{}, L::LANGUAGE_ZH_CN);
    const auto english = std::make_shared<const I18nService>(QHash<QString, QString>{}, L::LANGUAGE_EN_US);
    using Loaded = AsyncValue<I18nServicePtr>;
    // Loaded table matches: it is in force.
    EXPECT_EQ(selectEffectiveI18n(Loaded::data(english), chinese, L::LANGUAGE_EN_US), english);
    // Reloading for English still offers the Chinese table: keep it rather than show keys.
    EXPECT_EQ(selectEffectiveI18n(Loaded::data(chinese).toLoading(), nullptr, L::LANGUAGE_EN_US), chinese);
    // Nothing loaded yet: the preloaded table when it matches.
    EXPECT_EQ(selectEffectiveI18n(Loaded::loading(), chinese, L::LANGUAGE_ZH_CN), chinese);
    // With nothing loaded and nothing preloaded the result is null, which users of the effective
    // table must expect.
    EXPECT_EQ(selectEffectiveI18n(Loaded::loading(), nullptr, L::LANGUAGE_ZH_CN), nullptr);
}

TEST_F(LanguageBootstrapTest, LanguageChangeReloadsTheTableInForce)
{
    const auto preloaded = std::make_shared<const I18nService>(
        QHash<QString, QString>{{"menu.quit", "退出"}}, L::LANGUAGE_ZH_CN);
    // An empty asset folder: the English table loads empty, which still replaces the Chinese one.
    QTemporaryDir assets;
    ProviderContainer root({bootstrapLanguageProvider.overrideWithValue(L::LANGUAGE_ZH_CN),
                            bootstrapI18nProvider.overrideWithValue(I18nServicePtr(preloaded)),
                            i18nAssetRootProvider.overrideWithValue(assets.path())});
    EXPECT_EQ(root.read(effectiveI18nProvider), preloaded);

    tolvane::testing::waitForTask(root.read(languageProvider).set(L::LANGUAGE_EN_US));
    // Events run before the next read because the Chinese table stays in force until the English
    // one has loaded.
    QCoreApplication::processEvents();
    const I18nServicePtr english = root.read(effectiveI18nProvider);
    ASSERT_NE(english, nullptr);
    EXPECT_EQ(english->language(), L::LANGUAGE_EN_US);
    // A key without a text or default comes back as itself, which shows that the Chinese text was
    // not carried over.
    EXPECT_EQ(english->tr("menu.quit"), "menu.quit");
}
