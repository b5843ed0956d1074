#pragma once

// What a turn sent from the chat page carries besides its text and attachments: the current
// project's tools and skills and its active goal, and the composer's reasoning effort,
// collaboration mode and web search switch. All are read when the run starts, so a choice made
// just before sending goes with that send. Every message list the scope builds is bound (a reload
// builds a new one).
//
//   new ComposerRunChoices(scope, sources, page);   // lives as long as the page

#include "features/chat/controller/run_start_sources.h"
#include "features/chat/state/message_list_scope.h"

#include "features/llm/data/runs/run_reasoning_effort.h"
#include "features/chat/engine/run_start.h"
#include "features/model_providers/data/model_reasoning_capabilities.h"

#include "core/state/subscription.h"

#include <QObject>
#include <QPointer>

namespace tolvane {

class MessageListNotifier;
class ProviderContainer;

// The model of the current project as the provider list describes it; reasoning off without a
// project, while the list loads, or for a provider it does not hold.
ModelReasoningCapabilities currentModelReasoningCapabilities(ProviderContainer& scope);
// The composer's choice where that model supports it, else `automatic`.
RunReasoningEffort currentReasoningEffort(ProviderContainer& scope);

class ComposerRunChoices : public QObject {
    Q_OBJECT
public:
    ComposerRunChoices(ProviderContainer& scope, RunStartSources sources, QObject* parent);

    // Leaves the start as it is unless the current project is the one of `conversation`.
    void fill(const MessageListScope& conversation, RunStart& start) const;

private:
    void bind();

    ProviderContainer& scope_;
    RunStartSources sources_;
    QPointer<MessageListNotifier> bound_;
    Subscription listWatch_;
};

} // namespace tolvane
