#pragma once

// The analysis dictionary facade client and the cached list of languages the analysis worker
// serves (kept until invalidated; a failed load is retried by the holders' default policy).
//
//   const AsyncValue<QList<SupportedLanguage>>& languages = ref.watch(supportedLanguagesProvider);

#include "features/analysis_assets/data/analysis_dictionary_facade_service_client.h"
#include "features/analysis_assets/domain/supported_language.h"

#include "core/state/async_value_notifier.h"
#include "core/state/provider.h"

#include <QList>

#include <memory>

namespace tolvane {

using SupportedLanguagesNotifier = AsyncValueNotifier<QList<SupportedLanguage>>;

// On the connector's channel; none only when a test says so.
extern const Provider<std::shared_ptr<const AnalysisDictionaryFacadeServiceClient>> analysisDictionaryClientProvider;
extern const NotifierProvider<SupportedLanguagesNotifier> supportedLanguagesProvider;

// Throws the state error of a missing channel when `client` is none: every dictionary and asset
// load fails with the same text.
void requireDictionaryChannel(const std::shared_ptr<const AnalysisDictionaryFacadeServiceClient>& client);

// One load of the list through `client` (none: the state error of a missing channel).
QCoro::Task<QList<SupportedLanguage>> loadSupportedLanguages(
    std::shared_ptr<const AnalysisDictionaryFacadeServiceClient> client);

} // namespace tolvane
