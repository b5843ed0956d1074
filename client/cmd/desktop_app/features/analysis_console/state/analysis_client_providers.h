#pragma once

// The analysis worker's channel and its eight service clients. Each client provider yields none
// while the worker (type 20) is not running, else a client whose calls carry the worker-type
// header "20" and the routing-scope header of the scope in force when it was built; a client is
// rebuilt when the channel becomes another object or the routing scope changes.
//
//   auto client = container.read(analysisChunkClientProvider);
//   if (!client) throw StateError(QStringLiteral("Analysis channel is not available"));

#include "features/analysis_console/data/analysis_chunk_service_client.h"
#include "features/analysis_console/data/analysis_config_service_client.h"
#include "features/analysis_console/data/analysis_dependency_service_client.h"
#include "features/analysis_console/data/analysis_instance_service_client.h"
#include "features/analysis_console/data/analysis_language_service_client.h"
#include "features/analysis_console/data/analysis_metrics_service_client.h"
#include "features/analysis_console/data/analysis_model_service_client.h"
#include "features/analysis_console/data/analysis_tokenize_service_client.h"
#include "features/plugin_settings/state/frame/plugin_channel_providers.h"

#include "core/state/provider.h"

#include <memory>

namespace tolvane {

// The plug-in frame's channel holder, kept for the life of the app once read.
using AnalysisChannelNotifier = PluginChannelNotifier;
extern const NotifierProvider<AnalysisChannelNotifier> analysisChannelProvider;

extern const Provider<std::shared_ptr<const AnalysisConfigServiceClient>> analysisConfigClientProvider;
extern const Provider<std::shared_ptr<const AnalysisChunkServiceClient>> analysisChunkClientProvider;
extern const Provider<std::shared_ptr<const AnalysisLanguageServiceClient>> analysisLanguageClientProvider;
extern const Provider<std::shared_ptr<const AnalysisDependencyServiceClient>> analysisDependencyClientProvider;
extern const Provider<std::shared_ptr<const AnalysisTokenizeServiceClient>> analysisTokenizeClientProvider;
extern const Provider<std::shared_ptr<const AnalysisInstanceServiceClient>> analysisInstanceClientProvider;
extern const Provider<std::shared_ptr<const AnalysisMetricsServiceClient>> analysisMetricsClientProvider;
extern const Provider<std::shared_ptr<const AnalysisModelServiceClient>> analysisModelClientProvider;

} // namespace tolvane
