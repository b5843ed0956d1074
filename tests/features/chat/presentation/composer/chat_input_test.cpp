// The composer over scripted services: which keys submit, what each send outcome does to the
// draft and what it tells the user, guidance while a run generates, stop, the clipboard image,
// and screenshots of its three looks.

#include "features/chat/presentation/composer/attachments/chat_attachment_panel.h"
#include "features/chat/presentation/composer/chat_input.h"
#include "features/chat/presentation/composer/composer_text_edit.h"
#include "features/chat/presentation/composer/send_stop_button.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/tr.h"
#include "core/platform/platform_channels.h"
#include "core/state/notifier.h"
#include "core/state/provider_container.h"
#include "core/services/common_public_failure.h"
#include "core/theme/app_theme.h"
#include "core/utils/app_errors.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/themed_placement/themed_placement.h"

#include <QCoro/QCoroSignal>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace llm = brivanta::facade::llm;

const QString kNotReady = QStringLiteral("The conversation is still loading. Your draft was restored; wait a moment and try again.");

struct SentTurn {
    QString content;
    QString projectId;
    std::vector<llm::Attachment> attachments;
    std::vector<std::string> secretValues;
    std::optional<QString> providerId;
};

// The platform's open panel: answers what the test put in it.
class ScriptedFilePicker : public ChatFilePicker {
public:
    QCoro::Task<QStringList> pickFiles(bool imagesOnly, QWidget*) override
    {
        lastImagesOnly = imagesOnly;
        // A copy: QCoro moves from an lvalue handed to co_return.
        co_return QStringList(files);
    }
    QCoro::Task<std::optional<QString>> pickFolder(QWidget*) override { co_return std::optional<QString>(folder); }

    QStringList files;
    std::optional<QString> folder;
    std::optional<bool> lastImagesOnly;
};

// The conversation, the node agent and the user's dialogs as the composer sees them.
struct FakeConversation {
    bool generating = false;
    QString activeRunId;
    std::optional<ChatProject> project;
    bool snapshot = true;
    std::optional<std::vector<SkillSecretInputRequirement>> requirements = std::vector<SkillSecretInputRequirement>{};
    std::optional<std::vector<SkillSecretInputRequirement>> requirementsAfterReload;
    int skillReloads = 0;
    std::optional<std::vector<RunSkillSecretInput>> secretAnswer;
    int secretDialogs = 0;

    MessageSendOutcome outcome = MessageSendOutcome::completed;
    std::exception_ptr sendFailure;
    std::vector<SentTurn> sent;
    QStringList draftDuringSend;
    std::vector<std::pair<QString, QString>> guidance;
    std::exception_ptr guidanceFailure;
    int cancels = 0;
    std::exception_ptr cancelFailure;
    bool providerReady = true;
    std::optional<QString> voiceProvider = QStringLiteral("voice-llm");
    std::vector<QString> navigations;
    bool sameMachine = true;
    std::shared_ptr<PlatformClipboardImageReader> clipboard;
    std::shared_ptr<ScriptedFilePicker> picker = std::make_shared<ScriptedFilePicker>();
    AppFeedbackNotifier feedback;
    std::function<QString()> currentDraft;
    // While set, sends and guidance wait until the test opens it.
    std::shared_ptr<StateHolder<int>> gate;

    QCoro::Task<void> passGate()
    {
        if (std::shared_ptr<StateHolder<int>> held = gate) {
            auto opened = qCoro(held.get(), &NotifierBase::changed);
            co_await std::move(opened);
        }
    }

    ComposerServices services()
    {
        ComposerServices s;
        s.isGenerating = [this] { return generating; };
        s.activeRunId = [this] { return activeRunId; };
        s.currentProject = [this] { return project; };
        s.hasMessageSnapshot = [this] { return snapshot; };
        s.routingScope = [] { return std::optional<CapabilityRoutingScope>(); };
        s.recoverConversation = []() -> QCoro::Task<void> { co_return; };
        s.send = [this](QString content, QString projectId, ComposerServices::Attachments attachments,
                     std::vector<RunSkillSecretInput>& secrets,
                     std::optional<QString> providerId) -> QCoro::Task<MessageSendOutcome> {
            std::vector<std::string> values;
            for (const auto& secret : secrets) {
                values.push_back(secret.value);
            }
            sent.push_back({content, projectId, std::move(attachments), values, providerId});
            if (currentDraft) {
                draftDuringSend.append(currentDraft());
            }
            QCoro::Task<void> waiting = passGate();
            co_await std::move(waiting);
            if (sendFailure) {
                std::rethrow_exception(sendFailure);
            }
            co_return outcome;
        };
        s.sendGuidance = [this](QString runId, QString content, ComposerServices::Attachments) -> QCoro::Task<void> {
            QCoro::Task<void> waiting = passGate();
            co_await std::move(waiting);
            if (guidanceFailure) {
                std::rethrow_exception(guidanceFailure);
            }
            guidance.emplace_back(runId, content);
            co_return;
        };
        s.cancelGeneration = [this]() -> QCoro::Task<void> {
            ++cancels;
            if (cancelFailure) {
                std::rethrow_exception(cancelFailure);
            }
            co_return;
        };
        s.secretRequirements = [this](QStringList) { return skillReloads > 0 && requirementsAfterReload ? requirementsAfterReload : requirements; };
        s.reloadSkills = [this]() -> QCoro::Task<void> {
            ++skillReloads;
            co_return;
        };
        s.askSecrets = [this](QWidget*, std::vector<SkillSecretInputRequirement>)
            -> QCoro::Task<std::optional<std::vector<RunSkillSecretInput>>> {
            ++secretDialogs;
            co_return std::optional<std::vector<RunSkillSecretInput>>(secretAnswer);
        };
        s.isProviderReady = [this](QString) -> QCoro::Task<bool> { co_return providerReady; };
        s.isSameMachine = [this]() -> QCoro::Task<bool> { co_return sameMachine; };
        s.uploadAttachment = [](PendingChatAttachment, QString) -> QCoro::Task<llm::Attachment> {
            throw StateError(QStringLiteral("upload refused"));
        };
        s.clipboard = clipboard;
        s.filePicker = picker;
        s.navigate = [this](QString location) { navigations.push_back(location); };
        s.voiceProvider = [this](ChatProject) -> QCoro::Task<std::optional<QString>> { co_return voiceProvider; };
        s.voiceModelRequired = [] { return QStringLiteral("choose a voice LLM"); };
        s.feedback = &feedback;
        return s;
    }
};

ChatProject project()
{
    ChatProject p;
    p.id = QStringLiteral("project-1");
    p.threadId = QStringLiteral("thread-1");
    p.providerId = QStringLiteral("provider-1");
    return p;
}

PendingChatAttachment pendingFile(const QString& name)
{
    return PendingChatAttachment{.name = name, .path = QStringLiteral("/home/u/") + name, .size = 12,
        .mimeType = QStringLiteral("text/plain")};
}

CommonPublicFailure failureOf(CommonPublicFailureKind kind)
{
    CommonPublicFailure failure;
    failure.kind = kind;
    return failure;
}

class ChatInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        conversation.project = project();
        conversation.currentDraft = [this] { return input ? input->textField()->toPlainText() : QString(); };
    }
    ChatInput* make()
    {
        placed.emplace(new ChatInput(conversation.services()), AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        input = static_cast<ChatInput*>(placed->view());
        return input;
    }
    void type(const QString& text) { QTest::keyClicks(input->textField(), text); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(input->textField(), key, modifiers); }
    QString draft() const { return input->textField()->toPlainText(); }
    const AppFeedbackEvent& notice()
    {
        EXPECT_TRUE(conversation.feedback.state().has_value());
        return *conversation.feedback.state();
    }
    // The composer as placed in the window, cut out of the window's frame.
    void snapshot(const char* name)
    {
        const QImage image = placed->frame().copy(input->geometry());
        const QString dir = qEnvironmentVariable("TOLVANE_TEST_BIN_DIR");
        if (!dir.isEmpty()) {
            EXPECT_TRUE(image.save(QDir(dir).absoluteFilePath(QStringLiteral("../") + QLatin1String(name))));
        }
    }

    FakeConversation conversation;
    std::optional<test::ThemedPlacement> placed;
    QPointer<ChatInput> input;
};

TEST_F(ChatInputTest, KeysThatSubmitAndKeysThatDoNot)
{
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool composing;
        bool sends;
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

TEST_F(ChatInputTest, EnterWithNothingToSendStartsNothing)
{
    make();
    type(QStringLiteral("   "));
    EXPECT_FALSE(input->sendStopButton()->sendButton()->isEnabled());
    press(Qt::Key_Return);
    EXPECT_TRUE(conversation.sent.empty());
    EXPECT_FALSE(conversation.feedback.state().has_value());
}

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
    EXPECT_EQ(conversation.sent[0].attachments[0].url(), "/home/u/notes.txt");
    EXPECT_EQ(conversation.draftDuringSend, QStringList{QString()});
    EXPECT_EQ(draft(), QString());
    EXPECT_TRUE(input->attachments().isEmpty());
    EXPECT_FALSE(conversation.feedback.state().has_value());
}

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

TEST_F(ChatInputTest, AnAttachmentOnlyDraftSendsTheAttachmentText)
{
    make();
    input->appendAttachments({pendingFile(QStringLiteral("notes.txt"))});
    press(Qt::Key_Return);
    ASSERT_EQ(conversation.sent.size(), 1u);
    EXPECT_EQ(conversation.sent[0].content, tr(QStringLiteral("chat.input.attachment_only"), QStringLiteral("请查看附件")));
}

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
        EXPECT_FALSE(event.message.contains(QStringLiteral("secret detail")));
        // A public message that carries its own guidance lines gets none added.
        if (c.dataState && event.errorGuidance) {
            EXPECT_EQ(event.errorGuidance->dataState, *c.dataState);
        }
        EXPECT_EQ(event.onAction != nullptr, c.offersSettings);
        if (c.offersSettings) {
            EXPECT_EQ(event.actionLabel, QStringLiteral("Open Settings"));
            event.onAction();
            EXPECT_EQ(conversation.navigations, std::vector<QString>{QStringLiteral("/settings")});
        }
    }
}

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

TEST_F(ChatInputTest, StopCancelsAndReportsARefusal)
{
    conversation.generating = true;
    make();
    QTest::mouseClick(input->sendStopButton()->stopButton(), Qt::LeftButton);
    EXPECT_EQ(conversation.cancels, 1);
    EXPECT_FALSE(conversation.feedback.state().has_value());
    conversation.cancelFailure = std::make_exception_ptr(failureOf(CommonPublicFailureKind::connection));
    make();
    QTest::mouseClick(input->sendStopButton()->stopButton(), Qt::LeftButton);
    EXPECT_EQ(notice().severity, AppFeedbackSeverity::error);
    EXPECT_EQ(notice().title, QStringLiteral("取消本轮任务失败"));
}

TEST_F(ChatInputTest, PasteAddsTheClipboardImageAndStillPastesText)
{
    QTemporaryDir dir;
    const QString imagePath = dir.filePath(QStringLiteral("clip.png"));
    QFile image(imagePath);
    ASSERT_TRUE(image.open(QIODevice::WriteOnly));
    image.write("png");
    image.close();
    MethodChannelRegistry registry;
    registry.setMethodCallHandler(kClipboardImageChannel, [&](const MethodCall&, const MethodResult& result) {
        result.success(QVariantMap{{QStringLiteral("path"), imagePath}});
    });
    conversation.clipboard = std::make_shared<PlatformClipboardImageReader>(MethodChannel(registry, kClipboardImageChannel));
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted text"));
    make();
    press(Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(test::pumpUntil([&] { return !input->attachments().isEmpty(); }));
    EXPECT_TRUE(input->attachments()[0].isImage);
    EXPECT_EQ(input->attachments()[0].name, QStringLiteral("clip.png"));
    EXPECT_TRUE(input->attachmentsShown());
    EXPECT_EQ(draft(), QStringLiteral("pasted text"));
}

TEST_F(ChatInputTest, ARoutedPromptReplacesOnlyABlankDraft)
{
    make();
    input->setInitialPrompt(QStringLiteral("  summarise  "));
    EXPECT_EQ(draft(), QStringLiteral("summarise"));
    type(QStringLiteral(" more"));
    input->setInitialPrompt(QStringLiteral("translate"));
    EXPECT_EQ(draft(), QStringLiteral("summarise more"));
}

TEST_F(ChatInputTest, ASpeechTranscriptReplacesTheWholeDraft)
{
    std::function<void(QString)> transcribe;
    placed.emplace(new ChatInput(conversation.services(), std::nullopt,
                       [&](std::function<void(QString)> onTranscript) {
                           transcribe = std::move(onTranscript);
                           return new QWidget;
                       }),
        AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    input = static_cast<ChatInput*>(placed->view());
    ASSERT_TRUE(transcribe);
    type(QStringLiteral("typed first"));
    transcribe(QStringLiteral("spoken words"));
    EXPECT_EQ(draft(), QStringLiteral("spoken words"));
    EXPECT_EQ(input->textField()->textCursor().position(), draft().size());
    placed.reset();
    transcribe(QStringLiteral("after the composer went"));
}

TEST_F(ChatInputTest, TheFieldGrowsWithItsTextUpToItsLimit)
{
    make();
    const int oneLine = input->textField()->height();
    type(QStringLiteral("first"));
    for (int i = 0; i < 3; ++i) {
        press(Qt::Key_Return, Qt::ShiftModifier);
        type(QStringLiteral("more"));
    }
    EXPECT_GT(input->textField()->height(), oneLine);
    for (int i = 0; i < 30; ++i) {
        press(Qt::Key_Return, Qt::ShiftModifier);
    }
    EXPECT_EQ(input->textField()->height(), ChatInput::maximumFieldHeight(input->width()));
    EXPECT_EQ(ChatInput::maximumFieldHeight(input->width()), 252) << "28 % of the 900-pixel composer";
}

TEST_F(ChatInputTest, PickedAttachmentsAndThePanelsButtons)
{
    QTemporaryDir dir;
    const QString photo = dir.filePath(QStringLiteral("photo.JPG"));
    QFile file(photo);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(321, 'p'));
    file.close();
    conversation.sameMachine = false;
    make();
    ChatAttachmentPanel* panel = input->attachmentPanel();
    EXPECT_FALSE(panel->isVisibleTo(input));
    QTest::mouseClick(input->findChild<QToolButton*>(QStringLiteral("chat_input_attachments_toggle")), Qt::LeftButton);
    ASSERT_TRUE(panel->isVisibleTo(input));
    EXPECT_FALSE(panel->findChild<QPushButton*>(QStringLiteral("chat_attachment_pick_folder"))->isVisibleTo(panel))
        << "folders only on the node agent's machine";

    conversation.picker->files = {photo};
    QTest::mouseClick(panel->findChild<QPushButton*>(QStringLiteral("chat_attachment_pick_images")), Qt::LeftButton);
    ASSERT_TRUE(test::pumpUntil([&] { return input->attachments().size() == 1; }));
    EXPECT_EQ(conversation.picker->lastImagesOnly, true);
    EXPECT_TRUE(input->attachments()[0].isImage);
    EXPECT_EQ(input->attachments()[0].size, 321);
    EXPECT_EQ(input->attachments()[0].mimeType, QStringLiteral("image/jpeg"));
    QPushButton* pickFiles = panel->findChild<QPushButton*>(QStringLiteral("chat_attachment_pick_files"));
    QTest::mouseClick(pickFiles, Qt::LeftButton);
    ASSERT_TRUE(test::pumpUntil([&] { return input->attachments().size() == 2; }));
    EXPECT_FALSE(input->attachments()[1].isImage) << "the general picker never marks an image";

    // Typing refreshes the composer but leaves the chips as they are.
    QPointer<QWidget> chip = panel->findChild<QWidget*>(QStringLiteral("chat_attachment_chip_0"));
    ASSERT_TRUE(chip);
    type(QStringLiteral("abc"));
    EXPECT_TRUE(chip);

    QTest::mouseClick(panel->findChild<QToolButton*>(QStringLiteral("chat_attachment_remove_0")), Qt::LeftButton);
    ASSERT_EQ(input->attachments().size(), 1);
    EXPECT_FALSE(input->attachments()[0].isImage);
    QTest::mouseClick(panel->findChild<QToolButton*>(QStringLiteral("chat_attachment_cancel")), Qt::LeftButton);
    EXPECT_TRUE(input->attachments().isEmpty());
    EXPECT_FALSE(panel->isVisibleTo(input));
}

TEST_F(ChatInputTest, AddingAnythingReturnsCloudChoicesToLocalProcessing)
{
    make();
    PendingChatAttachment cloud = pendingFile(QStringLiteral("a.pdf"));
    llm::AttachmentProcessing processing;
    processing.set_mode(llm::FILE_PROCESSING_MODE_PROVIDER_CLOUD);
    processing.set_provider_id("provider-1");
    cloud.processing = processing;
    input->appendAttachments({cloud});
    ASSERT_EQ(input->attachments()[0].processing->mode(), llm::FILE_PROCESSING_MODE_LOCAL);
    EXPECT_TRUE(input->attachments()[0].processing->provider_id().empty());
}

TEST_F(ChatInputTest, Screenshots)
{
    make();
    snapshot("composer_empty.png");

    PendingChatAttachment folder{.name = QStringLiteral("project-src"), .path = QStringLiteral("/home/u/project-src"),
        .mimeType = kFolderMimeType, .isFolder = true};
    PendingChatAttachment picture{.name = QStringLiteral("screenshot 2026-12-18 at 09.41.07 with a long name.png"),
        .path = QStringLiteral("/tmp/s.png"), .size = 2048, .mimeType = QStringLiteral("image/png"), .isImage = true};
    input->appendAttachments({pendingFile(QStringLiteral("quarterly-report.pdf")), picture, folder});
    type(QStringLiteral("Compare these files and list the differences."));
    QCoreApplication::processEvents();
    EXPECT_TRUE(input->attachmentPanel()->isVisibleTo(input));
    snapshot("composer_with_attachments.png");

    conversation.generating = true;
    conversation.activeRunId = QStringLiteral("run-1");
    make();
    type(QStringLiteral("Focus on the second table"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(input->sendStopButton()->stopButton()->isVisibleTo(input));
    snapshot("composer_busy.png");
}

} // namespace
} // namespace tolvane

namespace tolvane {
namespace {

// The app's own services in a scope with no conversation yet: nothing to send, nothing running.
TEST_F(ChatInputTest, TheConversationToolsRowsJoinTheComposerAndFollowIt)
{
    QPointer<QWidget> bar;
    QPointer<QWidget> panel;
    int changes = 0;
    ComposerServices services = conversation.services();
    services.contextBar = [&](ChatInput& composer) -> QWidget* {
        bar = new QWidget;
        bar->setObjectName(QStringLiteral("test_context_bar"));
        QObject::connect(&composer, &ChatInput::stateChanged, bar, [&changes] { ++changes; });
        return bar;
    };
    services.processingPanel = [&](ChatInput&) -> QWidget* { return panel = new QWidget; };
    placed.emplace(new ChatInput(std::move(services)), AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    input = static_cast<ChatInput*>(placed->view());

    ASSERT_TRUE(bar && panel);
    EXPECT_EQ(input->findChild<QToolButton*>(QStringLiteral("chat_input_attachments_toggle")), nullptr)
        << "the bar's attachment button takes the plain switch's place";
    EXPECT_LT(bar->mapTo(input, QPoint()).y(), input->textField()->mapTo(input, QPoint()).y()) << "the bar heads the box";
    auto* column = static_cast<QVBoxLayout*>(input->layout());
    EXPECT_EQ(column->indexOf(panel), column->indexOf(input->attachmentPanel()) + 1);

    const int before = changes;
    input->toggleAttachments();
    EXPECT_GT(changes, before);
    input->appendAttachments({pendingFile(QStringLiteral("a.txt"))});
    PendingChatAttachment narrowed = input->attachments().front();
    narrowed.processing = narrowed.processing.value_or(llm::AttachmentProcessing());
    narrowed.processing->set_text_start(40);
    input->replaceAttachments({narrowed});
    ASSERT_EQ(input->attachments().size(), 1);
    EXPECT_EQ(input->attachments().front().processing->text_start(), 40u) << "the panel's settings are kept as given";
}

TEST(ComposerServicesFor, AnEmptyScopeOffersNothingToSend)
{
    ProviderContainer scope;
    ComposerServices services = composerServicesFor(scope);
    EXPECT_FALSE(services.isGenerating());
    EXPECT_TRUE(services.activeRunId().isEmpty());
    EXPECT_FALSE(services.currentProject());
    EXPECT_FALSE(services.hasMessageSnapshot());
    ASSERT_TRUE(services.clipboard);
    EXPECT_FALSE(testing::waitForTask(services.clipboard->readImage())) << "no host channel: no image";
    ChatInput input(std::move(services));
    EXPECT_FALSE(input.sendStopButton()->sendButton()->isEnabled());
}

} // namespace
} // namespace tolvane
