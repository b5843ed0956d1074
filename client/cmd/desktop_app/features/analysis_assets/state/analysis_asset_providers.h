#pragma once

// The dictionary tab's text and rule assets: the list of one type and language (following the
// active space), one asset's content or structured payload, and the rule form's option lists
// (in the application's language, not the tab's).
//
//   const auto& assets = ref.watch(analysisTextAssetsProvider({type, QStringLiteral("zh")}));
//   auto& payload = ref.read(analysisAssetPayloadProvider({assetId, type, language, spaceId}));

#include "features/analysis_assets/domain/analysis_asset_view_models.h"
#include "features/analysis_assets/state/following_value_notifier.h"

#include "features/lan_share/state/reloadable_value_notifier.h"

#include "core/state/async_value_notifier.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"

#include "brivanta/common/language.pb.h"
#include "brivanta/facade/analysis/analysis_dictionary_facade.pb.h"

#include <QList>

#include <memory>
#include <tuple>

namespace tolvane {

// (type, language); the by-space key adds the normalised space id.
using AnalysisAssetListKey = std::pair<AnalysisAssetType, QString>;
using AnalysisAssetListBySpaceKey = std::tuple<AnalysisAssetType, QString, QString>;

struct AnalysisAssetContentKey {
    QString assetId;
    AnalysisAssetType type = brivanta::client::node_agent::sync::ANALYSIS_ASSET_TYPE_UNSPECIFIED;
    QString language;
    QString spaceId;   // normalised when the request is made

    friend bool operator<(const AnalysisAssetContentKey& a, const AnalysisAssetContentKey& b)
    {
        return std::tie(a.assetId, a.type, a.language, a.spaceId) < std::tie(b.assetId, b.type, b.language, b.spaceId);
    }
};

// Shared and never changed once loaded (messages do not compare).
using AnalysisAssetPayload = std::shared_ptr<const brivanta::facade::analysis::FacadeAnalysisAssetContentPayload>;

extern const NotifierProviderFamily<ReloadableValueNotifier<QList<AnalysisTextAsset>>, AnalysisAssetListBySpaceKey>
    analysisTextAssetsBySpaceProvider;
extern const NotifierProviderFamily<FollowingValueNotifier<QList<AnalysisTextAsset>>, AnalysisAssetListKey>
    analysisTextAssetsProvider;

// Raised after any asset write: every cached content and payload loads again.
extern const NotifierProvider<StateHolder<int>> analysisAssetContentRevisionProvider;
extern const NotifierProviderFamily<AsyncValueNotifier<QString>, AnalysisAssetContentKey>
    analysisTextAssetContentProvider;
// The response's payload, or one holding its content as text when it sent none.
extern const NotifierProviderFamily<AsyncValueNotifier<AnalysisAssetPayload>, AnalysisAssetContentKey>
    analysisAssetPayloadProvider;

// (application language, space id).
using AnalysisRuleFormOptionsKey = std::pair<brivanta::common::Language, QString>;
extern const NotifierProviderFamily<ReloadableValueNotifier<AnalysisRuleFormOptions>, AnalysisRuleFormOptionsKey>
    analysisRuleFormOptionsBySpaceProvider;
extern const NotifierProvider<FollowingValueNotifier<AnalysisRuleFormOptions>> analysisRuleFormOptionsProvider;

} // namespace tolvane
