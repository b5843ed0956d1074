#pragma once

// The progress of one model download inside a model tile: the bar and percentage, the bytes and
// speed, and the worker's message with a spinner, check or error mark.

#include "features/analysis_console/data/model_download_progress.h"

class QWidget;

namespace tolvane {

QWidget* downloadProgressWidget(const ModelDownloadProgress& progress);

} // namespace tolvane
