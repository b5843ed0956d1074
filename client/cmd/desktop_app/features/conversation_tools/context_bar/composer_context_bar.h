#pragma once

// The top row of the composer box: what the next turn carries and how its run behaves. The goal
// control (agent projects), the attachment switch, the project's knowledge bases and skills, and
// the reasoning, collaboration (agent projects) and web search toggles, wrapping onto further
// lines when narrow. It follows the current project itself; the composer tells it whether the
// attachment panel is open and takes the requests to open or close it.
//
//   auto* bar = new ComposerContextBar(scope);
//   connect(bar, &ComposerContextBar::attachmentsToggleRequested, input, &ChatInput::toggleAttachments);
//   bar->setAttachmentsOpen(input->attachmentsShown());

#include "features/chat/domain/chat_project.h"
#include "features/run_workspace/goals/goal_composer_control.h"

#include "core/state/subscription.h"

#include <QPointer>
#include <QWidget>

#include <optional>

namespace tolvane {

class CollaborationModeToggle;
class ContextActionButton;
class FlowLayout;
class ProviderContainer;
class ReasoningEffortToggle;
class WebSearchModeToggle;

class ComposerContextBar : public QWidget {
    Q_OBJECT
public:
    explicit ComposerContextBar(ProviderContainer& scope, QWidget* parent = nullptr);

    void setAttachmentsOpen(bool open);

    bool isCompact() const { return compact_; }
    ContextActionButton* attachmentButton() const { return attachment_; }
    ContextActionButton* knowledgeBaseButton() const { return knowledgeBases_; }
    ContextActionButton* skillButton() const { return skills_; }
    // Null unless the project is an agent project.
    GoalComposerControl* goalControl() const { return goal_; }
    CollaborationModeToggle* collaborationToggle() const { return collaboration_; }
    ReasoningEffortToggle* reasoningToggle() const { return reasoning_; }
    WebSearchModeToggle* webSearchToggle() const { return webSearch_; }

signals:
    void attachmentsToggleRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    std::optional<ChatProject> project() const;

    ProviderContainer& scope_;
    FlowLayout* flow_;
    ContextActionButton* attachment_;
    ContextActionButton* knowledgeBases_;
    ContextActionButton* skills_;
    ReasoningEffortToggle* reasoning_;
    CollaborationModeToggle* collaboration_;
    WebSearchModeToggle* webSearch_;
    QPointer<GoalComposerControl> goal_;
    bool compact_ = false;
    bool attachmentsOpen_ = false;
    Subscription projectWatch_;
};

} // namespace tolvane
