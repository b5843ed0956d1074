/*
 * Drives the routing editor's controller, and the card drawn from it, against a scripted gateway
 * where the test decides when and how a call is answered. The fixture feeds the scope and the
 * workspace list through test providers and turns the event loop by hand, because a load is sent
 * on the turn after the editor is built or its scope changes. A load is two calls in sequence, the
 * policy and then the catalogue, so the answers have to be given in that order. Card tests build
 * the card on the same container and find its controls by object name.
 */
#include "scripted_routing_service.h"

#include "features/settings/routing_editor/state/routing_editor_providers.h"
#include "features/settings/routing_editor/view/routing_policy_editor.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "core/i18n/i18n_service.h"
#include "core/i18n/translated_texts.h"
#include "core/router/route_sources.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "core/widgets/text/retranslate_widgets.h"
#include "core/workspace/capability_routing_scope_provider.h"
#include "core/workspace/system_info_streams.h"
#include "testing/coro/wait_for_task.h"
#include "testing/event_count/controls_walk.h"
#include "testing/event_count/widgets_destroyed.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/themed_placement/themed_placement.h"

#include <QApplication>
#include <QCoreApplication>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace cap = brivanta::facade::capability;
using namespace brivanta::client::common;
using test::RoutingCall;

const CapabilityRoutingScope kScope{QStringLiteral("p1"), 1, QStringLiteral("s1"), 4};
// The same profile as kScope in another space, so moving between the two changes the scope but not
// the profile.
const CapabilityRoutingScope kOtherScope{QStringLiteral("p1"), 1, QStringLiteral("s2"), 1};

using ScopeHolder = StateHolder<std::optional<CapabilityRoutingScope>>;
// Starts without a scope, so an editor built before setScope stays unavailable and sends no call.
const NotifierProvider<ScopeHolder> testScopeProvider{
    "testScopeProvider", [](Ref&) { return std::make_unique<ScopeHolder>(std::nullopt); }};
using SpacesHolder = StateHolder<QList<WorkspaceItem>>;
const NotifierProvider<SpacesHolder> testSpacesProvider{
    "testSpacesProvider", [](Ref&) { return std::make_unique<SpacesHolder>(QList<WorkspaceItem>{}); }};

// The display name is made from the provider id: provider "off" with model "m3" is named "Name
// off", and the card shows it as "Name off · m3". Candidates are usable unless the last two
// arguments say otherwise.
RoutingCandidate candidate(const char* provider, const char* model, QList<WorkerType> kinds, bool active = true,
    bool validated = true)
{
    return {QString::fromLatin1(provider), QStringLiteral("Name ") + QString::fromLatin1(provider),
        QString::fromLatin1(model), std::move(kinds), active, validated};
}

RoutingTarget target(WorkerType kind, const char* provider, const char* model)
{
    return {kind, QString::fromLatin1(provider), QString::fromLatin1(model)};
}

// Provider "a" serves two capabilities and "b" gives LLM a second valid choice. "off" is inactive
// and "unvalidated" has not passed validation, so TTS has a candidate in the list but none that
// can be chosen.
const QList<RoutingCandidate> kCatalog{candidate("a", "m1", {WORKER_TYPE_LLM, WORKER_TYPE_ASR}),
    candidate("b", "m2", {WORKER_TYPE_LLM}), candidate("off", "m3", {WORKER_TYPE_LLM}, false),
    candidate("unvalidated", "m4", {WORKER_TYPE_TTS}, true, false)};

// Its one target is valid in kCatalog, and a save made on top of it has to carry revision 7.
const RoutingConfiguration kPolicy{cap::ROUTING_MODE_PINNED_CLOUD, 7, {target(WORKER_TYPE_LLM, "a", "m1")}};

class RoutingEditor : public ::testing::Test {
protected:
    RoutingEditor()
        : service(std::make_shared<test::ScriptedRoutingService>()),
          scope({capabilityRoutingScopeProvider.overrideWith(
                     [](Ref& ref) { return ref.watch(testScopeProvider); }),
              workspaceListProvider.overrideWith([](Ref& ref) { return ref.watch(testSpacesProvider); }),
              routingServiceProvider.overrideWithValue(service)})
    {
    }
    // Ends the waiting calls while the editor can still receive their failures, then disposes the
    // editor. The last turn runs what the disposal posted before the members are destroyed.
    ~RoutingEditor() override
    {
        service->drain();
        scope.invalidate(routingEditorProvider);
        QCoreApplication::processEvents();
    }

    // Reads through the container each time. The first read builds the controller, and a read
    // after an invalidate builds a new one, so a reference taken earlier must not be kept across
    // it.
    RoutingEditorController& editor() { return scope.read(routingEditorProvider); }
    const RoutingEditorState& state() { return editor().state(); }
    void setScope(std::optional<CapabilityRoutingScope> next)
    {
        scope.read(testScopeProvider).setState(std::move(next));
    }
    static void turn() { QCoreApplication::processEvents(); }

    // Built with a scope, the first load answered with `policy` and the catalogue.
    void loadReady(const RoutingConfiguration& policy = kPolicy)
    {
        // The scope comes first so that the editor is built with one. editor() then builds it, and
        // the turn sends the policy request that the next line answers.
        setScope(kScope);
        editor();
        turn();
        // Completing the policy makes the controller ask for the catalogue at once, so last() on
        // the next line is already a different call.
        service->last().policy->complete(policy);
        service->last().catalog->complete(kCatalog);
        ASSERT_EQ(state().phase, RoutingPhase::ready);
    }

    // Declared before the container because the container's initialiser passes it on, and members
    // are built in declaration order. The container is also destroyed first.
    std::shared_ptr<test::ScriptedRoutingService> service;
    ProviderContainer scope;
};

TEST_F(RoutingEditor, WaitsForAScopeThenLoadsPolicyAndCatalogue)
{
    // This read builds the editor while there is no scope.
    EXPECT_EQ(state().phase, RoutingPhase::unavailable);
    EXPECT_TRUE(service->calls.empty());
    // A save with nothing loaded resolves to false. The count of one call further down also shows
    // that it sent nothing.
    EXPECT_FALSE(testing::waitForTask(editor().save()));

    setScope(kScope);
    // The phase changes with the scope itself, before the loop has been turned.
    EXPECT_EQ(state().phase, RoutingPhase::loading);
    turn();
    ASSERT_EQ(service->calls.size(), 1u);
    EXPECT_EQ(service->last().kind, RoutingCall::Kind::get);
    EXPECT_EQ(service->last().scope, kScope);
    service->last().policy->complete(kPolicy);
    ASSERT_EQ(service->last().kind, RoutingCall::Kind::candidates);
    service->last().catalog->complete(kCatalog);

    EXPECT_EQ(state().phase, RoutingPhase::ready);
    EXPECT_EQ(state().configuration, kPolicy);
    EXPECT_EQ(state().mode, cap::ROUTING_MODE_PINNED_CLOUD);
    EXPECT_EQ(state().targets, kPolicy.targets);
    EXPECT_EQ(state().candidates, kCatalog);
    EXPECT_FALSE(state().dirty());
}

TEST_F(RoutingEditor, AScopeChangeWhileLoadingDropsTheLateAnswer)
{
    setScope(kScope);
    editor();
    turn();
    // The list holds shared pointers, so this reference stays valid when the second call is added
    // to it.
    RoutingCall& first = service->last();
    setScope(kOtherScope);
    EXPECT_TRUE(first.cancelled);
    first.policy->complete(kPolicy);  // late: belongs to the old scope
    // Neither the cancellation nor the late answer may show. The editor now waits for the new
    // scope, and a failed or ready phase here could only come from the old one.
    EXPECT_EQ(state().phase, RoutingPhase::loading);
    turn();
    ASSERT_EQ(service->calls.size(), 2u);
    EXPECT_EQ(service->last().scope, kOtherScope);
    RoutingConfiguration other{cap::ROUTING_MODE_LOCAL_ONLY, 1, {}};
    service->last().policy->complete(other);
    service->last().catalog->complete({});
    EXPECT_EQ(state().configuration, other);
}

TEST_F(RoutingEditor, AFailedLoadIsFailedWithoutValues)
{
    setScope(kScope);
    editor();
    turn();
    service->last().policy->fail(std::make_exception_ptr(std::runtime_error("down")));
    // The whole state is compared, so a leftover configuration, edit or candidate fails the test
    // just as a wrong phase does.
    EXPECT_EQ(state(), RoutingEditorState{RoutingPhase::failed});
}

TEST_F(RoutingEditor, TargetsAreTakenOnlyFromActiveValidatedCandidatesOfTheirCapability)
{
    loadReady();
    // Each row has to leave the targets as they were loaded, so no row builds on the one before
    // it. The ASR row passes a target that would be valid for LLM, and only the mismatch with the
    // capability argument rules it out.
    struct Case {
        const char* name;
        WorkerType capability;
        RoutingTarget target;
    } ignored[] = {
        {"inactive candidate", WORKER_TYPE_LLM, target(WORKER_TYPE_LLM, "off", "m3")},
        {"unvalidated candidate", WORKER_TYPE_TTS, target(WORKER_TYPE_TTS, "unvalidated", "m4")},
        {"capability not listed", WORKER_TYPE_TTS, target(WORKER_TYPE_TTS, "a", "m1")},
        {"target of another capability", WORKER_TYPE_ASR, target(WORKER_TYPE_LLM, "a", "m1")},
        {"unknown model", WORKER_TYPE_LLM, target(WORKER_TYPE_LLM, "a", "m9")},
        {"not routable", WORKER_TYPE_EMBEDDING, target(WORKER_TYPE_EMBEDDING, "a", "m1")},
    };
    for (const Case& c : ignored) {
        editor().selectTarget(c.capability, c.target);
        EXPECT_EQ(state().targets, kPolicy.targets) << c.name;
    }

    // Setting a target drops the capability's old entry and appends the new one: [LLM a] becomes
    // [LLM a, ASR a], and then [ASR a, LLM b].
    editor().selectTarget(WORKER_TYPE_ASR, target(WORKER_TYPE_ASR, "a", "m1"));
    editor().selectTarget(WORKER_TYPE_LLM, target(WORKER_TYPE_LLM, "b", "m2"));  // replaced, moved last
    EXPECT_EQ(state().targets,
        (QList<RoutingTarget>{target(WORKER_TYPE_ASR, "a", "m1"), target(WORKER_TYPE_LLM, "b", "m2")}));
    EXPECT_TRUE(state().dirty());

    // Clearing ASR leaves [LLM b], and choosing "a" again gives [LLM a], which equals the loaded
    // list. Dirty therefore follows from a comparison with the configuration and does not stay set
    // once an edit has been undone.
    editor().selectTarget(WORKER_TYPE_ASR, std::nullopt);
    editor().selectTarget(WORKER_TYPE_LLM, target(WORKER_TYPE_LLM, "a", "m1"));  // back to the configured one
    EXPECT_FALSE(state().dirty());

    // The unspecified mode is ignored, so it cannot be used to clear the choice.
    editor().selectMode(cap::ROUTING_MODE_UNSPECIFIED);
    EXPECT_EQ(state().mode, cap::ROUTING_MODE_PINNED_CLOUD);
    editor().selectMode(cap::ROUTING_MODE_AUTOMATIC);
    EXPECT_TRUE(state().dirty());
}

TEST_F(RoutingEditor, SaveSendsTheEditsAgainstTheLoadedRevisionAndTakesTheConfirmation)
{
    loadReady();
    const size_t before = service->calls.size();
    // An unchanged save resolves to false without a call, the same result as a refused one. The
    // count on the next line tells the two apart.
    EXPECT_FALSE(testing::waitForTask(editor().save()));  // nothing changed
    EXPECT_EQ(service->calls.size(), before);

    editor().selectMode(cap::ROUTING_MODE_AUTOMATIC);
    editor().selectTarget(WORKER_TYPE_ASR, target(WORKER_TYPE_ASR, "a", "m1"));
    // The task runs up to its first wait inside this call, so the phase and the recorded request
    // can be checked without turning the loop.
    QCoro::Task<bool> saving = editor().save();
    EXPECT_EQ(state().phase, RoutingPhase::saving);
    editor().selectMode(cap::ROUTING_MODE_LOCAL_ONLY);  // not accepted while saving
    RoutingCall& save = service->last();
    EXPECT_EQ(save.kind, RoutingCall::Kind::save);
    EXPECT_EQ(save.expectedRevision, 7);
    EXPECT_EQ(save.mode, cap::ROUTING_MODE_AUTOMATIC);
    // The complete list is sent and not just the change: the loaded LLM target and the added ASR
    // one.
    EXPECT_EQ(save.targets.size(), 2);
    // The agent's answer carries revision 8 for the expected 7 and becomes the new configuration.
    // Ready is reached without a second catalogue answer, so the candidates are those of the first
    // load.
    const RoutingConfiguration confirmed{cap::ROUTING_MODE_AUTOMATIC, 8, save.targets};
    save.policy->complete(confirmed);
    EXPECT_TRUE(testing::waitForTask(std::move(saving)));
    EXPECT_EQ(state().phase, RoutingPhase::ready);
    EXPECT_EQ(state().configuration, confirmed);
    EXPECT_EQ(state().candidates, kCatalog);
    EXPECT_FALSE(state().dirty());
}

TEST_F(RoutingEditor, ARefusedSaveReReadsAndReviewsKeepingTheEdits)
{
    loadReady();
    editor().selectMode(cap::ROUTING_MODE_LOCAL_FIRST);
    // A copy, because the state it comes from is replaced during the save and the read that
    // follows.
    const QList<RoutingTarget> edited = state().targets;
    QCoro::Task<bool> saving = editor().save();
    service->last().policy->fail(std::make_exception_ptr(std::runtime_error("revision conflict")));
    // The refusal starts the new read inside fail(), before any turn of the loop, so last() has
    // moved on from the save to a get.
    ASSERT_EQ(service->last().kind, RoutingCall::Kind::get);
    const RoutingConfiguration fresh{cap::ROUTING_MODE_LOCAL_ONLY, 9, {}};
    service->last().policy->complete(fresh);
    // The fresh catalogue no longer lists a/m1, which the edits still point to. Review keeps that
    // edit all the same and leaves the decision to the user.
    const QList<RoutingCandidate> freshCatalog{candidate("b", "m2", {WORKER_TYPE_LLM})};
    service->last().catalog->complete(freshCatalog);
    EXPECT_FALSE(testing::waitForTask(std::move(saving)));

    EXPECT_EQ(state().phase, RoutingPhase::review);
    EXPECT_EQ(state().configuration, fresh);
    EXPECT_EQ(state().mode, cap::ROUTING_MODE_LOCAL_FIRST);
    EXPECT_EQ(state().targets, edited);
    EXPECT_EQ(state().candidates, freshCatalog);
    editor().selectMode(cap::ROUTING_MODE_AUTOMATIC);  // review takes no edits
    EXPECT_EQ(state().mode, cap::ROUTING_MODE_LOCAL_FIRST);
    const size_t before = service->calls.size();
    EXPECT_FALSE(testing::waitForTask(editor().save()));
    EXPECT_EQ(service->calls.size(), before);  // never retried

    // Accepting drops the edits in favour of the policy read last, so the target list becomes
    // empty like the one at revision 9.
    editor().acceptCurrent();
    EXPECT_EQ(state().phase, RoutingPhase::ready);
    EXPECT_EQ(state().mode, cap::ROUTING_MODE_LOCAL_ONLY);
    EXPECT_TRUE(state().targets.isEmpty());
    EXPECT_FALSE(state().dirty());
}

TEST_F(RoutingEditor, AFailedReReadAfterARefusalIsFailed)
{
    loadReady();
    editor().selectMode(cap::ROUTING_MODE_LOCAL_FIRST);
    QCoro::Task<bool> saving = editor().save();
    service->last().policy->fail(std::make_exception_ptr(std::runtime_error("refused")));
    // last() is now the get that the refusal started, so the two failures reach two different
    // calls: first the save, then the read.
    service->last().policy->fail(std::make_exception_ptr(std::runtime_error("down")));
    EXPECT_FALSE(testing::waitForTask(std::move(saving)));
    EXPECT_EQ(state(), RoutingEditorState{RoutingPhase::failed});
}

TEST_F(RoutingEditor, DisposingCancelsThePendingCallAndDropsItsAnswer)
{
    loadReady();
    editor().selectMode(cap::ROUTING_MODE_LOCAL_FIRST);
    RoutingEditorController* before = &editor();
    // The task outlives its controller: the invalidate below disposes the editor in the middle of
    // the save, and the task still has to end, with false.
    QCoro::Task<bool> saving = before->save();
    RoutingCall& save = service->last();
    scope.invalidate(routingEditorProvider);
    EXPECT_TRUE(save.cancelled);
    // The cancel has already ended this call with OwnerGone. The answer comes too late to turn the
    // save into a success.
    save.policy->complete(kPolicy);
    EXPECT_FALSE(testing::waitForTask(std::move(saving)));
    turn();
    // The next editor starts over.
    EXPECT_EQ(state().phase, RoutingPhase::loading);
}

// The texts the card shows: those of its labels not hidden in it.
QStringList labelTexts(const QWidget& root)
{
    QStringList texts;
    for (const QLabel* label : root.findChildren<QLabel*>()) {
        // The cards passed in here are not shown on screen, so isVisible would be false for all
        // their labels. isVisibleTo asks whether the label would be seen if the root were shown.
        if (label->isVisibleTo(&root)) {
            texts << label->text();
        }
    }
    return texts;
}

TEST_F(RoutingEditor, TheCardShowsTwelveRowsForPinnedCloudAndKeepsAnInvalidTarget)
{
    // The only target points at the inactive candidate, so the loaded policy is itself invalid
    // while nothing has been edited.
    RoutingConfiguration local{cap::ROUTING_MODE_LOCAL_ONLY, 3, {target(WORKER_TYPE_LLM, "off", "m3")}};
    loadReady(local);
    auto card = std::make_unique<RoutingPolicyEditor>(scope);
    // A configured target whose candidate was switched off stays shown, with the warning.
    auto* llm = card->findChild<QComboBox*>(QStringLiteral("routing_target_WORKER_TYPE_LLM"));
    ASSERT_NE(llm, nullptr);
    EXPECT_EQ(llm->count(), 4);  // no target, the invalid current one, the two valid options
    EXPECT_EQ(llm->currentText(), QStringLiteral("Name off · m3"));
    const QStringList texts = labelTexts(*card);
    EXPECT_TRUE(texts.contains(QStringLiteral("原目标已失效或模型改变，请明确移除或重新选择；不会自动替换。")));
    // Candidates that cannot be chosen are still named together with the reason: "off" is switched
    // off and "unvalidated" has not passed validation.
    EXPECT_TRUE(texts.contains(QStringLiteral("Name off · m3 — 已停用")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Name unvalidated · m4 — 当前配置未通过验证")));
    EXPECT_TRUE(texts.contains(QStringLiteral("当前生效：仅本地")));
    auto* save = card->findChild<QPushButton*>(QStringLiteral("routing_policy_save"));
    // An invalid target alone is not a change, so there is nothing to save yet.
    EXPECT_FALSE(save->isEnabled());

    // Local only with no target shows no rows; pinned to the cloud shows all of them, the same.
    editor().selectTarget(WORKER_TYPE_LLM, std::nullopt);
    EXPECT_FALSE(llm->isVisibleTo(card.get()));
    editor().selectMode(cap::ROUTING_MODE_PINNED_CLOUD);
    EXPECT_EQ(card->findChild<QComboBox*>(QStringLiteral("routing_target_WORKER_TYPE_LLM")), llm);
    EXPECT_EQ(llm->currentIndex(), 0) << "no target";
    int rows = 0;
    for (WorkerType kind : routableCapabilities) {
        const auto* row = card->findChild<QComboBox*>(QStringLiteral("routing_target_") + QString::fromStdString(WorkerType_Name(kind)));
        // A missing combo box counts as a row not shown, so it appears as a wrong total and not as
        // a null pointer.
        rows += row != nullptr && row->isVisibleTo(card.get()) ? 1 : 0;
    }
    EXPECT_EQ(rows, 12);
    // The LLM target was removed above, so none of the twelve rows has one and the text appears
    // twelve times. A target that had been kept would lower the count.
    EXPECT_EQ(labelTexts(*card).count(QStringLiteral("未配置：指定云端模式下此能力不可用")), 12);
    // kCatalog covers LLM, ASR and TTS, so the other rows have no candidate at all and say so.
    EXPECT_TRUE(labelTexts(*card).contains(QStringLiteral("当前没有支持此能力的云端 Provider。")));
    EXPECT_TRUE(card->findChild<QPushButton*>(QStringLiteral("routing_policy_save"))->isEnabled());
}

TEST_F(RoutingEditor, TheCardOffersReviewAfterARefusedSave)
{
    loadReady();
    auto card = std::make_unique<RoutingPolicyEditor>(scope);
    editor().selectMode(cap::ROUTING_MODE_AUTOMATIC);
    // The click starts the save at once, so the mode box is already disabled on the next line,
    // without a turn.
    card->findChild<QPushButton*>(QStringLiteral("routing_policy_save"))->click();
    EXPECT_FALSE(card->findChild<QComboBox*>(QStringLiteral("routing_policy_mode"))->isEnabled());
    // Three answers in the order the controller asks for them: the save is refused, then the
    // policy is read again, then the catalogue. The policy comes back unchanged, so the review
    // differs from it only by the user's edit.
    service->last().policy->fail(std::make_exception_ptr(std::runtime_error("refused")));
    service->last().policy->complete(kPolicy);
    service->last().catalog->complete(kCatalog);
    turn();
    auto* accept = card->findChild<QPushButton*>(QStringLiteral("routing_policy_review"));
    ASSERT_NE(accept, nullptr);
    EXPECT_FALSE(card->findChild<QPushButton*>(QStringLiteral("routing_policy_save"))->isEnabled());
    EXPECT_TRUE(card->findChild<QPushButton*>(QStringLiteral("routing_policy_refresh"))->isEnabled());
    // During review the box shows the edit, automatic. After the accept below it shows the stored
    // mode, pinned to the cloud.
    EXPECT_EQ(card->findChild<QComboBox*>(QStringLiteral("routing_policy_mode"))->currentText(),
        QStringLiteral("自动选择"));
    accept->click();
    EXPECT_EQ(state().phase, RoutingPhase::ready);
    turn();
    EXPECT_EQ(card->findChild<QComboBox*>(QStringLiteral("routing_policy_mode"))->currentText(),
        QStringLiteral("指定云端"));
    // Closing the card disposes the editor, on the turn after.
    card.reset();
    turn();
    // If the old editor was disposed, this read builds a new one that has loaded nothing yet. A
    // configuration here would mean that the old one was still alive.
    EXPECT_FALSE(scope.read(routingEditorProvider).state().configuration.has_value());
}

AuthStatus signedIn(const char* activeProfile, const char* displayName, const char* email)
{
    AuthStatus status;
    status.isLoggedIn = true;
    status.activeProfileId = QString::fromLatin1(activeProfile);
    status.displayName = QString::fromUtf8(displayName);
    status.email = QString::fromLatin1(email);
    return status;
}

// The scope line reads the profile and the space by the names the rest of the app shows; only an
// id nobody named is shown as it is.
TEST_F(RoutingEditor, TheScopeLineNamesTheProfileAndTheSpace)
{
    // Space s1 has an empty name and the flag set, and the card shows it with its own text for a
    // personal space. s2 carries a name and leaves the flag at its default.
    const QList<WorkspaceItem> spaces{{QStringLiteral("s1"), QString(), true}, {QStringLiteral("s2"), QStringLiteral("设计团队")}};
    struct Case {
        const char* name;
        AuthStatus auth;
        CapabilityRoutingScope scope;
        QString line;
    };
    // The profile part is the display name without outer blanks, then the email if that name is
    // empty, then the id. The account is used just when its active profile is the scope's: p9
    // signed in with a scope of p1 gives "p1". A space missing from the list, such as s7, is shown
    // by its id.
    const Case cases[] = {
        {"own default space", signedIn("p1", " Tolvane Demo ", "demo@x.test"), kScope, QStringLiteral("Tolvane Demo / 个人空间")},
        {"named space", signedIn("p1", "Tolvane Demo", "demo@x.test"), kOtherScope, QStringLiteral("Tolvane Demo / 设计团队")},
        {"no display name", signedIn("p1", "", "demo@x.test"), kScope, QStringLiteral("demo@x.test / 个人空间")},
        {"another profile", signedIn("p9", "Tolvane Demo", "demo@x.test"), kScope, QStringLiteral("p1 / 个人空间")},
        {"signed out", AuthStatus{}, kScope, QStringLiteral("p1 / 个人空间")},
        {"unlisted space", signedIn("p1", "Tolvane Demo", ""), {QStringLiteral("p1"), 1, QStringLiteral("s7"), 1},
            QStringLiteral("Tolvane Demo / s7")},
    };
    scope.read(testSpacesProvider).setState(spaces);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The account and the scope are set before the card is built, and each row gets a card of
        // its own, so no text is carried over from the row before.
        scope.read(authStatusProvider).set(c.auth);
        setScope(c.scope);
        auto card = std::make_unique<RoutingPolicyEditor>(scope);
        auto* line = card->findChild<QLabel*>(QStringLiteral("routing_policy_scope"));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->text(), c.line);
    }
}

TEST_F(RoutingEditor, TheScopeLineFollowsARenameAndTheLanguage)
{
    scope.read(authStatusProvider).set(signedIn("p1", "Tolvane Demo", ""));
    scope.read(testSpacesProvider).setState({{QStringLiteral("s1"), QString(), true}});
    setScope(kScope);
    auto card = std::make_unique<RoutingPolicyEditor>(scope);
    auto* line = card->findChild<QLabel*>(QStringLiteral("routing_policy_scope"));
    ASSERT_NE(line, nullptr);
    // The same card stays open here, so its label has to follow the provider.
    scope.read(testSpacesProvider).setState({{QStringLiteral("s1"), QStringLiteral("我的空间"), true}});
    EXPECT_EQ(line->text(), QStringLiteral("Tolvane Demo / 我的空间"));

    // Back to the unnamed space, because its text is the app's own and has an English form, while
    // a name given by the user stays as typed.
    scope.read(testSpacesProvider).setState({{QStringLiteral("s1"), QString(), true}});
    // The effective table is shared state that outlives the test. A destructor resets it even when
    // an ASSERT leaves the test early.
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    // The label was filled before the switch, so the English line has to be found from the text
    // already shown. The profile name is kept and the space part is translated.
    const std::optional<QString> english = TranslatedTexts::retranslate(line->text());
    ASSERT_TRUE(english.has_value());
    EXPECT_EQ(*english, QStringLiteral("Tolvane Demo / Personal space"));
}

// Each control of the card changed as a user changes it (the mode to each next one, each target to
// its next entry, a refresh, a save), a refused save reviewed and taken, a switch of language and
// of theme there and back: every answer and every change is set where it shows, and no widget of
// the card is destroyed or built.
TEST_F(RoutingEditor, EveryChoiceAnswerAndSwitchSetsTheCardInPlace)
{
    scope.read(authStatusProvider).set(signedIn("p1", "Tolvane Demo", ""));
    loadReady();
    test::ThemedPlacement placed(new RoutingPolicyEditor(scope), AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    placed.window()->resize(900, 2400);
    // Every call is answered as the node agent answers it: the policy as last saved, the catalogue.
    RoutingConfiguration stored = kPolicy;
    // Starts past the calls that loadReady has already answered. settle answers from this index
    // on, each call once.
    std::size_t answered = service->calls.size();
    // Affects saves only. Reads are still answered, which is what lets a refused save get as far
    // as review.
    bool refuse = false;
    const auto settle = [&] {
        // Answers post further events and deletions, so one pass would leave some of the work for
        // later.
        for (int round = 0; round < 4; ++round) {
            QCoreApplication::processEvents();
            // The size is read again on each pass because an answer can add a call: a refused save
            // adds a get, and its answer adds a request for the candidates.
            while (answered < service->calls.size()) {
                RoutingCall& call = *service->calls[answered++];
                if (call.kind == RoutingCall::Kind::candidates) {
                    call.catalog->complete(kCatalog);
                } else if (call.kind == RoutingCall::Kind::get) {
                    call.policy->complete(stored);
                } else if (refuse) {
                    call.policy->fail(std::make_exception_ptr(std::runtime_error("refused")));
                } else {
                    // An accepted save becomes the stored policy with the revision one higher, 7
                    // to 8 for the first, so the next read returns what was saved.
                    stored = {call.mode, stored.revision + 1, call.targets};
                    call.policy->complete(stored);
                }
            }
            // Outside a running event loop, processEvents leaves deferred deletions waiting. They
            // are sent by hand so that a widget given to deleteLater is counted as destroyed.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    };
    settle();
    QWidget* card = placed.view();
    auto* mode = card->findChild<QComboBox*>(QStringLiteral("routing_policy_mode"));
    auto* save = card->findChild<QPushButton*>(QStringLiteral("routing_policy_save"));
    ASSERT_NE(mode, nullptr);
    ASSERT_NE(save, nullptr);
    // Counting starts once the card is built and settled, so its first construction is not
    // counted.
    const test::WidgetsDestroyed destroyed(card);

    const QStringList changed = test::changeEachControl(card, settle);
    // Guards the result at the end: a walk that found no controls would destroy nothing either,
    // and the test would pass without having changed anything.
    for (const char* key : {"routing_policy_mode", "routing_target_WORKER_TYPE_LLM", "routing_target_WORKER_TYPE_ASR",
             "routing_policy_refresh"}) {
        EXPECT_TRUE(changed.contains(QString::fromLatin1(key))) << key << " in " << changed.join(QStringLiteral(", ")).toStdString();
    }
    EXPECT_EQ(mode->currentData().toInt(), int(*state().mode));
    // Ends on index 0, so each mode has been chosen once and the save below sends the first of
    // them.
    for (const int next : {1, 2, 3, 0}) {
        mode->setCurrentIndex(next);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the signal is emitted by hand.
        emit mode->activated(next);
        settle();
        EXPECT_EQ(*state().mode, knownRoutingModes[next]);
    }
    ASSERT_TRUE(save->isEnabled()) << "the targets changed";
    save->click();
    settle();
    EXPECT_FALSE(save->isEnabled()) << "saved";
    EXPECT_EQ(stored.mode, knownRoutingModes[0]);

    refuse = true;
    // The stored mode is the one at index 0, so index 2 is a real change and the save button has
    // something to send.
    mode->setCurrentIndex(2);
    emit mode->activated(2);
    settle();
    save->click();
    settle();
    ASSERT_EQ(state().phase, RoutingPhase::review);
    auto* accept = card->findChild<QPushButton*>(QStringLiteral("routing_policy_review"));
    ASSERT_NE(accept, nullptr);
    ASSERT_TRUE(accept->isVisible());
    accept->click();
    settle();
    EXPECT_FALSE(accept->isVisible());
    EXPECT_EQ(mode->currentData().toInt(), int(stored.mode)) << "the stored mode is taken again";

    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    retranslateWidgets(QApplication::allWidgets());
    settle();
    EXPECT_EQ(test::chineseTextsShown(card).join(QStringLiteral(" | ")).toStdString(), "");
    setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    retranslateWidgets(QApplication::allWidgets());
    placed.setTheme(AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    settle();
    placed.setTheme(AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    settle();

    EXPECT_EQ(destroyed.count(), 0) << destroyed.names();
    // With nothing built since the count began, the review button must have been in the card from
    // the start and was only shown and hidden.
    EXPECT_EQ(destroyed.builtSince(), 0);
}

TEST(RoutingTargetValue, EqualAndHashedByAllThreeFields)
{
    // Five targets go in and four remain. The first two are equal, and the other three each differ
    // from them in one field: capability, provider or model.
    const QSet<RoutingTarget> set{target(WORKER_TYPE_LLM, "a", "m"), target(WORKER_TYPE_LLM, "a", "m"),
        target(WORKER_TYPE_VLM, "a", "m"), target(WORKER_TYPE_LLM, "b", "m"), target(WORKER_TYPE_LLM, "a", "n")};
    EXPECT_EQ(set.size(), 4);
}

} // namespace
} // namespace tolvane
