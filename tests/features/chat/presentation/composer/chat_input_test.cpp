// The composer's submission: which keys submit, what each send outcome does to the draft and what it
// tells the user, and guidance while a run generates.

#include "tests/features/chat/presentation/composer/chat_input_fixture.h"

#include "features/chat/state/composer_drafts.h"

namespace tolvane {
namespace {

using namespace composer_test;

// The fake outlives the cases, so sent is emptied before each one and make() gives a fresh
// composer. Plain Return submits and leaves an empty field; Shift+Return and the keypad's Enter
// add a line break to "hello"; Escape and Tab leave it alone.
TEST_F(ChatInputTest, KeysThatSubmitAndKeysThatDoNot)
{
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool composing;
        bool sends;
        // Null where the text is not compared, as with a composition still open.
        const char* draftAfter;
    } cases[] = {
        {"Enter", Qt::Key_Return, Qt::NoModifier, false, true, ""},
        {"Shift+Enter", Qt::Key_Return, Qt::ShiftModifier, false, false, "hello\n"},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, false, false, "hello\n"},
        {"Enter while composing", Qt::Key_Return, Qt::NoModifier, true, false, nullptr},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, false, false, "hello"},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, false, false, "hello"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        conversation.sent.clear();
        make();
        type(QStringLiteral("hello"));
        if (c.composing) {
            // "ni" is uncommitted input method text. The ASSERT after it matters: without an open
            // composition the case would only test a plain Enter.
            QInputMethodEvent composing(QStringLiteral("ni"), {});
            QCoreApplication::sendEvent(input->textField(), &composing);
            ASSERT_TRUE(input->textField()->isComposing());
        }
        press(c.key, c.modifiers);
        EXPECT_EQ(conversation.sent.size(), c.sends ? 1u : 0u);
        if (c.draftAfter) {
            EXPECT_EQ(draft(), QString::fromUtf8(c.draftAfter));
        }
    }
}

// The page holding the composer goes when the session ends and comes back after the next sign-in:
// the account's draft comes back with it, and another account's composer starts empty.
TEST_F(ChatInputTest, TheDraftOfAnAccountOutlivesItsComposer)
{
    ComposerDrafts drafts;
    QString account = QStringLiteral("ada");
    const auto composer = [&] {
        ComposerServices services = conversation.services();
        // Both callbacks read account when they are called, so changing the variable switches the
        // account under a composer that already stands.
        services.keptDraft = [&] { return drafts.of(account); };
        services.keepDraft = [&](const QString& text) { drafts.keep(account, text); };
        placed.emplace(new ChatInput(std::move(services)),
            AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        input = static_cast<ChatInput*>(placed->view());
    };
    composer();
    type(QStringLiteral("DRAFT-CHAT kept"));
    placed.reset();
    composer();
    EXPECT_EQ(draft(), QStringLiteral("DRAFT-CHAT kept"));
    // Changed while ada's composer still stands: if its destruction wrote the draft once more, the
    // text would land under bo and the last check would fail.
    account = QStringLiteral("bo");
    placed.reset();
    composer();
    EXPECT_EQ(draft(), QString());
}

// Spaces alone count as nothing to send. The button is off, and Enter, pressed in the field and
// not on the button, must also stay silent: no send and no notice.
TEST_F(ChatInputTest, EnterWithNothingToSendStartsNothing)
{
    make();
    type(QStringLiteral("   "));
    EXPECT_FALSE(input->sendStopButton()->sendButton()->isEnabled());
    press(Qt::Key_Return);
    EXPECT_TRUE(conversation.sent.empty());
    EXPECT_FALSE(conversation.feedback.state().has_value());
}

// With no gate set the fake's coroutines finish without suspending, so the whole send is over when
// press() returns and the checks need no event loop.
TEST_F(ChatInputTest, ASentTurnClearsTheDraftBeforeTheSendAndCarriesTheTrimmedText)
{
    make();
    input->appendAttachments({pendingFile(QStringLiteral("notes.txt"))});
    type(QStringLiteral("  what is this?  "));
    press(Qt::Key_Return);
    ASSERT_EQ(conversation.sent.size(), 1u);
    EXPECT_EQ(conversation.sent[0].content, QStringLiteral("what is this?"));
    EXPECT_EQ(conversation.sent[0].projectId, QStringLiteral("project-1"));
    ASSERT_EQ(conversation.sent[0].attachments.size(), 1u);
    // The composer counts as on the node agent's machine, so the path itself is sent and the
    // fake's upload, which throws, is not reached.
    EXPECT_EQ(conversation.sent[0].attachments[0].url(), "/home/u/notes.txt");
    // One entry that is empty: the fake read the field inside send, and it had already been
    // cleared by then.
    EXPECT_EQ(conversation.draftDuringSend, QStringList{QString()});
    EXPECT_EQ(draft(), QString());
    EXPECT_TRUE(input->attachments().isEmpty());
    EXPECT_FALSE(conversation.feedback.state().has_value());
}

// voiceProvider is what the service answers, sentWith what the send must carry. The ordinary
// project is offered voice-llm too and must send without a provider; the voice project sends with
// it; with no answer the turn is held back, the draft stays and the text of voiceModelRequired is
// shown.
TEST_F(ChatInputTest, ATypedTurnInTheVoiceProjectRunsOnTheVoiceLlmOrIsNotSent)
{
    const struct {
        const char* name;
        ProjectKind kind;
        std::optional<QString> voiceProvider;
        std::optional<QString> sentWith;
        bool sent;
    } cases[] = {
        {"ordinary project", ProjectKind::standard, QStringLiteral("voice-llm"), std::nullopt, true},
        {"voice project", ProjectKind::voiceInteraction, QStringLiteral("voice-llm"), QStringLiteral("voice-llm"), true},
        {"voice project without a verified LLM", ProjectKind::voiceInteraction, std::nullopt, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        conversation.sent.clear();
        conversation.project->kind = c.kind;
        conversation.voiceProvider = c.voiceProvider;
        make();
        type(QStringLiteral("what time is it"));
        press(Qt::Key_Return);
        ASSERT_EQ(conversation.sent.size(), c.sent ? 1u : 0u);
        if (c.sent) {
            EXPECT_EQ(conversation.sent[0].providerId, c.sentWith);
            EXPECT_EQ(draft(), QString());
        } else {
            EXPECT_EQ(draft(), QStringLiteral("what time is it"));
            ASSERT_TRUE(conversation.feedback.state().has_value());
            EXPECT_EQ(conversation.feedback.state()->message, QStringLiteral("choose a voice LLM"));
        }
    }
}

// An attachment is enough to submit an empty field, and the content is then a fixed text and not
// an empty string. It is looked up through tr(), so the check follows the language in force.
TEST_F(ChatInputTest, AnAttachmentOnlyDraftSendsTheAttachmentText)
{
    make();
    input->appendAttachments({pendingFile(QStringLiteral("notes.txt"))});
    press(Qt::Key_Return);
    ASSERT_EQ(conversation.sent.size(), 1u);
    EXPECT_EQ(conversation.sent[0].content, tr(QStringLiteral("chat.input.attachment_only"), QStringLiteral("请查看附件")));
}

// The field is cleared before the send, so these two outcomes have to put it back. The restored
// text is the untrimmed one: the line break and the space after "line two" return, as do both
// attachments in their order.
TEST_F(ChatInputTest, ATurnThatDidNotStartGivesTheDraftBack)
{
    for (const MessageSendOutcome outcome : {MessageSendOutcome::notStarted, MessageSendOutcome::awaitingConfirmation}) {
        SCOPED_TRACE(static_cast<int>(outcome));
        conversation.outcome = outcome;
        make();
        input->appendAttachments({pendingFile(QStringLiteral("a.txt")), pendingFile(QStringLiteral("b.txt"))});
        type(QStringLiteral("line one"));
        press(Qt::Key_Return, Qt::ShiftModifier);
        type(QStringLiteral("line two "));
        press(Qt::Key_Return);
        EXPECT_EQ(draft(), QStringLiteral("line one\nline two "));
        EXPECT_EQ(input->textField()->textCursor().position(), draft().size()) << "the cursor stands at the end";
        ASSERT_EQ(input->attachments().size(), 2);
        EXPECT_EQ(input->attachments()[1].name, QStringLiteral("b.txt"));
        EXPECT_EQ(notice().severity, AppFeedbackSeverity::warning);
        EXPECT_EQ(notice().message, kNotReady);
    }
}

TEST_F(ChatInputTest, OtherOutcomesLeaveTheDraftCleared)
{
    for (const MessageSendOutcome outcome : {MessageSendOutcome::failed, MessageSendOutcome::cancelled,
             MessageSendOutcome::interrupted, MessageSendOutcome::superseded}) {
        conversation.outcome = outcome;
        make();
        type(QStringLiteral("hi"));
        press(Qt::Key_Return);
        EXPECT_EQ(draft(), QString());
    }
    EXPECT_FALSE(conversation.feedback.state().has_value());
}

// The button is off as with a blank draft, but here Enter is answered with a notice, so the user
// learns why nothing was sent.
TEST_F(ChatInputTest, WithoutALoadedConversationNothingIsSentAndTheDraftStays)
{
    conversation.snapshot = false;
    make();
    type(QStringLiteral("hello"));
    EXPECT_FALSE(input->sendStopButton()->sendButton()->isEnabled());
    press(Qt::Key_Return);
    EXPECT_TRUE(conversation.sent.empty());
    EXPECT_EQ(draft(), QStringLiteral("hello"));
    EXPECT_EQ(notice().message, kNotReady);
}

// The first two cases throw the same failure and differ in providerReady alone: not ready turns
// the error into a warning with a way to the settings. The remaining cases also report not ready,
// which shows that readiness does not bring the settings offer for other failures.
TEST_F(ChatInputTest, FailedSendsRestoreTheDraftAndSayWhatHappened)
{
    const struct {
        const char* name;
        std::exception_ptr failure;
        bool providerReady;
        AppFeedbackSeverity severity;
        std::optional<AppFeedbackDataState> dataState;
        bool offersSettings;
    } cases[] = {
        {"invalid request, provider not ready", std::make_exception_ptr(failureOf(CommonPublicFailureKind::invalidRequest)),
            false, AppFeedbackSeverity::warning, std::nullopt, true},
        {"invalid request, provider ready", std::make_exception_ptr(failureOf(CommonPublicFailureKind::invalidRequest)),
            true, AppFeedbackSeverity::error, AppFeedbackDataState::unchanged, false},
        {"authorization", std::make_exception_ptr(failureOf(CommonPublicFailureKind::authorization)), false,
            AppFeedbackSeverity::error, AppFeedbackDataState::unchanged, false},
        {"connection", std::make_exception_ptr(failureOf(CommonPublicFailureKind::connection)), false,
            AppFeedbackSeverity::error, AppFeedbackDataState::completionUnknown, false},
        {"anything else", std::make_exception_ptr(std::runtime_error("socket closed: secret detail")), false,
            AppFeedbackSeverity::error, AppFeedbackDataState::completionUnknown, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        conversation.sendFailure = c.failure;
        conversation.providerReady = c.providerReady;
        conversation.navigations.clear();
        make();
        type(QStringLiteral("hello"));
        press(Qt::Key_Return);
        EXPECT_EQ(draft(), QStringLiteral("hello"));
        const AppFeedbackEvent& event = notice();
        EXPECT_EQ(event.severity, c.severity);
        // The last case's exception text holds this phrase, and raw exception text must not reach
        // the user.
        EXPECT_FALSE(event.message.contains(QStringLiteral("secret detail")));
        // A public message that carries its own guidance lines gets none added.
        if (c.dataState && event.errorGuidance) {
            EXPECT_EQ(event.errorGuidance->dataState, *c.dataState);
        }
        EXPECT_EQ(event.onAction != nullptr, c.offersSettings);
        if (c.offersSettings) {
            EXPECT_EQ(event.actionLabel, QStringLiteral("Open settings"));
            // Runs the notice's action directly, and the fake records where it leads. navigations
            // was emptied for this case, so one entry means one navigation.
            event.onAction();
            EXPECT_EQ(conversation.navigations, std::vector<QString>{QStringLiteral("/settings")});
        }
    }
}

// The requirement leads to the dialog, the dialog's answer carries the value, and the send gets
// it: "typed" is seen at the end of that chain. One dialog is expected, so the composer may not
// ask twice.
TEST_F(ChatInputTest, SkillSecretsAreAskedForAndHandedToTheSend)
{
    conversation.project->selectedSkillIds = {QStringLiteral("weather")};
    conversation.requirements = std::vector<SkillSecretInputRequirement>{{.skillId = "weather", .dependencyId = "key"}};
    conversation.secretAnswer = std::vector<RunSkillSecretInput>{{.skillId = "weather", .dependencyId = "key", .value = "typed"}};
    make();
    type(QStringLiteral("forecast"));
    press(Qt::Key_Return);
    EXPECT_EQ(conversation.secretDialogs, 1);
    ASSERT_EQ(conversation.sent.size(), 1u);
    EXPECT_EQ(conversation.sent[0].secretValues, std::vector<std::string>{"typed"});
}

// The cases stop the turn at three different steps. Unknown requirements bring one reload, and as
// requirementsAfterReload is unset the second answer is empty as well; a cancelled dialog gives no
// secrets; with the secrets given, a remote machine makes the composer upload, which the fake
// refuses. In all three nothing reaches send, and both text and attachment stay.
TEST_F(ChatInputTest, TheDraftStaysWhenSecretsOrAttachmentsStopTheSend)
{
    const struct {
        const char* name;
        std::optional<std::vector<SkillSecretInputRequirement>> requirements;
        std::optional<std::vector<RunSkillSecretInput>> secretAnswer;
        bool remote;
        int reloads;
    } cases[] = {
        {"requirements unknown after a reload", std::nullopt, std::nullopt, false, 1},
        {"secret dialog cancelled", std::vector<SkillSecretInputRequirement>{{.dependencyId = "key"}}, std::nullopt, false, 0},
        {"upload refused", std::vector<SkillSecretInputRequirement>{{.dependencyId = "key"}},
            std::vector<RunSkillSecretInput>{{.dependencyId = "key", .value = "typed"}}, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        conversation.project->selectedSkillIds = {QStringLiteral("weather")};
        conversation.requirements = c.requirements;
        conversation.secretAnswer = c.secretAnswer;
        conversation.sameMachine = !c.remote;
        // This is a switch as well as a count: above zero, secretRequirements may change its
        // answer, so it starts each case at zero.
        conversation.skillReloads = 0;
        make();
        input->appendAttachments({pendingFile(QStringLiteral("a.txt"))});
        type(QStringLiteral("hello"));
        press(Qt::Key_Return);
        EXPECT_TRUE(conversation.sent.empty());
        EXPECT_EQ(conversation.skillReloads, c.reloads);
        EXPECT_EQ(draft(), QStringLiteral("hello"));
        EXPECT_EQ(input->attachments().size(), 1);
    }
}

// With a run going Enter changes its meaning: the trimmed text goes to sendGuidance with the id of
// the active run, and send is not called. The field is cleared as after a send, and an info notice
// appears.
TEST_F(ChatInputTest, WhileGeneratingEnterSendsGuidanceToTheActiveRun)
{
    conversation.generating = true;
    conversation.activeRunId = QStringLiteral("run-7");
    make();
    EXPECT_FALSE(input->sendStopButton()->sendButton()->isVisibleTo(input));
    EXPECT_TRUE(input->sendStopButton()->stopButton()->isEnabled());
    type(QStringLiteral(" slower please "));
    EXPECT_TRUE(input->sendStopButton()->guidanceButton()->isEnabled());
    press(Qt::Key_Return);
    ASSERT_EQ(conversation.guidance.size(), 1u);
    EXPECT_EQ(conversation.guidance[0], std::make_pair(QStringLiteral("run-7"), QStringLiteral("slower please")));
    EXPECT_TRUE(conversation.sent.empty());
    EXPECT_EQ(draft(), QString());
    EXPECT_EQ(notice().severity, AppFeedbackSeverity::info);
    EXPECT_FALSE(input->isSubmittingGuidance());
}

// Generating alone is not enough: with no run id the button is off and Enter sends no guidance. In
// the second half the run exists but the call throws, and the submitting flag must drop again,
// since it blocks the next guidance while it is set.
TEST_F(ChatInputTest, GuidanceWithoutARunOrThatFailedKeepsTheDraft)
{
    conversation.generating = true;
    make();
    type(QStringLiteral("wait"));
    EXPECT_FALSE(input->sendStopButton()->guidanceButton()->isEnabled());
    press(Qt::Key_Return);
    EXPECT_TRUE(conversation.guidance.empty());
    EXPECT_EQ(draft(), QStringLiteral("wait"));

    conversation.activeRunId = QStringLiteral("run-7");
    conversation.guidanceFailure = std::make_exception_ptr(failureOf(CommonPublicFailureKind::connection));
    make();
    type(QStringLiteral("wait"));
    press(Qt::Key_Return);
    EXPECT_EQ(draft(), QStringLiteral("wait"));
    EXPECT_EQ(notice().severity, AppFeedbackSeverity::error);
    EXPECT_FALSE(input->isSubmittingGuidance());
}

// The gate holds the first guidance inside the fake, which leaves the composer submitting while
// the second Enter comes. That Enter must be dropped: a second call waiting at the same gate would
// be released with the first and make the count two.
TEST_F(ChatInputTest, OneGuidanceAtATime)
{
    conversation.generating = true;
    conversation.activeRunId = QStringLiteral("run-7");
    conversation.gate = std::make_shared<StateHolder<int>>();
    make();
    type(QStringLiteral("first"));
    press(Qt::Key_Return);
    ASSERT_TRUE(input->isSubmittingGuidance());
    EXPECT_FALSE(input->sendStopButton()->guidanceButton()->isEnabled());
    EXPECT_TRUE(input->sendStopButton()->stopButton()->isEnabled());
    press(Qt::Key_Return);
    conversation.gate->setState(1);
    ASSERT_TRUE(test::pumpUntil([&] { return !input->isSubmittingGuidance(); }));
    EXPECT_EQ(conversation.guidance.size(), 1u) << "the second Enter came while the first was on its way";
}

// Both rounds would show a notice in a living composer: notStarted a warning, the connection
// failure an error. The composer is destroyed while the send waits at the gate, and the feedback
// belongs to the fake, so a notice from the resumed send would still be seen.
TEST_F(ChatInputTest, ASendThatEndsAfterTheComposerWentShowsNothing)
{
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails);
        conversation.outcome = MessageSendOutcome::notStarted;
        conversation.sendFailure = fails ? std::make_exception_ptr(failureOf(CommonPublicFailureKind::connection)) : nullptr;
        conversation.gate = std::make_shared<StateHolder<int>>();
        make();
        type(QStringLiteral("hello"));
        press(Qt::Key_Return);
        ASSERT_EQ(conversation.sent.size(), 1u);
        conversation.sent.clear();
        placed.reset();
        ASSERT_FALSE(input);
        conversation.gate->setState(1);
        QCoreApplication::processEvents();
        EXPECT_FALSE(conversation.feedback.state().has_value());
    }
}


} // namespace
} // namespace tolvane
