#pragma once

// The spaCy and fastText model lists of the analysis worker, cached until invalidated and
// retried by the holders' default policy. An empty fastText catalogue is a failure ("No FastText
// models found"); an empty spaCy list is a list.
//
//   const AsyncValue<QList<FastTextModel>>& models = ref.watch(fastTextModelsProvider);
//   container.invalidate(analysisModelsProvider);   // after an operation changed the models

#include "features/analysis_console/data/analysis_model_records.h"
#include "features/analysis_console/data/analysis_model_service_client.h"

#include "core/state/async_value_notifier.h"
#include "core/state/provider.h"

#include <QList>

#include <chrono>
#include <memory>

namespace tolvane {

inline constexpr std::chrono::seconds kModelListDeadline{30};

using AnalysisModelsNotifier = AsyncValueNotifier<QList<AnalysisModel>>;
using FastTextModelsNotifier = AsyncValueNotifier<QList<FastTextModel>>;

// Counters the lists watch: a bump (after a model operation, or a retry) reloads the list.
extern const NotifierProvider<StateHolder<int>> analysisModelsRevisionProvider;
extern const NotifierProvider<StateHolder<int>> fastTextModelsRevisionProvider;

extern const NotifierProvider<AnalysisModelsNotifier> analysisModelsProvider;
extern const NotifierProvider<FastTextModelsNotifier> fastTextModelsProvider;

// The loads behind the two lists; a null client is the state error of a stopped worker.
QCoro::Task<QList<AnalysisModel>> loadAnalysisModels(std::shared_ptr<const AnalysisModelServiceClient> client);
QCoro::Task<QList<FastTextModel>> loadFastTextModels(std::shared_ptr<const AnalysisModelServiceClient> client);
// The models of the list that are installed, in its order: the ones a detector can use.
QList<FastTextModel> installedFastTextModels(const QList<FastTextModel>& models);

} // namespace tolvane
