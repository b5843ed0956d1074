/*
 * Tests how the first-run readiness check is worked out, shown and refreshed. The first tests pass
 * provider lists, sign-in and machine facts straight to buildCoreReadinessSnapshot() and compare
 * levels and texts. The card tests hand such snapshots to the widgets through setSnapshot(), in
 * Chinese and in English. The last tests go through coreReadinessProvider with its inputs
 * overridden, where results arrive over event-loop turns and have to be pumped for. The
 * translation table is shared by the process, so the test that switches it must also put it back.
 */
#include "features/onboarding/domain/core_readiness.h"
#include "features/onboarding/presentation/widgets/core_readiness_card.h"
#include "features/onboarding/presentation/widgets/core_readiness_texts.h"
#include "features/onboarding/presentation/widgets/first_task_path_card.h"

#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/theme/app_theme.h"
#include "core/widgets/text/retranslate_widgets.h"
#include "testing/coro/wait_for_task.h"
#include "testing/themed_placement/cut_texts.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/themed_placement/themed_placement.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace tolvane;

namespace {

using Providers = AsyncValue<QList<ReadinessProvider>>;
using Summary = AsyncValue<ReadinessSummaryFacts>;

// The memory figure is 16 GiB in bytes; the LL suffix keeps the shift out of 32-bit range, where
// it would overflow. The GPU count is a parameter because zero GPUs changes a level.
ReadinessSummaryFacts machine(qint32 gpus = 1)
{
    return {QStringLiteral("Debian 12"), QStringLiteral("x86"), 8, 16LL << 30, 0, gpus, QStringLiteral("GPU")};
}

std::exception_ptr failure()
{
    return std::make_exception_ptr(std::runtime_error("deadline"));
}

// Keeps the order of snapshot.items, on which the expected lists below depend: the GPU is fifth
// and the AI provider sixth.
QList<CoreReadinessLevel> levels(const CoreReadinessSnapshot& snapshot)
{
    QList<CoreReadinessLevel> result;
    for (const auto& item : snapshot.items) {
        result.append(item.level);
    }
    return result;
}

using L = CoreReadinessLevel;

TEST(CoreReadiness, LevelsFollowTheSummaryProvidersAndSignIn)
{
    // Only the first entry counts as usable, since both flags must be true; the count of 1 checked
    // further down rests on this.
    const QList<ReadinessProvider> usable{{true, true}, {true, false}, {false, true}};
    // The first five levels follow the machine summary and the sixth follows sign-in and the
    // provider list, so a failure on one side must leave the other side's levels alone. An empty
    // list reads as authenticationRequired when signed out but as actionRequired when signed in
    // without a usable provider, so sign-in is judged first.
    const struct {
        const char* name;
        Providers providers;
        bool signedIn;
        Summary summary;
        QList<L> expected;
    } cases[] = {
        {"loading", Providers::loading(), true, Summary::loading(),
         {L::loading, L::loading, L::loading, L::loading, L::loading, L::loading}},
        {"signed out", Providers::data({}), false, Summary::data(machine()),
         {L::ready, L::ready, L::ready, L::ready, L::ready, L::authenticationRequired}},
        {"no usable provider", Providers::data({{true, false}}), true, Summary::data(machine()),
         {L::ready, L::ready, L::ready, L::ready, L::ready, L::actionRequired}},
        {"no gpu is advisory", Providers::data(usable), true, Summary::data(machine(0)),
         {L::ready, L::ready, L::ready, L::ready, L::advisory, L::ready}},
        {"summary failed", Providers::data(usable), true, Summary::error(failure()),
         {L::unavailable, L::unavailable, L::unavailable, L::unavailable, L::unavailable, L::ready}},
        {"provider list failed", Providers::error(failure()), true, Summary::data(machine()),
         {L::ready, L::ready, L::ready, L::ready, L::ready, L::unavailable}},
        {"reloading keeps details", Providers::data(usable), true, Summary::data(machine()).toLoading(),
         {L::loading, L::loading, L::loading, L::loading, L::loading, L::ready}},
    };
    for (const auto& c : cases) {
        const auto snapshot = buildCoreReadinessSnapshot(c.providers, c.signedIn, c.summary);
        EXPECT_EQ(levels(snapshot), c.expected) << c.name;
    }
    // toLoading() keeps the earlier value. The levels go back to loading, but the figures stay,
    // such as the 8 processors, so a refresh does not blank the details.
    const auto reloading = buildCoreReadinessSnapshot(Providers::data(usable), true, Summary::data(machine()).toLoading());
    EXPECT_EQ(reloading.item(CoreReadinessKind::cpu).count, 8);
    EXPECT_EQ(reloading.item(CoreReadinessKind::aiProvider).count, 1);

    const auto signedOut = buildCoreReadinessSnapshot(Providers::data({}), false, Summary::data(machine()));
    EXPECT_TRUE(signedOut.requiresAuthentication());
    EXPECT_TRUE(signedOut.needsAiProvider());
    // Being signed out does not block local work, and the summary has to say so instead of
    // reporting the machine as unready.
    EXPECT_EQ(coreReadinessSummaryText(signedOut), QStringLiteral("本机环境已检测，本地导入和全文搜索可以继续。"));
    EXPECT_EQ(coreReadinessSummaryText(buildCoreReadinessSnapshot(Providers::data(usable), true, Summary::data(machine()))),
              QStringLiteral("本机环境与 AI 服务均已检测。"));
}

TEST(CoreReadiness, BytesAndDetails)
{
    // Zero and negative sizes both read 0 B. 1536 / 1024 gives 1.5 with one decimal, while 10240 /
    // 1024 gives a plain 10. TB is the largest unit, so 2^50 bytes stays 1024 TB.
    const struct {
        qint64 bytes;
        const char* text;
    } cases[] = {{0, "0 B"}, {-5, "0 B"}, {1023, "1023 B"}, {1536, "1.5 KB"}, {10240, "10 KB"},
                 {1LL << 50, "1024 TB"}};
    for (const auto& c : cases) {
        EXPECT_EQ(formatReadinessBytes(c.bytes), QString::fromLatin1(c.text)) << c.bytes;
    }
    EXPECT_EQ(coreReadinessDetail({CoreReadinessKind::memory, L::ready, {}, 16LL << 30}), QStringLiteral("共 16 GB"));
    // A disk with nothing free is still a reading, so it shows 0 B; only the unavailable level
    // gives the text for an unreadable value.
    EXPECT_EQ(coreReadinessDetail({CoreReadinessKind::disk, L::ready, {}, 0}), QStringLiteral("最多 0 B 可用"));
    EXPECT_EQ(coreReadinessDetail({CoreReadinessKind::gpu, L::advisory, {}, 0}), QStringLiteral("未检测到，不影响全文搜索"));
    EXPECT_EQ(coreReadinessDetail({CoreReadinessKind::cpu, L::unavailable, {}, 0}), QStringLiteral("暂时无法读取"));
    // Keys are the kind's name in lower case with no separator, so renaming a kind changes the
    // key.
    EXPECT_EQ(coreReadinessKey(CoreReadinessKind::aiProvider), QStringLiteral("home_core_readiness_aiprovider"));
    EXPECT_EQ(coreReadinessKey(CoreReadinessKind::operatingSystem), QStringLiteral("home_core_readiness_operatingsystem"));
}

TEST(CoreReadinessCard, ColumnsRefreshAndProviderRow)
{
    // Each pair sits on both sides of a limit: two columns start at 420 and three at 840.
    const struct {
        int width, columns;
    } cases[] = {{839, 2}, {840, 3}, {419, 1}, {420, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(CoreReadinessCard::columnsForWidth(c.width), c.columns) << c.width;
    }
    int refreshed = 0;
    int configured = 0;
    CoreReadinessCard card([&refreshed] { ++refreshed; }, [&configured] { ++configured; });
    // No snapshot has been set yet, so the card starts as loading and a second refresh cannot be
    // asked for.
    EXPECT_FALSE(card.refreshButton()->isEnabled());  // loading
    EXPECT_TRUE(card.providerRow()->isHidden());
    // Signed in with no providers makes the AI row actionRequired, which is what brings up the row
    // with the configure button.
    card.setSnapshot(buildCoreReadinessSnapshot(Providers::data({}), true, Summary::data(machine())));
    EXPECT_TRUE(card.refreshButton()->isEnabled());
    card.refreshButton()->click();
    EXPECT_EQ(refreshed, 1);
    EXPECT_FALSE(card.providerRow()->isHidden());
    EXPECT_EQ(card.configureButton()->text(), QStringLiteral("配置 AI 服务"));
    EXPECT_EQ(card.configureButton()->property("variant").toString(), QStringLiteral("tonal"));  // themed, not the platform's
    card.configureButton()->click();
    EXPECT_EQ(configured, 1);
    // The same button now has to lead through sign-in first, so its text changes with the
    // snapshot.
    card.setSnapshot(buildCoreReadinessSnapshot(Providers::data({}), false, Summary::data(machine())));
    EXPECT_EQ(card.configureButton()->text(), QStringLiteral("登录后配置"));
}

// In English both home cards of the first run read in English, the readiness rows with the
// machine's figures and the first-task path halfway, and follow a switch to simplified Chinese
// and back while shown.
TEST(FirstRunCardsInEnglish, ShowNoChineseTextAndFollowASwitch)
{
    // The order matters: the table has to be in place before the widgets fetch their texts again,
    // and the events run last so that layouts settle before anything is measured.
    const auto use = [](brivanta::common::Language language) {
        tolvane::setEffectiveTranslationTable(tolvane::testing::waitForTask(tolvane::I18nService::load(language)));
        tolvane::retranslateWidgets(QApplication::allWidgets());
        QApplication::processEvents();
    };
    // Returns the texts found, not a flag, so that a failed comparison prints them.
    const auto chinese = [](const QWidget* view) {
        return tolvane::test::chineseTextsShown(view).join(QStringLiteral(" | ")).toStdString();
    };
    use(brivanta::common::LANGUAGE_EN_US);
    // Clears the table however the test is left, exceptions included. Other tests here compare
    // Chinese texts and would fail with the English table still set.
    struct TableReset {
        ~TableReset() { tolvane::setEffectiveTranslationTable(nullptr); }
    } reset;
    auto* readiness = new CoreReadinessCard([] {}, [] {});
    readiness->setSnapshot(buildCoreReadinessSnapshot(Providers::data({}), true, Summary::data(machine())));
    auto* path = new FirstTaskPathCard({{}, {}, [] {}, {}});
    path->setProgress({true, false, false, false});
    const tolvane::ThemeData light = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    for (const auto& [card, name] : {std::pair<QWidget*, const char*>{readiness, "readiness"}, {path, "first_task"}}) {
        SCOPED_TRACE(name);
        tolvane::test::ThemedPlacement placed(card, light);
        // A fixed window size makes the check for cut texts give the same answer on each run.
        placed.view()->window()->resize(1000, 700);
        QApplication::processEvents();
        EXPECT_EQ(chinese(card), "");
        EXPECT_EQ(tolvane::test::cutTextsShown(card).join(QStringLiteral(" | ")).toStdString(), "");
        // The name becomes home_readiness_card_en.png for the first card.
        EXPECT_TRUE(tolvane::test::saveTestScreenshot(placed.frame(), QStringLiteral("home_%1_card_en.png").arg(QLatin1String(name))));
        use(brivanta::common::LANGUAGE_ZH_CN);
        // Also proves that the search does find Chinese text, without which the empty results
        // before and after would mean little.
        EXPECT_NE(chinese(card), "");
        use(brivanta::common::LANGUAGE_EN_US);
        EXPECT_EQ(chinese(card), "") << "after a switch back";
    }
}

}  // namespace

#include "features/model_providers/data/provider_list_providers.h"
#include "features/onboarding/state/core_readiness_providers.h"

#include "core/router/route_sources.h"
#include "core/state/provider_container.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"

namespace {

using tolvane::test::pumpUntil;

// A provider is usable when it is active and its validation passed; an active one that is not
// validated is left out of the count.
ProviderDetail llmProvider(bool active, bool validated)
{
    ProviderDetail provider;
    provider.providerId = QStringLiteral("llm-1");
    provider.isActive = active;
    provider.validationReport.status = validated ? ProviderValidationStatus::passed : ProviderValidationStatus::notValidated;
    return provider;
}

// The readiness the home page shows, with this provider list and a readable machine.
struct ReadinessScope {
    // Comes first, followed by signedIn, because the tests fill this struct by position: the list
    // function, then optionally the sign-in flag.
    std::function<QCoro::Task<QList<ProviderDetail>>()> listProviders;
    bool signedIn = true;
    int listings = 0;
    // The overrides capture this, so an instance must stay where it was built; a copy would go on
    // reading the original's fields.
    ProviderContainer scope{{isLoggedInProvider.overrideWith([this](Ref&) { return signedIn; }),
        readinessSummaryProvider.overrideWith([](Ref&) {
            return std::make_unique<ReadinessSummaryNotifier>([]() -> QCoro::Task<ReadinessSummaryFacts> { co_return machine(); });
        }),
        llmProviderListProvider.overrideWith([this](Ref&) {
            // Counts how often the list provider is built, which is what tells a refresh that asks
            // again from one that does not.
            ++listings;
            return std::make_unique<ProviderListNotifier>(listProviders());
        })}};

    CoreReadinessItem aiProvider()
    {
        // The list and the summary arrive on later turns, so the item is read only after loading
        // ends. A timeout is reported here, and the read still follows.
        EXPECT_TRUE(pumpUntil([&] { return !scope.read(coreReadinessProvider).isLoading(); }));
        return scope.read(coreReadinessProvider).item(CoreReadinessKind::aiProvider);
    }
};

TEST(CoreReadinessProviders, SignedInTheAiCheckCountsTheUsableLlmProviders)
{
    const struct {
        const char* name;
        std::function<QCoro::Task<QList<ProviderDetail>>()> list;
        L level;
        qint64 count;
    } cases[] = {
        {"one usable of two", []() -> QCoro::Task<QList<ProviderDetail>> {
             co_return QList<ProviderDetail>{llmProvider(true, true), llmProvider(true, false)};
         }, L::ready, 1},
        {"none configured", []() -> QCoro::Task<QList<ProviderDetail>> { co_return QList<ProviderDetail>{}; },
            L::actionRequired, 0},
        {"the list cannot be read", []() -> QCoro::Task<QList<ProviderDetail>> {
             throw std::runtime_error("deadline");
             // Never reached, but it makes the lambda a coroutine, so the exception is kept in the
             // task and met by whoever awaits it instead of leaving the call itself.
             co_return QList<ProviderDetail>{};
         }, L::unavailable, 0},
    };
    for (const auto& c : cases) {
        ReadinessScope readiness{c.list};
        const CoreReadinessItem item = readiness.aiProvider();
        EXPECT_EQ(item.level, c.level) << c.name;
        EXPECT_EQ(item.count, c.count) << c.name;
    }
}

TEST(CoreReadinessProviders, RefreshListsTheProvidersAgainOnlyWhileSignedIn)
{
    ReadinessScope readiness{[]() -> QCoro::Task<QList<ProviderDetail>> { co_return QList<ProviderDetail>{}; }};
    // The first read builds the providers and so causes the first listing; without it the refresh
    // would have nothing to repeat.
    readiness.aiProvider();
    EXPECT_EQ(readiness.listings, 1);
    tolvane::testing::waitForTask(refreshCoreReadiness(readiness.scope));
    // Read again before counting, because a provider may be rebuilt only when it is next read.
    readiness.aiProvider();
    EXPECT_EQ(readiness.listings, 2);

    // Uses the same list function, so the count staying at 0 comes from the sign-in flag alone.
    ReadinessScope signedOut{readiness.listProviders, false};
    EXPECT_EQ(signedOut.aiProvider().level, L::authenticationRequired);
    tolvane::testing::waitForTask(refreshCoreReadiness(signedOut.scope));
    EXPECT_EQ(signedOut.listings, 0) << "signed out, nobody's providers are asked for";
}

} // namespace
