/*
 * Tests how a voice conversation gets its models: the directory that lists them, the selection
 * made from it, the resolver that settles on an LLM, and the card that shows the choice. The
 * directory joins two sources, S2S targets from the routing catalog and LLMs from the provider
 * list, for the routing scope in force. The selection accepts entries of that directory alone and
 * is cleared when the space changes. Both sources are scripted: reading the directory starts a
 * request, the test answers it, and queued work must run before the result is visible. The card
 * tests run on the same state through a second container.
 */
#include "features/voice/presentation/cloud/cloud_voice_selection_card.h"
#include "features/voice/state/cloud/voice_cloud_selection_controller.h"
#include "features/voice/state/cloud/voice_llm_resolver.h"
#include "features/voice/state/voice_model_directory_notifier.h"
#include "features/voice/state/voice_providers.h"

#include "features/model_providers/data/provider_list_providers.h"

#include "core/state/provider_container.h"
#include "core/workspace/capability_routing_scope_provider.h"
#include "core/workspace/routing_service_provider.h"
#include "testing/coro/wait_for_task.h"
#include "tests/features/model_providers/data/scripted_provider_gateway.h"
#include "tests/features/settings/routing_editor/scripted_routing_service.h"

#include "core/utils/app_errors.h"
#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/theme/app_theme.h"
#include "core/widgets/text/retranslate_widgets.h"
#include "testing/themed_placement/themed_placement.h"
#include "tests/wiring/routed_pages/screen_in_place_walk.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace common = brivanta::client::common;
using testing::waitForTask;

// The two scopes share the profile and differ in the space, so a refusal or a reset between them
// is due to the space.
const CapabilityRoutingScope kScope{QStringLiteral("profile-1"), 1, QStringLiteral("space-1"), 3};
const CapabilityRoutingScope kOtherSpace{QStringLiteral("profile-1"), 1, QStringLiteral("space-2"), 1};

// A catalog entry. The two flags at the end default to an active entry that passed, so a test
// names them just to build an unusable one.
RoutingCandidate candidate(const char* provider, const char* model, QList<WorkerType> kinds, bool active = true,
    bool passed = true)
{
    return {QString::fromLatin1(provider), QStringLiteral("Name ") + QString::fromLatin1(provider),
        QString::fromLatin1(model), std::move(kinds), active, passed};
}

// An entry of the provider list that has passed validation. Setting active to false or leaving the
// model empty makes it unusable as an LLM.
ProviderDetail llmProvider(const char* id, const char* model, bool active = true)
{
    ProviderDetail detail;
    detail.providerId = QString::fromLatin1(id);
    detail.name = QStringLiteral("Provider ") + QString::fromLatin1(id);
    detail.modelName = QString::fromLatin1(model);
    detail.isActive = active;
    detail.validationReport.status = ProviderValidationStatus::passed;
    detail.capabilities = {ProviderCapability::llm};
    return detail;
}

// What the directory is expected to make of llmProvider with the same arguments. The display name
// has to keep the same "Provider " prefix, or the list comparisons fail.
RoutingCandidate llmCandidate(const char* id, const char* model)
{
    return {QString::fromLatin1(id), QStringLiteral("Provider ") + QString::fromLatin1(id), QString::fromLatin1(model),
        {common::WORKER_TYPE_LLM}, true, true};
}

// Runs queued work until the condition holds; a bounded number of loop turns, never a time span.
template <class Condition>
bool settles(Condition condition)
{
    // The condition is tested before each turn, so one that already holds runs no events. After at
    // most 200 turns it is evaluated once more for the result.
    for (int turn = 0; turn < 200 && !condition(); ++turn) {
        QCoreApplication::processEvents();
    }
    return condition();
}

// Puts scripted services behind the real directory, selection and resolver. The scope override
// reads the scope member whenever the provider is rebuilt, so a test changes scope through that
// member.
class VoiceCloudSelection : public ::testing::Test {
protected:
    VoiceCloudSelection()
        : routing(std::make_shared<test::ScriptedRoutingService>()),
          providers(std::make_shared<test::ScriptedProviders>()),
          container({capabilityRoutingScopeProvider.overrideWith([this](Ref&) { return scope; }),
              routingServiceProvider.overrideWithValue(std::shared_ptr<const RoutingService>(routing)),
              providerGatewayProvider.overrideWithValue(std::shared_ptr<ProviderGateway>(providers))})
    {
        // Of these four, llm-a and llm-b are usable; one of the others is inactive and one has no
        // model.
        providers->listed = {llmProvider("llm-a", "model-a"), llmProvider("off", "m", false), llmProvider("nomodel", ""),
            llmProvider("llm-b", "model-b")};
    }
    // The body runs before the members are destroyed, so the routing service is drained while the
    // container and its notifiers still exist.
    ~VoiceCloudSelection() override { routing->drain(); }

    VoiceModelDirectoryNotifier& directory() { return container.read(voiceModelDirectoryProvider); }
    VoiceCloudSelectionController& selection() { return container.read(voiceCloudSelectionProvider); }

    // Reads the directory and answers its cloud listing.
    void loadDirectory(QList<RoutingCandidate> cloud)
    {
        // The first read creates the notifier and starts the listing, without which there would be
        // no last call to answer. If a test has read it already, the pending call is the one
        // completed.
        directory();
        routing->last().catalog->complete(std::move(cloud));
        // A failed ASSERT leaves just this helper; the calling test goes on.
        ASSERT_TRUE(settles([&] { return !directory().state().isLoading(); }));
    }

    // The new value is stored first, because the rebuild after the invalidation reads it. Storing
    // it alone would leave the old scope in force.
    void changeScope(std::optional<CapabilityRoutingScope> next)
    {
        scope = std::move(next);
        container.invalidate(capabilityRoutingScopeProvider);
    }

    // Declared before the container, like the two services, so all three are destroyed after it
    // and the override can still read them until then.
    std::optional<CapabilityRoutingScope> scope = kScope;
    std::shared_ptr<test::ScriptedRoutingService> routing;
    std::shared_ptr<test::ScriptedProviders> providers;
    ProviderContainer container;
};

// The catalog decides the cloud list and the provider list decides the LLMs. s2s-off is left out
// as inactive, and llm-only shows up in neither list, since an LLM in the catalog is not taken
// from there.
TEST_F(VoiceCloudSelection, TheDirectoryHoldsS2sTargetsAndOneLlmPerUsableProvider)
{
    loadDirectory({candidate("s2s-a", "rt-1", {common::WORKER_TYPE_S2S}),
        candidate("s2s-off", "rt-2", {common::WORKER_TYPE_S2S}, false),
        candidate("llm-only", "x", {common::WORKER_TYPE_LLM})});
    ASSERT_TRUE(directory().state().hasValue());
    const VoiceModelDirectory& loaded = directory().state().value();
    EXPECT_EQ(routing->last().scope, kScope);
    EXPECT_EQ(providers->lastFilter, ProviderCapability::llm);
    EXPECT_EQ(loaded.scope, kScope);
    EXPECT_EQ(loaded.cloud, QList<RoutingCandidate>({candidate("s2s-a", "rt-1", {common::WORKER_TYPE_S2S})}));
    EXPECT_EQ(loaded.llm, QList<RoutingCandidate>({llmCandidate("llm-a", "model-a"), llmCandidate("llm-b", "model-b")}));
}

// Three separate causes give an error: no scope, a failing catalog, and a failing provider list.
// Without a scope the routing service is not even asked.
TEST_F(VoiceCloudSelection, TheDirectoryFailsWithoutScopeOrWhenAListingFails)
{
    changeScope(std::nullopt);
    ASSERT_TRUE(settles([&] { return directory().state().hasError(); }));
    EXPECT_TRUE(routing->calls.empty());

    changeScope(kScope);
    directory();
    routing->last().catalog->fail(std::make_exception_ptr(FormatError(QStringLiteral("Invalid routing catalog"))));
    EXPECT_TRUE(settles([&] { return directory().state().hasError(); }));

    providers->failure = std::make_exception_ptr(std::runtime_error("unavailable"));
    directory().refresh();
    // The catalog succeeds this time, with an empty list, so the error can come just from the
    // providers.
    routing->last().catalog->complete({});
    // Waiting for the end of loading matters: hasError alone could still be met by the failure
    // from before the refresh.
    EXPECT_TRUE(settles([&] { return !directory().state().isLoading() && directory().state().hasError(); }));
}

TEST_F(VoiceCloudSelection, ChoicesAreTakenOnlyFromTheDirectoryOfTheScopeInForce)
{
    const RoutingCandidate cloud = candidate("s2s-a", "rt-1", {common::WORKER_TYPE_S2S});
    const RoutingCandidate llm = llmCandidate("llm-b", "model-b");
    // Refused while the directory loads, for another scope, for an unlisted model and across types.
    directory();
    // The catalog is not answered yet, so even an entry that will be listed a moment later is
    // refused.
    EXPECT_THROW(selection().selectCloud(kScope, cloud), StateError);
    loadDirectory({cloud});
    EXPECT_THROW(selection().selectCloud(kOtherSpace, cloud), StateError);
    // The provider is listed, but with rt-1; provider and model have to match together.
    EXPECT_THROW(selection().selectCloud(kScope, candidate("s2s-a", "rt-9", {common::WORKER_TYPE_S2S})), StateError);
    EXPECT_THROW(selection().selectCloud(kScope, llm), StateError);
    EXPECT_THROW(selection().selectLLM(kScope, cloud), StateError);
    // None of the refused choices left a trace. The qualified name is needed because the fixture
    // has the same name as the state type and would be found first.
    EXPECT_EQ(selection().state(), tolvane::VoiceCloudSelection{});

    // Each choice leaves the other as it was.
    selection().selectLLM(kScope, llm);
    selection().selectCloud(kScope, cloud);
    const RoutingTarget cloudTarget{common::WORKER_TYPE_S2S, QStringLiteral("s2s-a"), QStringLiteral("rt-1")};
    const RoutingTarget llmTarget{common::WORKER_TYPE_LLM, QStringLiteral("llm-b"), QStringLiteral("model-b")};
    EXPECT_EQ(selection().state().cloudTarget, cloudTarget);
    EXPECT_EQ(selection().state().localModel, llmTarget);
    // Going local drops the cloud target and keeps the LLM.
    selection().selectLocal();
    EXPECT_FALSE(selection().state().cloudTarget);
    EXPECT_EQ(selection().state().localModel, llmTarget);

    // Another space clears both.
    selection().selectCloud(kScope, cloud);
    // The state is read right after the change, with no events run in between, so the reset must
    // not depend on the event loop.
    changeScope(kOtherSpace);
    EXPECT_EQ(selection().state(), tolvane::VoiceCloudSelection{});
}

TEST_F(VoiceCloudSelection, TheResolverTakesTheChosenLlmElseTheProjectsProviderAndRecordsIt)
{
    const VoiceLLMResolver resolve = container.read(voiceLLMResolverProvider);
    // Waits for the directory that is still loading.
    auto resolving = resolve(kScope, QStringLiteral("llm-b"));
    // An empty catalog is enough, as llm-b comes from the provider list.
    routing->last().catalog->complete({});
    const RoutingTarget fromProject = waitForTask(std::move(resolving));
    const RoutingTarget llmB{common::WORKER_TYPE_LLM, QStringLiteral("llm-b"), QStringLiteral("model-b")};
    EXPECT_EQ(fromProject, llmB);
    // The provider taken from the project is stored as the selection, as if it had been chosen.
    EXPECT_EQ(selection().state().localModel, llmB);

    // An explicit choice wins: the project still names llm-b, and llm-a comes back.
    selection().selectLLM(kScope, llmCandidate("llm-a", "model-a"));
    EXPECT_EQ(waitForTask(resolve(kScope, QStringLiteral("llm-b"))).providerId, QStringLiteral("llm-a"));
}

// A provider that is not usable, an empty provider id and a foreign scope end in the same
// exception type, which callers can tell from a failed listing. llm-a itself is usable, so in the
// last case the scope is what is refused.
TEST_F(VoiceCloudSelection, TheResolverRefusesWhatDoesNotFit)
{
    const VoiceLLMResolver resolve = container.read(voiceLLMResolverProvider);
    loadDirectory({});
    struct Case {
        const char* name;
        CapabilityRoutingScope scope;
        QString providerId;
    };
    for (const Case& refused : {Case{"unusable provider", kScope, QStringLiteral("off")},
             Case{"no project", kScope, QString()}, Case{"another scope", kOtherSpace, QStringLiteral("llm-a")}}) {
        SCOPED_TRACE(refused.name);
        EXPECT_THROW(waitForTask(resolve(refused.scope, refused.providerId)), VoiceLocalModelRequired);
    }
    // A refused resolve must not record a model, or the next call would take it for a choice.
    EXPECT_FALSE(selection().state().localModel);
    EXPECT_EQ(voiceLocalModelMessage(), QStringLiteral("请先在语音设置中选择已验证的组合链 LLM 模型。"));
}

// The FormatError from the listing comes through as it is and is not turned into
// VoiceLocalModelRequired, so a broken listing is not reported as a missing choice.
TEST_F(VoiceCloudSelection, AFailedDirectoryReachesTheResolversCallerUnchanged)
{
    const VoiceLLMResolver resolve = container.read(voiceLLMResolverProvider);
    auto resolving = resolve(kScope, QStringLiteral("llm-a"));
    routing->last().catalog->fail(std::make_exception_ptr(FormatError(QStringLiteral("Invalid routing catalog"))));
    EXPECT_THROW(waitForTask(std::move(resolving)), FormatError);
}

// Builds the card on a container layered over the fixture's, with a null voice session controller.
// Directory and selection are shared with the outer container, so a pick on the card is seen by
// selection().
class CloudVoiceSelectionCardTest : public VoiceCloudSelection {
protected:
    CloudVoiceSelectionCardTest()
        : screen(container, {voiceSessionProvider.overrideWithValue(std::shared_ptr<VoiceSessionController>())})
    {
    }
    // Drains while the card and its container still exist. The base destructor drains again, but
    // by then both are gone.
    ~CloudVoiceSelectionCardTest() override { routing->drain(); }

    // Looks the box up by object name on each call and gives null when there is none, so a caller
    // that polls has to check for that.
    QComboBox* box(const char* key) const { return card->findChild<QComboBox*>(QString::fromLatin1(key)); }
    QStringList values(const char* key) const
    {
        QStringList listed;
        for (int i = 0; i < box(key)->count(); ++i) {
            listed << box(key)->itemData(i).toString();
        }
        return listed;
    }
    // A QComboBox uses a QStandardItemModel by default, and the enabled flag of a single entry is
    // found there, not on the box.
    bool itemEnabled(const char* key, int index) const
    {
        return qobject_cast<QStandardItemModel*>(box(key)->model())->item(index)->isEnabled();
    }
    // Setting the index in code does not emit activated, which Qt reserves for a user's choice, so
    // it is emitted by hand. The value has to be listed, since findData gives -1 otherwise.
    void pick(const char* key, const QString& value)
    {
        const int index = box(key)->findData(value);
        box(key)->setCurrentIndex(index);
        emit box(key)->activated(index);
    }

    // Declared before the card and so destroyed after it, as the card is built on this container.
    ProviderContainer screen;
    std::unique_ptr<CloudVoiceSelectionCard> card;
};

TEST_F(CloudVoiceSelectionCardTest, TheCardListsTheDirectoryAndChoosesFromIt)
{
    card = std::make_unique<CloudVoiceSelectionCard>(screen);
    // The catalog is still unanswered: the card shows a progress bar and cannot be edited.
    EXPECT_FALSE(card->editable());
    EXPECT_FALSE(box("voice_cloud_selection")->isEnabled());
    EXPECT_TRUE(card->findChild<QProgressBar*>(QStringLiteral("voice_cloud_selection_loading")));

    routing->last().catalog->complete({candidate("s2s-a", "rt-1", {common::WORKER_TYPE_S2S})});
    ASSERT_TRUE(settles([&] { return box("voice_cloud_selection") && box("voice_cloud_selection")->isEnabled(); }));
    // The first entry, with an empty value, stands for the local chain; the others carry the
    // provider id.
    EXPECT_EQ(values("voice_cloud_selection"), QStringList({QString(), QStringLiteral("s2s-a")}));
    EXPECT_EQ(box("voice_cloud_selection")->itemText(1), QStringLiteral("Name s2s-a · rt-1"));
    EXPECT_EQ(values("voice-cloud-local-model"), QStringList({QString(), QStringLiteral("llm-a"), QStringLiteral("llm-b")}));

    pick("voice_cloud_selection", QStringLiteral("s2s-a"));
    pick("voice-cloud-local-model", QStringLiteral("llm-b"));
    // The entry's data is just s2s-a, so the model rt-1 was looked up in the directory.
    EXPECT_EQ(selection().state().cloudTarget->modelId, QStringLiteral("rt-1"));
    EXPECT_EQ(selection().state().localModel->providerId, QStringLiteral("llm-b"));
    // The empty LLM item changes nothing; the empty mode item goes back to the local chain.
    pick("voice-cloud-local-model", QString());
    // The empty mode entry clears the cloud target, while the LLM picked before is still llm-b.
    pick("voice_cloud_selection", QString());
    EXPECT_FALSE(selection().state().cloudTarget);
    EXPECT_EQ(selection().state().localModel->providerId, QStringLiteral("llm-b"));
}

// The target is chosen while it is listed, and a refresh then loses it. The card must go on
// showing the choice, disabled and with a hint in its text, instead of silently falling back to
// the local entry.
TEST_F(CloudVoiceSelectionCardTest, AVanishedTargetStaysAsADisabledItemAndAnEmptyListSaysSo)
{
    loadDirectory({candidate("s2s-a", "rt-1", {common::WORKER_TYPE_S2S})});
    selection().selectCloud(kScope, candidate("s2s-a", "rt-1", {common::WORKER_TYPE_S2S}));
    directory().refresh();
    routing->last().catalog->complete({});
    ASSERT_TRUE(settles([&] { return !directory().state().isLoading(); }));
    card = std::make_unique<CloudVoiceSelectionCard>(screen);
    EXPECT_EQ(values("voice_cloud_selection"), QStringList({QString(), QStringLiteral("s2s-a")}));
    EXPECT_FALSE(itemEnabled("voice_cloud_selection", 1));
    EXPECT_EQ(box("voice_cloud_selection")->currentIndex(), 1);
    EXPECT_TRUE(box("voice_cloud_selection")->itemText(1).endsWith(QStringLiteral("原云端目标已不可用，请重新选择")));
    QStringList notices;
    // Notices that do not apply may exist as hidden labels, so just the ones not hidden are
    // collected and compared.
    for (QLabel* label : card->findChildren<QLabel*>(QStringLiteral("voice_cloud_selection_notice"))) {
        if (!label->isHidden()) {
            notices << label->text();
        }
    }
    EXPECT_EQ(notices, QStringList({QStringLiteral("尚无当前配置已通过 S2S 验证的云端模型。")}));
}


// Each choice made as a user makes it, the empty LLM entry, a refresh whose list lost the chosen
// target, a change of space and its new list, a switch of language and of theme: no widget of the
// card is destroyed or built twice, and the drop-downs show the selection as it stands.
TEST_F(CloudVoiceSelectionCardTest, EveryChoiceReadAndSwitchSetsTheCardInPlace)
{
    auto* shown = new CloudVoiceSelectionCard(screen);
    const ThemeData light = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    test::ThemedPlacement placed(shown, light);
    const auto combo = [shown](const char* key) { return shown->findChild<QComboBox*>(QString::fromLatin1(key)); };
    // Two targets are listed, so a later refresh can drop the chosen one and still return a list
    // that is not empty.
    routing->last().catalog->complete(
        {candidate("s2s-a", "rt-1", {common::WORKER_TYPE_S2S}), candidate("s2s-b", "rt-2", {common::WORKER_TYPE_S2S})});
    ASSERT_TRUE(settles([&] { return combo("voice_cloud_selection")->isEnabled(); }));
    // processEvents alone may leave objects queued by deleteLater alive, so deferred deletes are
    // sent explicitly. Otherwise a destroyed widget could go unnoticed. Several rounds let work
    // queued by earlier work run as well.
    const auto settle = [] {
        for (int round = 0; round < 4; ++round) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    };
    settle();
    // The refresh asks the directory again: walked on its own, with the list it reads.
    QStringList destroying = test::changesThatDestroy(shown, settle,
        [](const QWidget* control) { return control->objectName() == QStringLiteral("voice-cloud-refresh"); });
    // The walk has operated the controls and so left a target and an LLM chosen. The steps below
    // build on s2s-a being the target.
    ASSERT_TRUE(selection().state().cloudTarget);
    EXPECT_EQ(selection().state().cloudTarget->providerId, QStringLiteral("s2s-a"));
    ASSERT_TRUE(selection().state().localModel);
    EXPECT_EQ(combo("voice-cloud-local-model")->currentData().toString(), selection().state().localModel->providerId);

    const QString llmChosen = selection().state().localModel->providerId;
    destroying << test::churnOf(shown, QStringLiteral("the empty LLM entry"), [&] {
        // The box is moved to the empty entry before the signal, so the card itself has to put the
        // earlier LLM back on display.
        combo("voice-cloud-local-model")->setCurrentIndex(0);
        emit combo("voice-cloud-local-model")->activated(0);
    }, settle);
    EXPECT_EQ(combo("voice-cloud-local-model")->currentData().toString(), llmChosen) << "the LLM chosen before stays shown";

    destroying << test::churnOf(shown, QStringLiteral("a refresh without the target"), [&] {
        // The number of calls is noted before the click, because until a new call arrives last()
        // is still the one already answered.
        const std::size_t asked = routing->calls.size();
        shown->findChild<QPushButton*>(QStringLiteral("voice-cloud-refresh"))->click();
        // Inside a lambda a failed ASSERT returns from the lambda, not from the test.
        ASSERT_TRUE(settles([&] { return routing->calls.size() > asked; }));
        routing->last().catalog->complete({candidate("s2s-b", "rt-2", {common::WORKER_TYPE_S2S})});
        settles([&] { return !directory().state().isLoading(); });
    }, settle);
    // The lost target is still the current entry, now disabled, as in the test with a freshly
    // built card; here the same card has to get there by an update.
    EXPECT_EQ(combo("voice_cloud_selection")->currentData().toString(), QStringLiteral("s2s-a"));
    QComboBox* mode = combo("voice_cloud_selection");
    EXPECT_FALSE(qobject_cast<QStandardItemModel*>(mode->model())->item(mode->currentIndex())->isEnabled()) << "shown greyed";

    destroying << test::churnOf(shown, QStringLiteral("another space"), [&] {
        const std::size_t asked = routing->calls.size();
        changeScope(kOtherSpace);
        // Reads the directory again after the scope change, so that the request for the new space
        // is made and can be answered.
        directory();
        ASSERT_TRUE(settles([&] { return routing->calls.size() > asked; }));
        routing->last().catalog->complete({});
        settles([&] { return !directory().state().isLoading(); });
    }, settle);
    EXPECT_EQ(combo("voice_cloud_selection")->currentIndex(), 0) << "a change of space clears the choices";
    QStringList notices;
    for (QLabel* label : shown->findChildren<QLabel*>(QStringLiteral("voice_cloud_selection_notice"))) {
        if (!label->isHidden()) {
            notices << label->text();
        }
    }
    EXPECT_EQ(notices, QStringList({QStringLiteral("尚无当前配置已通过 S2S 验证的云端模型。")}));

    // Loads the table first and then redraws, since the widgets take their texts from the table in
    // force.
    const auto use = [](brivanta::common::Language language) {
        setEffectiveTranslationTable(waitForTask(I18nService::load(language)));
        retranslateWidgets(QApplication::allWidgets());
    };
    // Takes the global table away when the test ends, whichever way it is left, so later tests do
    // not inherit a language.
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    destroying << test::churnOf(shown, QStringLiteral("English"), [&] { use(brivanta::common::LANGUAGE_EN_US); }, settle);
    destroying << test::churnOf(shown, QStringLiteral("Chinese"), [&] { use(brivanta::common::LANGUAGE_ZH_CN); }, settle);
    destroying << test::churnOf(shown, QStringLiteral("dark"),
        [&] { placed.setTheme(AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor)); }, settle);
    // Returns to the theme it began with, so a change is tried in both directions.
    destroying << test::churnOf(shown, QStringLiteral("light"), [&] { placed.setTheme(light); }, settle);
    // Collects the findings of all steps, and the joined text names the changes that destroyed a
    // widget.
    EXPECT_TRUE(destroying.isEmpty()) << destroying.join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace tolvane
