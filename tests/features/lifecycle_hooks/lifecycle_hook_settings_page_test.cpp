// The hook settings page against the fake node agent: a hook added through draft, preview and
// save end to end (the saved configuration is the one the preview sealed), a blank id, a declined
// preview, a failed preview, the add and refresh actions while loading, and the lists' texts.

#include "features/lifecycle_hooks/lifecycle_hook_draft_dialog.h"
#include "features/lifecycle_hooks/lifecycle_hook_settings_page.h"
#include "features/settings/hub/dialog_route_page.h"

#include "core/debug/mcp_debug_keys.h"

#include "testing/fake_node_agent/reply_gate.h"

#include "hooks_fixture.h"
#include "core/widgets/text/retranslate_widgets.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/shown_language/shown_in_english_check.h"
#include <QApplication>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane::test {
namespace {

// Adds the steps of the page to the hook fixture: open it, fill the draft, answer the preview.
// Each test starts with two hooks, one of them disabled, two audit records with more reported to
// follow, and one handler without events.
class HookSettingsPageTest : public HooksTest {
protected:
    void SetUp() override
    {
        HooksTest::SetUp();
        serveLists({handler("host.audit", {kToolBefore, kToolCompleted}), handler("host.silent", {})},
            {config("audit-tools", true, {kToolBefore, kToolCompleted}), config("paused", false, {kToolCompleted})},
            {audit("i1", llm::LIFECYCLE_HOOK_EXECUTION_STATUS_COMPLETED),
                audit("i2", llm::LIFECYCLE_HOOK_EXECUTION_STATUS_PERMISSION_REJECTED)},
            true);
    }

    // Shows the page and waits for its first load. Not loading is also true before a load has
    // begun, so the wait asks for configurations as well. A test that serves none must therefore
    // call show itself, or this would run into its time limit.
    LifecycleHookSettingsPage* open()
    {
        // The task is kept in the fixture because the page's coroutine goes on for as long as the
        // page is open.
        opened.emplace(LifecycleHookSettingsPage::show(placed.view(), container));
        auto* page = find<LifecycleHookSettingsPage>(QStringLiteral("lifecycle_hook_settings"));
        EXPECT_NE(page, nullptr);
        EXPECT_TRUE(pumpUntil([&] { return !notifier().state().isLoading && !notifier().state().configs.empty(); }));
        return page;
    }

    // Looks the dialog up afresh at each call and gives null while none is open, so it can serve
    // as the condition of a wait.
    LifecycleHookDraftDialog* draftDialog()
    {
        return find<LifecycleHookDraftDialog>(QStringLiteral("lifecycle_hook_draft_dialog"));
    }
    QWidget* previewDialog() { return find<QWidget>(QStringLiteral("lifecycle_hook_preview_dialog")); }

    // The node agent seals the draft it was sent, with digests of its own.
    void answerPreviews(bool executable)
    {
        // The lambda is called on the spot, so one reply is built here and then serves every
        // preview. Its hook id is fixed, so the sealed configuration doesn't vary with the id
        // typed.
        hooks.preview.setFallback(UnaryReply<llm::PreviewLifecycleHookConfigResponse>::success([&] {
            auto reply = ok<llm::PreviewLifecycleHookConfigResponse>();
            auto* preview = reply.mutable_preview();
            *preview->mutable_sealed_config() = config("audit-tools", true, {kToolBefore});
            // The policy and the second digest differ from what config() makes, so a save that
            // rebuilt the configuration instead of passing on the sealed one would be noticed.
            preview->mutable_sealed_config()->set_failure_policy(llm::LIFECYCLE_HOOK_FAILURE_POLICY_FAIL_RUN);
            preview->mutable_sealed_config()->set_permission_profile_sha256(std::string(32, '\x11'));
            *preview->mutable_handler() = handler("host.audit", {kToolBefore});
            // Two evaluations are added with default content; what matters is that the preview has
            // entries to list.
            preview->add_permission_evaluations();
            preview->add_permission_evaluations();
            preview->set_executable_without_escalation(executable);
            return reply;
        }()));
    }

    // Waits for the dialog, since the click that opens it may return before it is there. The id is
    // passed on untrimmed, so callers can test spaces.
    void fillDraft(const QString& id)
    {
        ASSERT_TRUE(pumpUntil([&] { return draftDialog() != nullptr; }));
        auto* dialog = draftDialog();
        dialog->findChild<QLineEdit*>(QStringLiteral("lifecycle_hook_id_field"))->setText(id);
        auto* policy = dialog->findChild<QComboBox*>(QStringLiteral("lifecycle_hook_failure_policy"));
        // Setting the index from code doesn't emit activated, which Qt keeps for choices by the
        // user, so the signal is emitted by hand. Index 1 is the policy that fails the run, as the
        // preview request shows later.
        policy->setCurrentIndex(1);
        emit policy->activated(1);
    }

    // As a member of the derived fixture, the task is destroyed before the container and the
    // window in the base class.
    std::optional<QCoro::Task<void>> opened;
};

// The longest path through the page: draft, preview, save, reload. Each request is read back from
// the fake service, so the test checks what crossed the wire and not only what the widgets show.
TEST_F(HookSettingsPageTest, AHookIsSavedExactlyAsItsPreviewSealedIt)
{
    auto* page = open();
    ASSERT_NE(page, nullptr);
    // A disabled hook is still listed.
    EXPECT_NE(page->findChild<QWidget*>(MCPDebugKeys::lifecycleHookConfig(QStringLiteral("paused"))), nullptr);
    shoot(QStringLiteral("hooks_configs"));
    find<QPushButton>(QStringLiteral("lifecycle_hook_tab_audits"))->click();
    shoot(QStringLiteral("hooks_audits"));

    answerPreviews(true);
    // This reply lacks the policy and the profile digest of the sealed configuration. The
    // comparison at the end therefore uses the request that was sent, not this answer.
    auto saved = ok<llm::SaveLifecycleHookConfigResponse>();
    *saved.mutable_config() = config("audit-tools", true, {kToolBefore});
    hooks.save.push(UnaryReply<llm::SaveLifecycleHookConfigResponse>::success(saved));

    find<QToolButton>(QStringLiteral("lifecycle_hook_add"))->click();
    fillDraft(QStringLiteral("  audit-tools  "));
    // Only the handler with events is offered.
    EXPECT_EQ(draftDialog()->findChild<QComboBox*>(QStringLiteral("lifecycle_hook_handler"))->count(), 1);
    shoot(QStringLiteral("hooks_draft"));
    draftDialog()->findChild<QPushButton*>(QStringLiteral("lifecycle_hook_preview"))->click();

    ASSERT_TRUE(pumpUntil([&] { return previewDialog() != nullptr; }));
    shoot(QStringLiteral("hooks_preview"));
    const auto previewed = hooks.previewRequests();
    // Asserting the count first keeps the index below in range, and it also shows that a single
    // click asks for a single preview.
    ASSERT_EQ(previewed.size(), 1u);
    EXPECT_EQ(previewed[0].draft().hook_id(), "audit-tools");
    ASSERT_EQ(previewed[0].draft().event_kinds_size(), 1);
    EXPECT_EQ(previewed[0].draft().failure_policy(), llm::LIFECYCLE_HOOK_FAILURE_POLICY_FAIL_RUN);

    previewDialog()->findChild<QPushButton*>(QStringLiteral("lifecycle_hook_save"))->click();
    // The success message comes at the end of the flow, so once it is there the request can be
    // read without a further wait.
    ASSERT_TRUE(pumpUntil([&] { return !successes.isEmpty(); }));
    EXPECT_EQ(successes, QStringList{QStringLiteral("Lifecycle Hook 已保存")});
    const auto sent = hooks.saveRequests();
    ASSERT_EQ(sent.size(), 1u);
    // The expected message is put together again here, with the same policy and digest as in
    // answerPreviews. Comparing serialized bytes covers all fields at once, so a change to one of
    // these places has to be made in the other too.
    llm::LifecycleHookConfig sealed = config("audit-tools", true, {kToolBefore});
    sealed.set_failure_policy(llm::LIFECYCLE_HOOK_FAILURE_POLICY_FAIL_RUN);
    sealed.set_permission_profile_sha256(std::string(32, '\x11'));
    EXPECT_EQ(sent[0].sealed_config().SerializeAsString(), sealed.SerializeAsString());
    // Opening loaded once, the save reloaded once.
    EXPECT_EQ(server.callsTo("/brivanta.facade.llm.LifecycleHookService/ListLifecycleHookConfigs").size(), 2u);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(HookSettingsPageTest, ABlankIdKeepsTheDraftOpenWithRequired)
{
    open();
    find<QToolButton>(QStringLiteral("lifecycle_hook_add"))->click();
    fillDraft(QStringLiteral("   "));
    draftDialog()->findChild<QPushButton*>(QStringLiteral("lifecycle_hook_preview"))->click();
    // Gives the dialog the chance to close, so that finding it still open means something.
    QCoreApplication::processEvents();
    ASSERT_NE(draftDialog(), nullptr);
    auto* required = draftDialog()->findChild<QLabel*>(QStringLiteral("lifecycle_hook_id_error"));
    EXPECT_TRUE(required->isVisible());
    EXPECT_EQ(required->text(), QStringLiteral("必填"));
    // The blank id is caught in the dialog; no request leaves for the node agent.
    EXPECT_TRUE(hooks.previewRequests().empty());
}

TEST_F(HookSettingsPageTest, ADeclinedPreviewSavesNothingAndSaysNothing)
{
    open();
    // The reply says that the hook can't run without escalation, which puts the preview in its
    // blocked form for the screenshot.
    answerPreviews(false);
    find<QToolButton>(QStringLiteral("lifecycle_hook_add"))->click();
    fillDraft(QStringLiteral("audit-tools"));
    draftDialog()->findChild<QPushButton*>(QStringLiteral("lifecycle_hook_preview"))->click();
    ASSERT_TRUE(pumpUntil([&] { return previewDialog() != nullptr; }));
    shoot(QStringLiteral("hooks_preview_blocked"));
    previewDialog()->findChild<QPushButton*>(QStringLiteral("lifecycle_hook_preview_cancel"))->click();
    QCoreApplication::processEvents();
    // Cancelling is no failure: there is no save request and no message of either kind.
    EXPECT_TRUE(hooks.saveRequests().empty());
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(successes.isEmpty());
}

TEST_F(HookSettingsPageTest, AFailedPreviewEndsWithTheGenericSaveFailure)
{
    open();
    // Pushed and not set as the fallback, so it answers one request. The status text must not
    // reach the user; the message expected below is the general one.
    hooks.preview.push(UnaryReply<llm::PreviewLifecycleHookConfigResponse>::failure(
        grpc::Status(grpc::StatusCode::UNAVAILABLE, "node agent restarting")));
    find<QToolButton>(QStringLiteral("lifecycle_hook_add"))->click();
    fillDraft(QStringLiteral("audit-tools"));
    draftDialog()->findChild<QPushButton*>(QStringLiteral("lifecycle_hook_preview"))->click();
    ASSERT_TRUE(pumpUntil([&] { return !errors.isEmpty(); }));
    EXPECT_EQ(errors, QStringList{QStringLiteral("Lifecycle Hook 未保存，请刷新后重试")});
    // The flow stops at the failed preview: no preview dialog opens and nothing is saved.
    EXPECT_EQ(previewDialog(), nullptr);
    EXPECT_TRUE(hooks.saveRequests().empty());
}

TEST_F(HookSettingsPageTest, AddAndRefreshWaitForTheLoadAndAddNeedsAHandler)
{
    // The reply is held back until the gate opens, which keeps the page loading for as long as the
    // checks need. The gate is shared between this test and the queued reply.
    auto gate = std::make_shared<ReplyGate>();
    // A handler without events is not one to add a hook with.
    auto empty = ok<llm::ListLifecycleHookHandlersResponse>();
    *empty.add_handlers() = handler("host.silent", {});
    hooks.handlers.push(UnaryReply<llm::ListLifecycleHookHandlersResponse>::success(empty, gate));
    // open() can't be used here, as it would wait for a load that the closed gate holds up.
    opened.emplace(LifecycleHookSettingsPage::show(placed.view(), container));
    auto* add = find<QToolButton>(QStringLiteral("lifecycle_hook_add"));
    auto* refresh = find<QToolButton>(QStringLiteral("lifecycle_hook_refresh"));
    ASSERT_TRUE(pumpUntil([&] { return notifier().state().isLoading; }));
    EXPECT_FALSE(add->isEnabled());
    EXPECT_FALSE(refresh->isEnabled());
    EXPECT_TRUE(find<QProgressBar>(QStringLiteral("lifecycle_hook_progress"))->isVisible());
    gate->open();
    ASSERT_TRUE(pumpUntil([&] { return !notifier().state().isLoading; }));
    // Loading has ended, so refresh is free again. Add stays disabled for the other reason: the
    // one handler listed has no events.
    EXPECT_TRUE(refresh->isEnabled());
    EXPECT_FALSE(add->isEnabled());
    // The next load brings a handler.
    refresh->click();
    ASSERT_TRUE(pumpUntil([&] { return !notifier().state().isLoading && !notifier().state().handlers.empty(); }));
    EXPECT_TRUE(add->isEnabled());
}

TEST_F(HookSettingsPageTest, AFailedLoadShowsItsMessageAboveTheLastLists)
{
    open();
    // Only the audits fail here, while the handlers and configurations still answer. One failed
    // listing is enough to set the error.
    hooks.audits.push(UnaryReply<llm::ListLifecycleHookAuditsResponse>::failure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "")));
    find<QToolButton>(QStringLiteral("lifecycle_hook_refresh"))->click();
    ASSERT_TRUE(pumpUntil([&] { return notifier().state().error.has_value(); }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(find<QWidget>(QStringLiteral("lifecycle_hook_error_banner"))->isVisible());
    // The banner repeats the text held in the state, and the card checked next shows that the
    // lists of the earlier load are kept.
    EXPECT_EQ(find<QLabel>(QStringLiteral("lifecycle_hook_error_text"))->text(), *notifier().state().error);
    EXPECT_NE(find<QWidget>(MCPDebugKeys::lifecycleHookConfig(QStringLiteral("audit-tools"))), nullptr);
    shoot(QStringLiteral("hooks_failed"));
    // The failure was queued once, so the retry meets the fallback replies and clears the error.
    find<QPushButton>(QStringLiteral("lifecycle_hook_retry"))->click();
    ASSERT_TRUE(pumpUntil([&] { return !notifier().state().isLoading && !notifier().state().error; }));
}

// With no records the audit tab says so, whatever the node agent reports about more.
TEST_F(HookSettingsPageTest, AnEmptyAuditPageShowsOnlyTheEmptyText)
{
    // The reply claims more audits while listing none, the combination in which a line offering
    // more would be misleading.
    serveLists({}, {}, {}, true);
    opened.emplace(LifecycleHookSettingsPage::show(placed.view(), container));
    // With no configurations ever arriving, open() would not finish, so the wait goes by the
    // revision of the state instead.
    ASSERT_TRUE(pumpUntil([&] { return notifier().state().revision > 1 && !notifier().state().isLoading; }));
    QCoreApplication::processEvents();
    // Shown in its list, whichever tab is in front.
    const auto shown = [&](const char* key) {
        auto* part = find<QWidget>(QString::fromLatin1(key));
        // isHidden looks at the widget's own flag, while isVisible also needs all its parents
        // shown and would be false for the list behind the other tab.
        return part != nullptr && !part->isHidden();
    };
    EXPECT_TRUE(shown("lifecycle_hook_audits_empty"));
    EXPECT_FALSE(shown("lifecycle_hook_more_audits"));
    EXPECT_TRUE(shown("lifecycle_hook_configs_empty"));
}

// A refresh sets the cards of the hooks and runs still listed in place, to what the node agent
// reads now; a hook no longer listed takes only its own card, and the line of more audits goes
// once there are none.
TEST_F(HookSettingsPageTest, ARefreshSetsEachCardInPlaceAndAHookGoneTakesOnlyItsOwn)
{
    auto* page = open();
    ASSERT_NE(page, nullptr);
    QCoreApplication::processEvents();
    // A QPointer turns null when its widget is deleted, so the test can hold cards across a
    // refresh and still ask whether they are alive.
    const auto card = [&](const QString& key) { return QPointer<QWidget>(find<QWidget>(key)); };
    const QPointer<QWidget> kept = card(MCPDebugKeys::lifecycleHookConfig(QStringLiteral("paused")));
    const QPointer<QWidget> gone = card(MCPDebugKeys::lifecycleHookConfig(QStringLiteral("audit-tools")));
    const QPointer<QWidget> run = card(MCPDebugKeys::lifecycleHookAudit(QStringLiteral("i2")));
    ASSERT_TRUE(kept && gone && run);
    // The texts are copied now, because the cards are expected to be the same objects afterwards
    // and would then show only the new ones.
    const QStringList keptBefore = textsShown(kept);
    const QStringList runBefore = textsShown(run);

    // One difference for each check below: audit-tools is gone, paused is enabled on another
    // event, i2 has completed, and no more audits are reported.
    serveLists({handler("host.audit", {kToolBefore, kToolCompleted})}, {config("paused", true, {kToolBefore})},
        {audit("i1", llm::LIFECYCLE_HOOK_EXECUTION_STATUS_COMPLETED), audit("i2", llm::LIFECYCLE_HOOK_EXECUTION_STATUS_COMPLETED)},
        false);
    // Taken before the click. Without it the wait could pass at once, since the state isn't
    // loading until the refresh has begun.
    const auto revision = notifier().state().revision;
    find<QToolButton>(QStringLiteral("lifecycle_hook_refresh"))->click();
    ASSERT_TRUE(pumpUntil([&] { return notifier().state().revision > revision && !notifier().state().isLoading; }));
    QCoreApplication::processEvents();

    // Equal addresses on live pointers mean the card was updated and not replaced by a new one
    // with the same key.
    EXPECT_EQ(kept.data(), card(MCPDebugKeys::lifecycleHookConfig(QStringLiteral("paused"))).data()) << "the paused hook's card";
    EXPECT_EQ(run.data(), card(MCPDebugKeys::lifecycleHookAudit(QStringLiteral("i2"))).data()) << "the second run's card";
    // Either outcome is accepted: the card may be deleted already, or be out of the page and still
    // waiting for its deletion.
    EXPECT_TRUE(gone.isNull() || !page->isAncestorOf(gone)) << "the card of the hook no longer listed";
    // Asserted again because a refresh that rebuilt the cards would leave null here, and the next
    // lines read their texts.
    ASSERT_TRUE(kept && run);
    EXPECT_NE(textsShown(kept), keptBefore) << "the paused hook, now enabled, on other events";
    EXPECT_NE(textsShown(run), runBefore) << "the second run, now completed";
    auto* more = find<QWidget>(QStringLiteral("lifecycle_hook_more_audits"));
    EXPECT_TRUE(more == nullptr || more->isHidden());
}

// In English the configurations, the audits, the draft and the preview read in English, and a
// switch back to Chinese while the page is open redraws it.
TEST_F(HookSettingsPageTest, InEnglishEveryStepShowsNoChineseAndFollowsASwitch)
{
    // Replaces the Chinese table from SetUp before the page is built, so the texts are in English
    // from the start.
    setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    // The leftovers are joined into one string and compared with an empty one, so a failure prints
    // the texts themselves and not just a count.
    const auto chineseShown = [this] {
        QCoreApplication::processEvents();
        return chineseTextsShown(placed.view()->window()).join(QStringLiteral(" | ")).toStdString();
    };
    auto* page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(chineseShown(), "") << "configurations";
    find<QPushButton>(QStringLiteral("lifecycle_hook_tab_audits"))->click();
    EXPECT_EQ(chineseShown(), "") << "audits";
    shoot(QStringLiteral("hooks_audits_en"));
    // The English text is kept so the end of the test can tell that the tab was redrawn.
    const QString tab = find<QPushButton>(QStringLiteral("lifecycle_hook_tab_audits"))->text();

    answerPreviews(true);
    find<QToolButton>(QStringLiteral("lifecycle_hook_add"))->click();
    fillDraft(QStringLiteral("audit-tools"));
    EXPECT_EQ(chineseShown(), "") << "draft";
    draftDialog()->findChild<QPushButton*>(QStringLiteral("lifecycle_hook_preview"))->click();
    ASSERT_TRUE(pumpUntil([&] { return previewDialog() != nullptr; }));
    EXPECT_EQ(chineseShown(), "") << "preview";
    shoot(QStringLiteral("hooks_preview_en"));

    // The switch happens with the preview still open over the page.
    setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    // Changing the table sends no Qt event, and no QTranslator is installed here that would cause
    // one. The test therefore delivers LanguageChange to the widgets itself and then has them
    // retranslated.
    QEvent change(QEvent::LanguageChange);
    for (QWidget* widget : QApplication::allWidgets())
        QCoreApplication::sendEvent(widget, &change);
    retranslateWidgets(QApplication::allWidgets());
    EXPECT_NE(find<QPushButton>(QStringLiteral("lifecycle_hook_tab_audits"))->text(), tab);
}

// Opened from its settings row, the dialog shows as its routed page appears: the page stack then
// hands the focus from the row to the new page, after the dialog took it. Escape still reaches the
// dialog, as a key the window receives, and closing it leaves the route.
TEST_F(HookSettingsPageTest, OpenedAsItsRoutePageAppearsItClosesWithEscape)
{
    test::allowShownData({QStringLiteral("生命周期")});
    auto* stack = new QStackedWidget;
    (new QVBoxLayout(placed.view()))->addWidget(stack);
    auto* hub = new QWidget;
    auto* row = new QPushButton(QStringLiteral("Agent 生命周期 Hook"), hub);
    stack->addWidget(hub);
    // The page is given a function and not a finished dialog; the dialog is made with the route
    // page's own widget as parent.
    auto* route = new DialogRoutePage(QStringLiteral("Agent 生命周期 Hook"),
        [this](QWidget* parent) { return LifecycleHookSettingsPage::show(parent, container); });
    stack->addWidget(route);
    // Attached before the page is shown, so no early signal is missed and the count at the end
    // covers the whole test.
    QSignalSpy left(route, &DialogRoutePage::backRequested);
    stack->show();
    QWidget* window = placed.view()->window();
    window->activateWindow();
    // Focus is only reported in an active window, so the check on the row below would fail without
    // this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    row->setFocus();
    ASSERT_TRUE(row->hasFocus());

    // Hides the page that holds the focused row, which makes Qt move the focus on while the dialog
    // is opening.
    stack->setCurrentWidget(route);
    // Closing may delete the dialog, and the guarded pointer lets the last line ask about it
    // either way.
    QPointer<LifecycleHookSettingsPage> dialog =
        find<LifecycleHookSettingsPage>(QStringLiteral("lifecycle_hook_settings"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->accessibleName(), QStringLiteral("Agent 生命周期 Hook"));
    ASSERT_TRUE(pumpUntil([&] { return !notifier().state().isLoading && !notifier().state().configs.empty(); }));
    // The key goes to the native window and not to the dialog, so Qt's own focus handling picks
    // the receiver. Sent straight to the dialog, it would arrive even if the focus had gone
    // elsewhere.
    QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
    // The count must be exactly one: closing the dialog asks to leave the route once, not once for
    // the key and again for the close.
    ASSERT_TRUE(pumpUntil([&] { return left.count() == 1; }));
    EXPECT_TRUE(!dialog || !dialog->isVisible());
}

} // namespace
} // namespace tolvane::test
