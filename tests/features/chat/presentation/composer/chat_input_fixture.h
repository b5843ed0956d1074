/*
 * Runs a real ChatInput over callbacks that read and write the fields of one FakeConversation: a
 * test sets some fields to script the answers and reads others to see what the composer asked for.
 * The clipboard reader, the picker and the address of the feedback notifier are taken while
 * services() runs, so a clipboard reader has to be set before make(); the other answers are read
 * at call time. make() puts a new composer into a themed window, and type() and press() send keys
 * to its text field.
 */
#pragma once

// The composer over scripted services: a conversation whose sends, guidance and stops answer as a
// test tells them, a file picker that hands over chosen files, and the composer placed in a themed
// window.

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
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tolvane::composer_test {

namespace llm = brivanta::facade::llm;

// Compared word for word with the composer's notice, both for a turn that did not start and for a
// conversation that is not loaded, so the two wordings have to change together.
inline const QString kNotReady = QStringLiteral("The conversation is still loading. Your draft was restored; wait a moment and try again.");

// Written by the fake's send before it waits or throws, so a held or failed send is recorded too.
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
    // Empty until the picker is first asked, which tells no call from a call with false.
    std::optional<bool> lastImagesOnly;
};

// The conversation, the node agent and the user's dialogs as the composer sees them.
struct FakeConversation {
    bool generating = false;
    // The generating answer waits for the user's approval or answer.
    bool waiting = false;
    // What the composer watches; notify() tells it of a change.
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> watchers;
    QString activeRunId;
    std::optional<ChatProject> project;
    bool snapshot = true;
    // An empty list means that no secret is needed, while an empty optional means that the
    // requirements are unknown and makes the composer reload the skills.
    std::optional<std::vector<SkillSecretInputRequirement>> requirements = std::vector<SkillSecretInputRequirement>{};
    std::optional<std::vector<SkillSecretInputRequirement>> requirementsAfterReload;
    int skillReloads = 0;
    std::optional<std::vector<RunSkillSecretInput>> secretAnswer;
    int secretDialogs = 0;

    MessageSendOutcome outcome = MessageSendOutcome::completed;
    std::exception_ptr sendFailure;
    std::vector<SentTurn> sent;
    // The field's text at the moment of each send, which shows whether the composer cleared it
    // first.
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
        // The local pointer keeps the gate alive during the wait, even if the test puts another in
        // its place. A wait ends at the next change signal, so a gate opened before anyone waits
        // lets nobody through; without a gate the task finishes at once.
        if (std::shared_ptr<StateHolder<int>> held = gate) {
            auto opened = qCoro(held.get(), &NotifierBase::changed);
            co_await std::move(opened);
        }
    }

    void notify()
    {
        // Entries of destroyed composers stay in the list, and their null context keeps their
        // callbacks from running. The list is walked directly, so a watcher must not register
        // another one meanwhile.
        for (const auto& [context, watcher] : watchers) {
            if (context)
                watcher();
        }
    }

    ComposerServices services()
    {
        ComposerServices s;
        s.isGenerating = [this] { return generating; };
        s.isWaitingForUser = [this] { return waiting; };
        s.watch = [this](QObject* context, std::function<void()> callback) {
            watchers.emplace_back(context, std::move(callback));
        };
        s.activeRunId = [this] { return activeRunId; };
        s.currentProject = [this] { return project; };
        s.hasMessageSnapshot = [this] { return snapshot; };
        s.routingScope = [] { return std::optional<CapabilityRoutingScope>(); };
        s.recoverConversation = []() -> QCoro::Task<void> { co_return; };
        s.send = [this](QString content, QString projectId, ComposerServices::Attachments attachments,
                     std::vector<RunSkillSecretInput>& secrets,
                     std::optional<QString> providerId) -> QCoro::Task<MessageSendOutcome> {
            // secrets is a reference to the caller's vector, so the values are copied before the
            // first wait.
            std::vector<std::string> values;
            for (const auto& secret : secrets) {
                values.push_back(secret.value);
            }
            sent.push_back({content, projectId, std::move(attachments), values, providerId});
            if (currentDraft) {
                draftDuringSend.append(currentDraft());
            }
            // This local hides the member waiting inside the coroutine. Failure and outcome are
            // read after the gate, so a test can still change them while the send is held; a
            // failure wins over the outcome.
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
            // Reached only when the gate has opened and no failure is set, so unlike sent this
            // list holds no failed guidance.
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
        // With requirements empty and requirementsAfterReload set, the first question is answered
        // with unknown and the one after reloadSkills() with the list. Leaving both empty keeps
        // them unknown after the reload too.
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
        // Refuses without looking at the file, so a turn with attachments cannot be sent while
        // sameMachine is false.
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

inline ChatProject project()
{
    ChatProject p;
    p.id = QStringLiteral("project-1");
    p.threadId = QStringLiteral("thread-1");
    p.providerId = QStringLiteral("provider-1");
    return p;
}

// No file is created: path, size and type are made up, so "notes.txt" claims 12 bytes of plain
// text at /home/u/notes.txt, and a name ending in .pdf is plain text as well.
inline PendingChatAttachment pendingFile(const QString& name)
{
    return PendingChatAttachment{.name = name, .path = QStringLiteral("/home/u/") + name, .size = 12,
        .mimeType = QStringLiteral("text/plain")};
}

inline CommonPublicFailure failureOf(CommonPublicFailureKind kind)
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
        // The new composer is constructed before emplace() destroys the old placement, so for a
        // moment both exist over the same fake.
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
            // The picture lands beside the binary directory, not in it; without the variable none
            // is written.
            EXPECT_TRUE(image.save(QDir(dir).absoluteFilePath(QStringLiteral("../") + QLatin1String(name))));
        }
    }

    // Declared before placed, so it is destroyed after the composer whose callbacks point into it.
    FakeConversation conversation;
    std::optional<test::ThemedPlacement> placed;
    QPointer<ChatInput> input;
};

} // namespace tolvane::composer_test
