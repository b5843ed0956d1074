#pragma once

// The node agent's analysis dictionary facade. Not a plug-in client: it carries no plug-in
// headers and asks the connector for its channel at every call, so a reconnect is followed.
//
//   auto reply = co_await client.getSupportedLanguages({}, std::chrono::seconds(10));
//
// A failed call throws the public failure of the call; a reply's error record is the caller's
// to read (hasFailure of core/services/error_record.h).

#include "core/services/base_grpc_service.h"

#include "brivanta/facade/analysis/analysis_dictionary_facade.pb.h"

#include <QList>

namespace tolvane {

namespace fa = brivanta::facade::analysis;

class AnalysisDictionaryFacadeServiceClient : public BaseGrpcService {
public:
    using BaseGrpcService::BaseGrpcService;

    virtual QCoro::Task<fa::GetSupportedLanguagesResponse> getSupportedLanguages(
        fa::GetSupportedLanguagesRequest request, std::optional<std::chrono::milliseconds> timeout) const;
    virtual QCoro::Task<fa::UpsertDictionaryResponse> upsertDictionary(
        fa::UpsertDictionaryRequest request, std::optional<std::chrono::milliseconds> timeout) const;
    virtual QCoro::Task<fa::DeleteDictionaryResponse> deleteDictionary(
        fa::DeleteDictionaryRequest request, std::optional<std::chrono::milliseconds> timeout) const;
    virtual QCoro::Task<fa::UpdateDictionaryEnabledResponse> updateDictionaryEnabled(
        fa::UpdateDictionaryEnabledRequest request, std::optional<std::chrono::milliseconds> timeout) const;
    virtual QCoro::Task<fa::AddDictionaryEntriesResponse> addDictionaryEntries(
        fa::AddDictionaryEntriesRequest request, std::optional<std::chrono::milliseconds> timeout) const;
    virtual QCoro::Task<fa::RemoveDictionaryEntriesResponse> removeDictionaryEntries(
        fa::RemoveDictionaryEntriesRequest request, std::optional<std::chrono::milliseconds> timeout) const;
    virtual QCoro::Task<fa::UpdateDictionaryEntryResponse> updateDictionaryEntry(
        fa::UpdateDictionaryEntryRequest request, std::optional<std::chrono::milliseconds> timeout) const;
    virtual QCoro::Task<fa::ListDictionariesResponse> listDictionaries(
        fa::ListDictionariesRequest request, std::optional<std::chrono::milliseconds> timeout) const;
    virtual QCoro::Task<fa::QueryEntriesResponse> queryEntries(
        fa::QueryEntriesRequest request, std::optional<std::chrono::milliseconds> timeout) const;
    virtual QCoro::Task<fa::AddStopwordsResponse> addStopwords(
        fa::AddStopwordsRequest request, std::optional<std::chrono::milliseconds> timeout) const;
    virtual QCoro::Task<fa::RemoveStopwordsResponse> removeStopwords(
        fa::RemoveStopwordsRequest request, std::optional<std::chrono::milliseconds> timeout) const;
    virtual QCoro::Task<fa::GetStopwordsResponse> getStopwords(
        fa::GetStopwordsRequest request, std::optional<std::chrono::milliseconds> timeout) const;
    virtual QCoro::Task<fa::UpsertSynonymGroupResponse> upsertSynonymGroup(
        fa::UpsertSynonymGroupRequest request, std::optional<std::chrono::milliseconds> timeout) const;
    virtual QCoro::Task<fa::DeleteSynonymGroupResponse> deleteSynonymGroup(
        fa::DeleteSynonymGroupRequest request, std::optional<std::chrono::milliseconds> timeout) const;
    virtual QCoro::Task<fa::ListSynonymGroupsResponse> listSynonymGroups(
        fa::ListSynonymGroupsRequest request, std::optional<std::chrono::milliseconds> timeout) const;
    virtual QCoro::Task<fa::ListFacadeAnalysisAssetsResponse> listAnalysisAssets(
        fa::ListFacadeAnalysisAssetsRequest request, std::optional<std::chrono::milliseconds> timeout) const;
    virtual QCoro::Task<fa::GetFacadeAnalysisAssetContentResponse> getAnalysisAssetContent(
        fa::GetFacadeAnalysisAssetContentRequest request, std::optional<std::chrono::milliseconds> timeout) const;
    virtual QCoro::Task<fa::UpsertFacadeAnalysisAssetResponse> upsertAnalysisAsset(
        fa::UpsertFacadeAnalysisAssetRequest request, std::optional<std::chrono::milliseconds> timeout) const;
    virtual QCoro::Task<fa::DeleteFacadeAnalysisAssetResponse> deleteAnalysisAsset(
        fa::DeleteFacadeAnalysisAssetRequest request, std::optional<std::chrono::milliseconds> timeout) const;
    virtual QCoro::Task<fa::ListAnalysisRuleFormOptionsResponse> listAnalysisRuleFormOptions(
        fa::ListAnalysisRuleFormOptionsRequest request, std::optional<std::chrono::milliseconds> timeout) const;

    // Sends the frames in order, closes the sending side and waits for the single reply.
    virtual QCoro::Task<fa::ImportDictionaryResponse> importDictionary(
        QList<fa::ImportDictionaryRequest> frames,
        std::optional<std::chrono::milliseconds> timeout) const;
    // Each reply in arrival order; the call's own status ends the stream.
    virtual StreamCallPtr<fa::ExportDictionaryRequest,
        fa::ExportDictionaryResponse>
    exportDictionary(fa::ExportDictionaryRequest request,
        std::optional<std::chrono::milliseconds> timeout,
        StreamHandlers<fa::ExportDictionaryResponse> handlers) const;

protected:
    QString serviceName() const override { return QStringLiteral("AnalysisDictionaryFacadeServiceClient"); }
};

} // namespace tolvane
