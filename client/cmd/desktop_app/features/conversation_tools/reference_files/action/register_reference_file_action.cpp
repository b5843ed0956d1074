/*
 * Installs a factory that turns each cited proto file it is called with into a new action widget
 * under the given parent.
 */
#include "features/conversation_tools/reference_files/action/register_reference_file_action.h"

#include "features/conversation_tools/reference_files/action/rag_reference_file_action.h"

#include "features/chat/presentation/markdown/reference_file_action.h"

namespace tolvane {

void registerRAGReferenceFileAction(AppFeedbackNotifier& feedback)
{
    setReferenceFileActionFactory([&feedback](const brivanta::facade::llm::ReferenceFile& file,
                                      const QString& threadId, const QString& messageId, QWidget* parent) -> QWidget* {
        // Each widget gets its own set of services, while all share the captured notifier.
        return new RAGReferenceFileAction(ReferenceFile::fromProto(file), threadId, messageId,
            ReferenceFileActionServices::live(feedback), parent);
    });
}

} // namespace tolvane
