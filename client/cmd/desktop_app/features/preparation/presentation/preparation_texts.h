#pragma once

// Texts of the preparation views: task labels, plan sizes and the selection rules they share.

#include "brivanta/facade/models/preparation.pb.h"

#include <QString>

namespace tolvane {

namespace fm = brivanta::facade::models;

// "preparation.task_<n>"; an unknown task reads "未知任务".
QString taskLabel(int task);

// Below 1 MB the ceiling in KB ("1024 KB"), else MB with one decimal ("1.0 MB"); an incomplete
// total says so.
QString preparationSizeText(const fm::PreparationByteTotal& total);

bool hasTask(const fm::PreparationSelection& selection, fm::PreparationTask task);
// Text knowledge, scanned knowledge or image search.
bool hasKnowledgeTask(const fm::PreparationSelection& selection);

} // namespace tolvane
