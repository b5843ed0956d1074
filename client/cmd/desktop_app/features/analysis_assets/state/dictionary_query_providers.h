#pragma once

// The dictionary tab's lists, cached per language and space, and the one operation state that
// every write reports through (also reached as analysisOperationProvider).
//
//   const auto& words = ref.watch(stopwordsBySpaceProvider({language, spaceId}));
//   launchGuarded(ref.read(dictionaryOperationProvider).importDictionary(path, language, DictionaryType::stopword));

#include "features/analysis_assets/domain/dictionary_view_models.h"
#include "features/analysis_assets/state/dictionary_operation_notifier.h"

#include "features/lan_share/state/reloadable_value_notifier.h"

#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "core/state/ref.h"

#include <QList>
#include <QStringList>

#include <utility>

namespace tolvane {

// (language, space id); the space id already normalised.
using AnalysisLanguageSpaceKey = std::pair<QString, QString>;

extern const NotifierProviderFamily<ReloadableValueNotifier<QList<DictionaryInfo>>,
    AnalysisLanguageSpaceKey>
    dictionariesBySpaceProvider;
extern const NotifierProviderFamily<ReloadableValueNotifier<QStringList>, AnalysisLanguageSpaceKey>
    stopwordsBySpaceProvider;
extern const NotifierProviderFamily<ReloadableValueNotifier<QList<SynonymGroup>>,
    AnalysisLanguageSpaceKey>
    synonymGroupsBySpaceProvider;
// Raised to make every cached entry page reload.
extern const NotifierProvider<StateHolder<int>> dictionaryEntriesRevisionProvider;
// The language the tab's views are keyed by; "zh" at first.
extern const NotifierProvider<StateHolder<QString>> selectedLanguageProvider;

extern const NotifierProvider<DictionaryOperationNotifier> dictionaryOperationProvider;
inline const NotifierProvider<DictionaryOperationNotifier>& analysisOperationProvider = dictionaryOperationProvider;

// The active space as every request carries it, read once.
QString readActiveAnalysisSpaceId(Ref& ref);
// The facade client, or the state error of a missing channel.
std::shared_ptr<const AnalysisDictionaryFacadeServiceClient> requireDictionaryClient(Ref& ref);

} // namespace tolvane
