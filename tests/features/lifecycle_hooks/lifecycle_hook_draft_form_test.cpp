// The draft dialog's choices: which handlers are offered, how a new handler or event resets the
// event and failure policy, and the draft it makes.

#include "features/lifecycle_hooks/lifecycle_hook_draft_form.h"
#include "features/lifecycle_hooks/lifecycle_hook_labels.h"

#include "hooks_fixture.h"

namespace tolvane::test {
namespace {

TEST(LifecycleHookDraftForm, OffersOnlyHandlersWithEventsAndStartsFromTheFirst)
{
    // The handler without events stands first on purpose: the form has to drop it and start from
    // the next one, with that handler's first event.
    const LifecycleHookDraftForm form({handler("empty", {}), handler("tools", {kToolBefore, kToolFailed})});
    ASSERT_EQ(form.handlers().size(), 1u);
    EXPECT_EQ(form.choices().handlerId, "tools");
    EXPECT_EQ(form.choices().eventKind, kToolBefore);
    EXPECT_TRUE(form.isToolBeforeEvent());
    // When no handler has an event, the form counts as empty although it was given one.
    EXPECT_TRUE(LifecycleHookDraftForm({handler("empty", {})}).isEmpty());
}

TEST(LifecycleHookDraftForm, ANewHandlerOrEventResetsTheEventAndTheFailurePolicy)
{
    LifecycleHookDraftForm form({handler("tools", {kToolBefore, kToolFailed}), handler("runs", {kRunStarted})});
    // The policy is moved off its default first, so that the reset by the event choice can be
    // seen.
    form.selectFailurePolicy(llm::LIFECYCLE_HOOK_FAILURE_POLICY_FAIL_RUN);
    form.selectEvent(kToolFailed);
    EXPECT_FALSE(form.isToolBeforeEvent());
    EXPECT_EQ(form.choices().failurePolicy, llm::LIFECYCLE_HOOK_FAILURE_POLICY_CONTINUE);

    // Coming back to the first event doesn't bring the earlier policy back; it was discarded and
    // not remembered per event.
    form.selectEvent(kToolBefore);
    EXPECT_EQ(form.choices().failurePolicy, llm::LIFECYCLE_HOOK_FAILURE_POLICY_CONTINUE);
    // Set once more, so the switch of handler has something to reset too. The event becomes the
    // new handler's first, as the old one isn't among those it supports.
    form.selectFailurePolicy(llm::LIFECYCLE_HOOK_FAILURE_POLICY_FAIL_RUN);
    form.selectHandler("runs");
    EXPECT_EQ(form.choices().eventKind, kRunStarted);
    EXPECT_EQ(form.choices().failurePolicy, llm::LIFECYCLE_HOOK_FAILURE_POLICY_CONTINUE);
}

TEST(LifecycleHookDraftForm, TheDraftCarriesTheTrimmedIdOneEventAndTheChoices)
{
    LifecycleHookDraftForm form({handler("tools", {kToolBefore, kToolFailed})});
    form.selectFailurePolicy(llm::LIFECYCLE_HOOK_FAILURE_POLICY_FAIL_RUN);
    form.selectTimeout(5000);
    form.selectProfile(llm::AGENT_BUILT_IN_PERMISSION_PROFILE_RESTRICTED);
    form.setEnabled(false);
    // Spaces alone count as no id, and the form then makes no draft at all.
    EXPECT_FALSE(form.draft(QStringLiteral("   ")));
    const auto draft = form.draft(QStringLiteral("  audit-tools \t"));
    ASSERT_TRUE(draft);
    EXPECT_EQ(draft->hook_id(), "audit-tools");
    EXPECT_EQ(draft->handler_id(), "tools");
    // The handler supports two events, but the draft carries just the chosen one.
    ASSERT_EQ(draft->event_kinds_size(), 1);
    EXPECT_EQ(draft->event_kinds(0), kToolBefore);
    EXPECT_EQ(draft->failure_policy(), llm::LIFECYCLE_HOOK_FAILURE_POLICY_FAIL_RUN);
    EXPECT_EQ(draft->timeout_ms(), 5000u);
    EXPECT_FALSE(draft->enabled());
    EXPECT_EQ(draft->permission_profile().built_in(), llm::AGENT_BUILT_IN_PERMISSION_PROFILE_RESTRICTED);
    // A draft for a new hook names no earlier revision, so the number stays at zero.
    EXPECT_EQ(draft->expected_revision(), 0u);
}

TEST(LifecycleHookLabels, StatusesWithoutAWordReadUnknownWithTheErrorIcon)
{
    struct Case {
        int status;
        const char* label;
        const char* icon;
    };
    // A rejected permission has no word of its own and reads like an unspecified status. A stale
    // generation does have one, with the cancel icon in place of the error icon.
    for (const Case& c : {Case{llm::LIFECYCLE_HOOK_EXECUTION_STATUS_PERMISSION_REJECTED, "Unknown", "error_outline"},
             Case{llm::LIFECYCLE_HOOK_EXECUTION_STATUS_UNSPECIFIED, "Unknown", "error_outline"},
             Case{llm::LIFECYCLE_HOOK_EXECUTION_STATUS_COMPLETED, "Completed", "check_circle_outline"},
             Case{llm::LIFECYCLE_HOOK_EXECUTION_STATUS_STALE_GENERATION, "Stale generation", "cancel"}}) {
        // The expected words are English: this test doesn't use the hook fixture, which is what
        // loads the Chinese table.
        EXPECT_EQ(LifecycleHookLabels::statusLabel(c.status), QString::fromLatin1(c.label)) << c.status;
        EXPECT_EQ(LifecycleHookLabels::statusIcon(c.status), QString::fromLatin1(c.icon)) << c.status;
    }
    EXPECT_EQ(LifecycleHookLabels::eventLabel(0), QStringLiteral("Unknown"));
}

} // namespace
} // namespace tolvane::test
