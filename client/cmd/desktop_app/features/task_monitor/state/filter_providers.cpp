/*
 * Creates both holders in their unfiltered state: the unspecified category, and an empty optional
 * for the knowledge base.
 */
#include "features/task_monitor/state/filter_providers.h"

namespace tolvane {

const NotifierProvider<TaskCategoryFilter> selectedCategoryProvider{"selectedCategoryProvider",
    [](Ref&) { return std::make_unique<TaskCategoryFilter>(TaskCategory::unspecified); }};

const NotifierProvider<KnowledgeBaseIdFilter> selectedKnowledgeBaseIdProvider{"selectedKnowledgeBaseIdProvider",
    [](Ref&) { return std::make_unique<KnowledgeBaseIdFilter>(); }};

} // namespace tolvane
