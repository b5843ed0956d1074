// The provider settings' holders: reloads keep the last good list, mutations refresh only when
// validation passed, and every reload or new report makes the app-wide lists load again.
#include "features/settings/model_providers/state/provider_settings_providers.h"

#include "tests/features/settings/model_providers/scripted_provider_gateway.h"

#include "features/model_providers/data/provider_list_providers.h"
#include "features/translation/state/selection/translation_directory_notifier.h"
#include "features/voice/state/voice_model_directory_notifier.h"

#include "core/state/provider_container.h"
#include "core/workspace/capability_routing_scope_provider.h"
#include "testing/coro/wait_for_task.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tolvane {
namespace {

using testing::waitForTask;
using test::providerNamed;
using Cap = ProviderCapability;

// Every app-wide list built from the configured providers, each read once to build it: after a
// change of providers each of them must load again, or the screen showing it keeps the old list.
struct SharedList {
    // Also the key under which invalidations are counted, so two lists must not share a name.
    const char* name;
    // Reading builds the list; returning it as the base type lets providers with different value
    // types stand in one vector.
    std::function<const ProviderBase&(ProviderContainer&)> read;
};

template <class P>
SharedList sharedList(const char* name, const P& provider)
{
    // The lambda keeps a reference and not a copy, so the provider object must outlive the
    // SharedList made from it.
    return {name, [&provider](ProviderContainer& scope) -> const ProviderBase& {
                scope.read(provider);
                return provider;
            }};
}

// The two entries that take an argument are watched for that one argument only: the llm capability
// and the text embedding worker.
std::vector<SharedList> sharedLists()
{
    return {
        sharedList("translation directory", translationDirectoryProvider),
        sharedList("voice model directory", voiceModelDirectoryProvider),
        sharedList("all providers", aiProviderListProvider),
        sharedList("LLM providers", llmProviderListProvider),
        sharedList("embedding providers", embeddingProviderListProvider),
        sharedList("VLM providers", vlmProviderListProvider),
        sharedList("providers of one capability", aiProvidersByCapabilityProvider(Cap::llm)),
        sharedList("unified models of one worker type",
            unifiedModelListProvider(brivanta::client::common::WORKER_TYPE_TEXT_EMBEDDING)),
        sharedList("all unified models", allUnifiedModelsProvider),
    };
}

// Runs the real notifiers in a container whose gateway is scripted. Every shared list is built and
// listened to before a test body starts, and its invalidations are counted by name, so a test can
// state that a step invalidated each list exactly once or not at all.
class ProviderSettingsState : public ::testing::Test {
protected:
    // Members are initialized in declaration order, so gateway must stay declared before scope:
    // the override takes the pointer while the container is being built.
    ProviderSettingsState() : gateway(std::make_shared<test::ScriptedProviderGateway>()),
          scope({providerGatewayProvider.overrideWithValue(gateway),
              capabilityRoutingScopeProvider.overrideWithValue(std::nullopt)})
    {
        for (const SharedList& list : lists) {
            const ProviderBase& provider = list.read(scope);
            // Only the invalidation callback is of interest, so the value callback is null. The
            // name is copied into the lambda because the loop variable is gone by the time it
            // runs.
            watches.push_back(scope.listen(provider, nullptr, [this, name = list.name] { ++invalidations[name]; }));
        }
        observeSharedLists();
    }

    ProviderSettingsNotifier& providers() { return scope.read(providerSettingsProvider); }
    // Runs the event loop a fixed number of rounds, since work finished in one round may queue
    // more for the next. It waits for no condition, which makes it suitable for showing that
    // nothing further happens.
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    // A list that was not invalidated since the last clear has no entry in the map, and at() would
    // throw for it, so a missing name is read as zero.
    int invalidationsOf(const char* name) const { return invalidations.contains(name) ? invalidations.at(name) : 0; }
    bool everyListInvalidated() const
    {
        // At least one, not exactly one: a list invalidated twice must still end the wait, and the
        // exact count is checked afterwards.
        return std::all_of(lists.begin(), lists.end(), [this](const SharedList& list) { return invalidationsOf(list.name) >= 1; });
    }
    // Waits for one invalidation of each shared list, then builds them again so that the next one
    // can be seen too.
    void expectOneInvalidation()
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return everyListInvalidated(); }));
        // Gives a surplus invalidation time to arrive after the wait has ended; without it, a
        // second one could slip past the count below.
        settle();
        for (const SharedList& list : lists)
            EXPECT_EQ(invalidationsOf(list.name), 1) << list.name;
        observeSharedLists();
    }
    void expectNoInvalidation()
    {
        // An absence cannot be waited for, so the pending events are run first and the counts
        // compared with zero afterwards.
        settle();
        for (const SharedList& list : lists)
            EXPECT_EQ(invalidationsOf(list.name), 0) << list.name;
    }
    // Reads every list so that each is built again, then resets the counts. The order matters:
    // clearing before the events have run would count the lists' own loading as a reaction to the
    // test's next step.
    void observeSharedLists()
    {
        for (const SharedList& list : lists)
            list.read(scope);
        // Their first load is a change too; only what follows counts.
        settle();
        invalidations.clear();
    }

    std::shared_ptr<test::ScriptedProviderGateway> gateway;
    ProviderContainer scope;
    const std::vector<SharedList> lists = sharedLists();
    // Kept for the fixture's lifetime, and declared after scope so that the subscriptions are
    // destroyed before the container they belong to.
    std::vector<Subscription> watches;
    std::map<std::string, int> invalidations;
};

TEST_F(ProviderSettingsState, AFailedReloadKeepsTheListAndStillInvalidatesTheSharedLists)
{
    gateway->providers = {providerNamed(QStringLiteral("a"), {Cap::llm})};
    waitForTask(providers().refresh());
    ASSERT_EQ(providers().state().providers.size(), 1);
    EXPECT_FALSE(providers().state().failure);
    // Besides checking the first reload, this resets the counts, so the check at the end of the
    // test concerns the failed reload alone.
    expectOneInvalidation();

    gateway->failList = true;
    waitForTask(providers().refresh());
    // The failed call delivered no list, so the one entry is what the first reload left in the
    // state.
    EXPECT_EQ(providers().state().providers.size(), 1);
    EXPECT_EQ(providers().state().failure, ProviderSettingsFailure::loadProviders);
    EXPECT_FALSE(providers().state().isLoading);
    expectOneInvalidation();
}

TEST_F(ProviderSettingsState, AReloadClearsTheFailureAsSoonAsItStarts)
{
    gateway->failList = true;
    waitForTask(providers().refresh());
    ASSERT_EQ(providers().state().failure, ProviderSettingsFailure::loadProviders);
    // With no earlier success there is no list to keep, so the failure stands beside an empty one.
    EXPECT_TRUE(providers().state().providers.isEmpty());
    gateway->failList = false;
    std::vector<ProviderListState> seen;
    // Records the state at every change signal, because the loading step is already over when
    // waitForTask returns and the final state no longer shows it.
    QObject::connect(&providers(), &NotifierBase::changed, [&] { seen.push_back(providers().state()); });
    waitForTask(providers().refresh());
    // Must be an ASSERT: front() on an empty vector is undefined.
    ASSERT_GE(seen.size(), 1u);
    EXPECT_TRUE(seen.front().isLoading);
    EXPECT_FALSE(seen.front().failure);
}

TEST_F(ProviderSettingsState, MutationsRefreshOnlyWhenValidationPassed)
{
    // A refused validation comes back as an ordinary result, not as an exception, so the caller
    // can show the report.
    gateway->mutation.validationPassed = false;
    gateway->mutation.validationReport.status = ProviderValidationStatus::failed;
    ProviderUpdate update;
    update.providerId = QStringLiteral("a");
    update.isActive = false;
    const ProviderMutationResult refused = waitForTask(providers().updateProvider(update));
    EXPECT_EQ(refused.validationReport.status, ProviderValidationStatus::failed);
    // No list call was made: the refused update neither reloaded the providers nor disturbed the
    // shared lists.
    EXPECT_EQ(gateway->listCalls, 0);
    expectNoInvalidation();

    gateway->mutation.validationPassed = true;
    waitForTask(providers().addProvider(NewProvider{.name = QStringLiteral("n")}));
    // The accepted add caused one reload by itself; the test never calls refresh here.
    EXPECT_EQ(gateway->listCalls, 1);

    gateway->failMutation = true;
    try {
        waitForTask(providers().addProvider(NewProvider{}));
        // Reached only if the call above did not throw; without it, a missing exception would pass
        // unnoticed.
        ADD_FAILURE() << "no exception";
    } catch (const ProviderSettingsException& failed) {
        EXPECT_EQ(failed.failure(), ProviderSettingsFailure::createProvider);
        // The text names just the kind of failure. The gateway's own message, "refused", does not
        // appear in it.
        EXPECT_STREQ(failed.what(), "ProviderSettingsException(createProvider)");
    }
    EXPECT_THROW(waitForTask(providers().updateProvider(update)), ProviderSettingsException);
}

TEST_F(ProviderSettingsState, RemoveAndTestReportTheirKinds)
{
    gateway->providers = {providerNamed(QStringLiteral("a"), {Cap::llm}, true, ProviderValidationStatus::notValidated),
        providerNamed(QStringLiteral("b"), {Cap::rerank})};
    waitForTask(providers().refresh());
    gateway->testReport.status = ProviderValidationStatus::passed;
    gateway->testReport.totalLatencyMs = 12;
    EXPECT_EQ(waitForTask(providers().testProvider(QStringLiteral("a"))).totalLatencyMs, 12);
    // The report is not only returned but also written into the matching entry of the list.
    // providerNamed sets no latency, so the 12 stems from the report.
    EXPECT_EQ(providers().state().providers[0].validationReport.totalLatencyMs, 12);
    EXPECT_EQ(providers().state().providers[1].validationReport.status, ProviderValidationStatus::passed);

    gateway->failTest = true;
    try {
        waitForTask(providers().testProvider(QStringLiteral("a")));
        ADD_FAILURE() << "no exception";
    } catch (const ProviderSettingsException& failed) {
        EXPECT_EQ(failed.failure(), ProviderSettingsFailure::validateProvider);
    }

    // Removal returns its failure as an optional, with nullopt for success, whereas adding,
    // updating and testing throw.
    EXPECT_EQ(waitForTask(providers().removeProvider(QStringLiteral("b"))), std::nullopt);
    gateway->failRemove = true;
    EXPECT_EQ(waitForTask(providers().removeProvider(QStringLiteral("b"))), ProviderSettingsFailure::removeProvider);
}

TEST_F(ProviderSettingsState, AReportForAnUnknownIdLeavesTheListButInvalidates)
{
    gateway->providers = {providerNamed(QStringLiteral("a"), {Cap::llm})};
    waitForTask(providers().refresh());
    // Uses up the invalidation caused by the refresh, so that the last check counts only what the
    // report causes.
    expectOneInvalidation();
    const QList<ProviderDetail> before = providers().state().providers;
    // No entry has this id, so there is nothing to write the report into, yet the shared lists are
    // still told to load again.
    providers().applyValidationReport(QStringLiteral("zzz"), ProviderValidationReport{});
    EXPECT_EQ(providers().state().providers, before);
    expectOneInvalidation();
}

TEST_F(ProviderSettingsState, GroupingFollowsEachProvidersOwnCapabilities)
{
    ProviderListState state;
    state.providers = {providerNamed(QStringLiteral("both"), {Cap::llm, Cap::vlm}),
        providerNamed(QStringLiteral("none"), {}), providerNamed(QStringLiteral("twice"), {Cap::llm, Cap::llm})};
    const auto groups = state.grouped();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].first, Cap::llm);
    // Three entries from two providers: "both" is listed once and "twice" two times, because it
    // names llm twice and repeats are not removed. "none" has no capability and appears in no
    // group.
    EXPECT_EQ(groups[0].second.size(), 3);
    EXPECT_EQ(groups[1].first, Cap::vlm);
    EXPECT_EQ(groups[1].second.size(), 1);
    // A capability nobody offers gets no group, and asking for it gives an empty list.
    EXPECT_TRUE(state.providersOf(Cap::rerank).isEmpty());
}

TEST_F(ProviderSettingsState, DefaultsAddAndKeepOnFailure)
{
    DefaultModelsNotifier& defaults = scope.read(defaultModelsProvider);
    gateway->defaults.entries = {{Cap::llm, QStringLiteral("a")}};
    waitForTask(defaults.load());
    EXPECT_EQ(defaults.state().value(Cap::llm), QStringLiteral("a"));
    EXPECT_EQ(waitForTask(defaults.setDefault(Cap::rerank, QStringLiteral("b"))), std::nullopt);
    // The new default is added to the state without another load; the gateway's prepared entries
    // still hold only llm.
    EXPECT_EQ(defaults.state().value(Cap::rerank), QStringLiteral("b"));
    gateway->failSetDefault = true;
    EXPECT_EQ(waitForTask(defaults.setDefault(Cap::llm, QStringLiteral("c"))), ProviderSettingsFailure::setDefault);
    // The refused "c" did not replace the earlier value.
    EXPECT_EQ(defaults.state().value(Cap::llm), QStringLiteral("a"));
    gateway->failDefaults = true;
    waitForTask(defaults.load());
    // Unlike a failed reload of the providers, a failed load of the defaults leaves nothing of the
    // earlier entries.
    EXPECT_TRUE(defaults.state().entries.isEmpty());
    expectNoInvalidation();
}

TEST_F(ProviderSettingsState, PresetsFailOnceUntilInvalidated)
{
    gateway->failPresets = true;
    // The first read inside the predicate starts the load, and the later ones just look at its
    // state.
    ASSERT_TRUE(QTest::qWaitFor([&] { return scope.read(presetListProvider).state().hasError(); }));
    try {
        // The state holds the error as an exception pointer, so it has to be rethrown to get at
        // its type and kind.
        std::rethrow_exception(scope.read(presetListProvider).state().error());
    } catch (const ProviderSettingsException& failed) {
        EXPECT_EQ(failed.failure(), ProviderSettingsFailure::loadPresets);
    }
    settle();
    // Still one call after repeated reads and further event rounds: a failed load is kept and not
    // retried by itself.
    EXPECT_EQ(gateway->presetCalls, 1);
    gateway->failPresets = false;
    gateway->presets = {ProviderPreset{}};
    // Clearing the fail flag alone changes nothing for the holder; invalidating it is what makes
    // the next read load again.
    scope.invalidate(presetListProvider);
    ASSERT_TRUE(QTest::qWaitFor([&] { return scope.read(presetListProvider).state().hasValue(); }));
    EXPECT_EQ(gateway->presetCalls, 2);
}

TEST(ProviderSettingsFailureKinds, EachKindHasItsKeyAndTracesAreMasked)
{
    const std::vector<std::pair<ProviderSettingsFailure, const char*>> keys = {
        {ProviderSettingsFailure::loadProviders, "settings.provider.failure.load_providers"},
        {ProviderSettingsFailure::loadDefaults, "settings.provider.failure.load_defaults"},
        {ProviderSettingsFailure::loadPresets, "settings.provider.failure.load_presets"},
        {ProviderSettingsFailure::createProvider, "settings.provider.failure.create"},
        {ProviderSettingsFailure::updateProvider, "settings.provider.failure.update"},
        {ProviderSettingsFailure::removeProvider, "settings.provider.failure.remove"},
        {ProviderSettingsFailure::setDefault, "settings.provider.failure.set_default"},
        {ProviderSettingsFailure::validateProvider, "settings.provider.failure.validate"},
    };
    for (const auto& [kind, key] : keys)
        EXPECT_EQ(providerSettingsFailureKey(kind), QLatin1String(key));

    // The directories are replaced by a marker, while the file name, line and column stay useful
    // for finding the place.
    EXPECT_EQ(maskProviderStackTrace(QStringLiteral("#0 run (file:///home/me/src/app/provider.cpp:12:3)")),
        QStringLiteral("#0 run (file:///<local>/provider.cpp:12:3)"));
    QStringList thirty;
    for (int i = 0; i < 30; ++i)
        thirty.append(QStringLiteral("#%1").arg(i));
    // Long traces are cut to their first 24 lines, so of #0 to #29 the lines #0 to #23 remain.
    EXPECT_EQ(maskProviderStackTrace(thirty.join(QLatin1Char('\n'))), thirty.mid(0, 24).join(QLatin1Char('\n')));
}

} // namespace
} // namespace tolvane
