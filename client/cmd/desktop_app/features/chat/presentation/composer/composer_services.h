#pragma once

// Everything the composer reads and calls outside itself, as one value: the conversation's state,
// the send, guidance and stop operations, skill secrets, attachment preparation, pickers, the
// clipboard and the notices. composerServicesFor() joins them to the app's providers; tests build
// one with fakes.
//
//   auto* input = new ChatInput(composerServicesFor(scope), initialPrompt);

#include "features/chat/presentation/composer/attachments/chat_attachment_pickers.h"
#include "features/chat/presentation/composer/attachments/clipboard_image_reader.h"
#include "features/chat/presentation/composer/attachments/pending_chat_attachment.h"

#include "features/chat/domain/chat_project.h"
#include "features/chat/engine/run_skill_secret_input.h"
#include "features/chat/state/message_send_outcome.h"

#include "core/services/capability_routing_scope.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QObject;
class QWidget;

namespace tolvane {

class AppFeedbackNotifier;
class ChatInput;
class ProviderContainer;

struct ComposerServices {
    using Attachments = std::vector<brivanta::facade::llm::Attachment>;

    // The conversation as it stands; read on every rebuild.
    std::function<bool()> isGenerating;
    // Whether the generating answer waits for the user (an approval, an answer to a question);
    // none: it never does.
    std::function<bool()> isWaitingForUser;
    std::function<QString()> activeRunId;
    std::function<std::optional<ChatProject>()> currentProject;
    // Whether the list on screen belongs to the current project and thread.
    std::function<bool()> hasMessageSnapshot;
    std::function<std::optional<CapabilityRoutingScope>()> routingScope;
    // Calls `callback` after every change of the values above while `context` lives.
    std::function<void(QObject* context, std::function<void()> callback)> watch;

    // Brings the list back to the current conversation; throws when that failed.
    std::function<QCoro::Task<void>()> recoverConversation;
    // The secrets are the caller's; the send zeroes them on every way out as well. `providerId`:
    // the LLM the run uses instead of the project's, if any.
    std::function<QCoro::Task<MessageSendOutcome>(QString content, QString projectId, Attachments attachments,
        std::vector<RunSkillSecretInput>& secrets, std::optional<QString> providerId)>
        send;
    // A typed message in the voice-interaction project runs on the voice LLM: its provider id, or
    // none when no verified LLM can carry it (nothing is sent; the user reads `voiceModelRequired`).
    std::function<QCoro::Task<std::optional<QString>>(ChatProject project)> voiceProvider;
    std::function<QString()> voiceModelRequired;
    // Guidance for the run still generating, delivered at its next safe boundary.
    std::function<QCoro::Task<void>(QString runId, QString content, Attachments attachments)> sendGuidance;
    std::function<QCoro::Task<void>()> cancelGeneration;
    // The draft kept for the signed-in account outside the page (composer_drafts.h): read as the
    // composer is made, written at each change of its text. None keeps nothing.
    std::function<QString()> keptDraft;
    std::function<void(const QString& text)> keepDraft;

    // The secrets a selection of skills needs; none when that is not known. The skill list that
    // knows them is the app's to install (composerServicesFor leaves both empty).
    std::function<std::optional<std::vector<SkillSecretInputRequirement>>(QStringList skillIds)> secretRequirements;
    std::function<QCoro::Task<void>()> reloadSkills;
    std::function<QCoro::Task<std::optional<std::vector<RunSkillSecretInput>>>(
        QWidget* parent, std::vector<SkillSecretInputRequirement> requirements)>
        askSecrets;

    // Whether the provider is among the usable LLM providers, freshly listed; errors count as ready.
    std::function<QCoro::Task<bool>(QString providerId)> isProviderReady;
    std::function<QCoro::Task<bool>()> isSameMachine;
    std::function<QCoro::Task<brivanta::facade::llm::Attachment>(PendingChatAttachment attachment, QString projectId)>
        uploadAttachment;

    std::shared_ptr<ChatFilePicker> filePicker;
    std::shared_ptr<PlatformClipboardImageReader> clipboard;
    std::function<void(QString location)> navigate;
    AppFeedbackNotifier* feedback = nullptr;

    // The rows the conversation tools add to the composer, each built once for it and following its
    // stateChanged(): the context bar at the top of the box (none: a plain attachment switch) and
    // the processing panel below the attachments.
    std::function<QWidget*(ChatInput& composer)> contextBar;
    std::function<QWidget*(ChatInput& composer)> processingPanel;
};

// The app's composer services of a provider scope. The clipboard reader is the scope's
// clipboardImageReaderProvider (no host channel: none). The voice LLM is left to the app's wiring,
// which knows the voice chain.
ComposerServices composerServicesFor(ProviderContainer& scope);

// The host's clipboard channel for the composer; the runner's wiring overrides it with one over
// the registry's "brivanta/clipboard_image" channel.
extern const Provider<std::shared_ptr<PlatformClipboardImageReader>> clipboardImageReaderProvider;

} // namespace tolvane
