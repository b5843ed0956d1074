#pragma once

// The task monitor's two filters, set by the screens and kept for the whole run: the selected
// category (`unspecified` for all) and the knowledge base the page was opened for (none).
//
//   scope.read(selectedCategoryProvider).setState(TaskCategory::lanUpload);

#include "features/task_monitor/domain/models/task_enums.h"

#include "core/state/notifier.h"
#include "core/state/provider.h"

#include <QString>

#include <optional>

namespace tolvane {

using TaskCategoryFilter = StateHolder<TaskCategory>;
using KnowledgeBaseIdFilter = StateHolder<std::optional<QString>>;

extern const NotifierProvider<TaskCategoryFilter> selectedCategoryProvider;
extern const NotifierProvider<KnowledgeBaseIdFilter> selectedKnowledgeBaseIdProvider;

} // namespace tolvane
