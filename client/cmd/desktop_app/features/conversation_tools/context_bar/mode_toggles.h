#pragma once

// The three mode toggles at the end of the composer's context bar. Each shows one setting and
// writes it where the run engine reads it when a run starts: the reasoning effort (one for the
// whole app), the collaboration mode of the current thread (agent projects only) and the saved
// web search switch. Their glyph is in the primary colour while the setting is in force.
//
//   row->addWidget(new ReasoningEffortToggle(scope));

#include "features/llm/data/runs/run_reasoning_effort.h"
#include "features/chat/engine/run_start.h"
#include "features/model_providers/data/model_reasoning_capabilities.h"
#include "features/mcp/data/web_search_config.h"

#include "core/state/subscription.h"

#include <QCoro/QCoroTask>
#include <QToolButton>

#include <optional>

class QMenu;

namespace tolvane {

class ProviderContainer;

// The effort's name as keys and labels spell it.
QString reasoningEffortName(RunReasoningEffort effort);
QString collaborationModeName(RunCollaborationMode mode);

// `automatic` and then what the model supports, in the capabilities' order.
QList<RunReasoningEffort> offeredReasoningEfforts(const ModelReasoningCapabilities& capabilities);

class ReasoningEffortToggle : public QToolButton {
    Q_OBJECT
public:
    explicit ReasoningEffortToggle(ProviderContainer& scope, QWidget* parent = nullptr);

    RunReasoningEffort effective() const;
    ModelReasoningCapabilities capabilities() const;
    QMenu* entries() const { return menu_; }
    void choose(RunReasoningEffort effort);

private:
    void refresh();
    void rebuildEntries();

    ProviderContainer& scope_;
    QMenu* menu_;
    Subscription effortWatch_, projectWatch_, providersWatch_;
};

class CollaborationModeToggle : public QToolButton {
    Q_OBJECT
public:
    explicit CollaborationModeToggle(ProviderContainer& scope, QWidget* parent = nullptr);

    RunCollaborationMode mode() const;
    QMenu* entries() const { return menu_; }
    void choose(RunCollaborationMode mode);

private:
    QString threadId() const;
    void refresh();

    ProviderContainer& scope_;
    QMenu* menu_;
    Subscription modesWatch_, projectWatch_;
};

class WebSearchModeToggle : public QToolButton {
    Q_OBJECT
public:
    explicit WebSearchModeToggle(ProviderContainer& scope, QWidget* parent = nullptr);

    // None until the saved configuration arrived.
    std::optional<WebSearchConfig> config() const;
    // Saves the configuration with `enabled` flipped.
    QCoro::Task<void> toggle();

private:
    void refresh();

    ProviderContainer& scope_;
    Subscription configWatch_;
    bool saving_ = false;
};

} // namespace tolvane
