/*
 * Defines two coroutines that complete at once and hand no value back to the awaiting caller.
 */
#include "features/knowledge/presentation/detail/kb_detail_actions.h"

namespace tolvane {

QCoro::Task<void> openDirectorySync(QWidget*, ProviderContainer&, QString)
{
    co_return;
}

QCoro::Task<void> openAnalysisConflicts(QWidget*, ProviderContainer&, KnowledgeBase)
{
    co_return;
}

} // namespace tolvane
