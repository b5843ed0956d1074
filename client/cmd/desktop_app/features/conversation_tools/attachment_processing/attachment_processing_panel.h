#pragma once

// The composer's panel, below the attachments, in which the user decides whether the attached
// files are parsed here (only the selected content goes to the AI provider) or processed in the
// cloud of the project's provider, and narrows what is used of each file. The cloud is offered only
// with a file policy loaded for the provider and routing scope in force; each load has a
// generation, so only the newest may set the policy, and any change of provider or scope returns
// every attachment to local processing after the next frame. It changes the attachments only by
// reporting whole new lists.
//
//   auto* panel = new AttachmentProcessingPanel(scope, loader, [&](PendingChatAttachments next) { ... }, openFiles);
//   panel->setInputs({.providerId = project.providerId, .attachments = attachments, .enabled = !generating});

#include "features/chat/presentation/composer/attachments/pending_chat_attachment.h"

#include "core/file/processing/file_processing_destination.h"
#include "core/services/capability_routing_scope.h"
#include "core/state/subscription.h"

#include "brivanta/facade/llm/runs.pb.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace tolvane {

class AttachmentSelectionEditor;
class FileProcessingSelector;
class ProviderContainer;

namespace llm = brivanta::facade::llm;

struct AttachmentProcessingInputs {
    QString providerId;  // empty without a project provider
    PendingChatAttachments attachments;
    bool enabled = true;  // false while a run generates
    bool sameMachine = true;
};

class AttachmentProcessingPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxBodyHeight = 360;

    using PolicyLoader = std::function<QCoro::Task<llm::ProviderFilePolicy>(QString providerId, CapabilityRoutingScope scope)>;
    using ChangeHandler = std::function<void(PendingChatAttachments)>;
    // The provider files dialog, given a copy of the policy.
    using ProviderFilesOpener = std::function<void(QWidget* context, llm::ProviderFilePolicy policy)>;

    AttachmentProcessingPanel(ProviderContainer& scope, PolicyLoader loadPolicy, ChangeHandler onChanged,
        ProviderFilesOpener openProviderFiles = {}, QWidget* parent = nullptr);

    void setInputs(AttachmentProcessingInputs inputs);
    const AttachmentProcessingInputs& inputs() const { return inputs_; }

    int generation() const { return generation_; }
    const std::optional<llm::ProviderFilePolicy>& policy() const { return policy_; }
    // The policy shown: the kept one while its scope is in force.
    std::optional<llm::ProviderFilePolicy> usablePolicy() const;

    bool isExpanded() const;
    void setExpanded(bool expanded);
    // The selector's choice; ignored while disabled.
    void chooseMode(FileProcessingMode mode);

    FileProcessingSelector* selector() const { return selector_; }
    QPushButton* manageButton() const { return manage_; }
    QList<AttachmentSelectionEditor*> editors() const;

private:
    std::optional<CapabilityRoutingScope> currentScope() const;
    void reload();
    QCoro::Task<void> load(int noted, QString providerId, CapabilityRoutingScope used);
    void render();
    void syncEditors();

    ProviderContainer& scope_;
    PolicyLoader loadPolicy_;
    ChangeHandler onChanged_;
    ProviderFilesOpener openProviderFiles_;
    AttachmentProcessingInputs inputs_;
    std::optional<llm::ProviderFilePolicy> policy_;
    std::optional<CapabilityRoutingScope> seenScope_;
    int generation_ = 0;
    bool started_ = false;

    QWidget* header_;
    QLabel* chevron_;
    QScrollArea* body_;
    QLabel* remote_;
    FileProcessingSelector* selector_;
    QVBoxLayout* editorColumn_;
    QHash<QString, AttachmentSelectionEditor*> editors_;
    QPushButton* manage_;
    Subscription scopeWatch_;
};

// The policy through the agent facade, only when it belongs to the scope in force.
AttachmentProcessingPanel::PolicyLoader grpcProviderFilePolicyLoader();

} // namespace tolvane
