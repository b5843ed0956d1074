#pragma once

// The dictionary tab's lists, cached per language and space, and the one operation state that
// every write reports through (also reached as analysisOperationProvider).
//
//   const auto& words = ref.watch(stopwordsProvider(language));          // follows the active space
//   const auto& page = ref.watch(dictionaryEntriesProvider({dictionaryId, keyword, 50, 0}));
//   launchGuarded(ref.read(dictionaryOperationProvider).importDictionary(path, language, DictionaryType::stopword));

#include "features/analysis_assets/domain/dictionary_view_models.h"
#include "features/analysis_assets/state/dictionary_operation_notifier.h"
#include "features/analysis_assets/state/following_value_notifier.h"

#include "features/lan_share/state/reloadable_value_notifier.h"

#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "core/state/ref.h"

#include <QList>
#include <QStringList>

#include <tuple>
#include <utility>

namespace tolvane {

class ProviderContainer;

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

// The same lists for the active space at the moment: made again when the active space changes,
// while the lists of other spaces stay cached.
extern const NotifierProviderFamily<FollowingValueNotifier<QList<DictionaryInfo>>, QString> dictionariesProvider;
extern const NotifierProviderFamily<FollowingValueNotifier<QStringList>, QString> stopwordsProvider;
extern const NotifierProviderFamily<FollowingValueNotifier<QList<SynonymGroup>>, QString> synonymGroupsProvider;

// One page of a dictionary's entries; the custom dictionary view asks for pages of 50.
struct DictionaryEntriesQuery {
    QString dictionaryId;
    QString keyword;
    int limit = 50;
    int offset = 0;

    friend bool operator<(const DictionaryEntriesQuery& a, const DictionaryEntriesQuery& b)
    {
        return std::tie(a.dictionaryId, a.keyword, a.limit, a.offset)
            < std::tie(b.dictionaryId, b.keyword, b.limit, b.offset);
    }
};

// Raised to make every cached entry page reload.
extern const NotifierProvider<StateHolder<int>> dictionaryEntriesRevisionProvider;
// (query, space id).
extern const NotifierProviderFamily<AsyncValueNotifier<DictionaryEntriesResult>,
    std::pair<DictionaryEntriesQuery, QString>>
    dictionaryEntriesBySpaceProvider;
extern const NotifierProviderFamily<FollowingValueNotifier<DictionaryEntriesResult>, DictionaryEntriesQuery>
    dictionaryEntriesProvider;
// The language the tab's views are keyed by; "zh" at first.
extern const NotifierProvider<StateHolder<QString>> selectedLanguageProvider;

extern const NotifierProvider<DictionaryOperationNotifier> dictionaryOperationProvider;
inline const NotifierProvider<DictionaryOperationNotifier>& analysisOperationProvider = dictionaryOperationProvider;

// The active space as every request carries it, read once.
QString readActiveAnalysisSpaceId(Ref& ref);
// The same read by a screen.
QString readActiveAnalysisSpaceId(ProviderContainer& scope);
// The same, and the calling provider is made again when the active space changes.
QString watchActiveAnalysisSpaceId(Ref& ref);
// The facade client, or the state error of a missing channel.
std::shared_ptr<const AnalysisDictionaryFacadeServiceClient> requireDictionaryClient(Ref& ref);

} // namespace tolvane
