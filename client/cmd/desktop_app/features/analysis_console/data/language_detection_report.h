#pragma once

// The result text of a language detection run; the worker's names and codes as received.

#include "brivanta/client/plugins/analysis/analysis_language.pb.h"

#include <QString>

namespace tolvane {

QString languageDetectionReport(const brivanta::client::plugins::analysis::DetectLanguageResponse& response);

} // namespace tolvane
