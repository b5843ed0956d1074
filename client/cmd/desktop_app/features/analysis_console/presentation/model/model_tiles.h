#pragma once

// The rows of the model lists: a spaCy or fastText model with its status, facts, the progress
// of a running download and its actions.

#include "features/analysis_console/data/analysis_model_records.h"
#include "features/analysis_console/data/model_download_progress.h"

#include <QList>

#include <optional>

class QWidget;

namespace tolvane {

class ProviderContainer;

QWidget* spacyStatisticsCard(const QList<AnalysisModel>& models);
QWidget* spacyModelTile(ProviderContainer& scope, const AnalysisModel& model);
QWidget* fastTextModelTile(ProviderContainer& scope, const FastTextModel& model);

} // namespace tolvane
