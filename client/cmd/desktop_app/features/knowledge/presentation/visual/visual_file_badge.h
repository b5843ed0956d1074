#pragma once

// One line under a file tile telling the file's state in the knowledge base's visual index:
// being read, unreadable, or the phase the node agent reports.
//
//   column->addWidget(visualFileBadge(AsyncValue<VisualFileStatus>::data(status)));

#include "features/knowledge/data/visual/visual_records.h"

#include "core/state/async_value.h"

#include <QString>

class QLabel;

namespace tolvane {

QString visualFileBadgeText(const AsyncValue<VisualFileStatus>& status);

// The badge in the small body style; it has no actions.
QLabel* visualFileBadge(const AsyncValue<VisualFileStatus>& status);

} // namespace tolvane
