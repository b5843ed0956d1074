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

class AnalysisDictionaryFacadeServiceClient : public BaseGrpcService {
public:
    using BaseGrpcService::BaseGrpcService;

    virtual QCoro::Task<brivanta::facade::analysis::GetSupportedLanguagesResponse> getSupportedLanguages(
        brivanta::facade::analysis::GetSupportedLanguagesRequest request, std::optional<std::chrono::milliseconds> timeout) const;
    virtual QCoro::Task<brivanta::facade::analysis::UpsertDictionaryResponse> upsertDictionary(
        brivanta::facade::analysis::UpsertDictionaryRequest request, std::optional<std::chrono::milliseconds> timeout) const;
    virtual QCoro::Task<brivanta::facade::analysis::DeleteDictionaryResponse> deleteDictionary(
        brivanta::facade::analysis::DeleteDictionaryRequest request, std::optional<std::chrono::milliseconds> timeout) const;
    virtual QCoro::Task<brivanta::facade::analysis::UpdateDictionaryEnabledResponse> updateDictionaryEnabled(
        brivanta::facade::analysis::UpdateDictionaryEnabledRequest request, std::optional<std::chrono::milliseconds> timeout) const;
    virtual QCoro::Task<brivanta::facade::analysis::AddDictionaryEntriesResponse> addDictionaryEntries(
        brivanta::facade::analysis::AddDictionaryEntriesRequest request, std::optional<std::chrono::milliseconds> timeout) const;
    virtual QCoro::Task<brivanta::facade::analysis::RemoveDictionaryEntriesResponse> removeDictionaryEntries(
        brivanta::facade::analysis::RemoveDictionaryEntriesRequest request, std::optional<std::chrono::milliseconds> timeout) const;
    virtual QCoro::Task<brivanta::facade::analysis::UpdateDictionaryEntryResponse> updateDictionaryEntry(
        brivanta::facade::analysis::UpdateDictionaryEntryRequest request, std::optional<std::chrono::milliseconds> timeout) const;
    virtual QCoro::Task<brivanta::facade::analysis::ListDictionariesResponse> listDictionaries(
        brivanta::facade::analysis::ListDictionariesRequest request, std::optional<std::chrono::milliseconds> timeout) const;
    virtual QCoro::Task<brivanta::facade::analysis::QueryEntriesResponse> queryEntries(
        brivanta::facade::analysis::QueryEntriesRequest request, std::optional<std::chrono::milliseconds> timeout) const;
    virtual QCoro::Task<brivanta::facade::analysis::AddStopwordsResponse> addStopwords(
        brivanta::facade::analysis::AddStopwordsRequest request, std::optional<std::chrono::milliseconds> timeout) const;
    virtual QCoro::Task<brivanta::facade::analysis::RemoveStopwordsResponse> removeStopwords(
        brivanta::facade::analysis::RemoveStopwordsRequest request, std::optional<std::chrono::milliseconds> timeout) const;
    virtual QCoro::Task<brivanta::facade::analysis::GetStopwordsResponse> getStopwords(
        brivanta::facade::analysis::GetStopwordsRequest request, std::optional<std::chrono::milliseconds> timeout) const;
    virtual QCoro::Task<brivanta::facade::analysis::UpsertSynonymGroupResponse> upsertSynonymGroup(
        brivanta::facade::analysis::UpsertSynonymGroupRequest request, std::optional<std::chrono::milliseconds> timeout) const;
    virtual QCoro::Task<brivanta::facade::analysis::DeleteSynonymGroupResponse> deleteSynonymGroup(
        brivanta::facade::analysis::DeleteSynonymGroupRequest request, std::optional<std::chrono::milliseconds> timeout) const;
    virtual QCoro::Task<brivanta::facade::analysis::ListSynonymGroupsResponse> listSynonymGroups(
        brivanta::facade::analysis::ListSynonymGroupsRequest request, std::optional<std::chrono::milliseconds> timeout) const;
    virtual QCoro::Task<brivanta::facade::analysis::ListFacadeAnalysisAssetsResponse> listAnalysisAssets(
        brivanta::facade::analysis::ListFacadeAnalysisAssetsRequest request, std::optional<std::chrono::milliseconds> timeout) const;
    virtual QCoro::Task<brivanta::facade::analysis::GetFacadeAnalysisAssetContentResponse> getAnalysisAssetContent(
        brivanta::facade::analysis::GetFacadeAnalysisAssetContentRequest request, std::optional<std::chrono::milliseconds> timeout) const;
    virtual QCoro::Task<brivanta::facade::analysis::UpsertFacadeAnalysisAssetResponse> upsertAnalysisAsset(
        brivanta::facade::analysis::UpsertFacadeAnalysisAssetRequest request, std::optional<std::chrono::milliseconds> timeout) const;
    virtual QCoro::Task<brivanta::facade::analysis::DeleteFacadeAnalysisAssetResponse> deleteAnalysisAsset(
        brivanta::facade::analysis::DeleteFacadeAnalysisAssetRequest request, std::optional<std::chrono::milliseconds> timeout) const;
    virtual QCoro::Task<brivanta::facade::analysis::ListAnalysisRuleFormOptionsResponse> listAnalysisRuleFormOptions(
        brivanta::facade::analysis::ListAnalysisRuleFormOptionsRequest request, std::optional<std::chrono::milliseconds> timeout) const;

    // Sends the frames in order, closes the sending side and waits for the single reply.
    virtual QCoro::Task<brivanta::facade::analysis::ImportDictionaryResponse> importDictionary(
        QList<brivanta::facade::analysis::ImportDictionaryRequest> frames,
        std::optional<std::chrono::milliseconds> timeout) const;
    // Each reply in arrival order; the call's own status ends the stream.
    virtual StreamCallPtr<brivanta::facade::analysis::ExportDictionaryRequest,
        brivanta::facade::analysis::ExportDictionaryResponse>
    exportDictionary(brivanta::facade::analysis::ExportDictionaryRequest request,
        std::optional<std::chrono::milliseconds> timeout,
        StreamHandlers<brivanta::facade::analysis::ExportDictionaryResponse> handlers) const;

protected:
    QString serviceName() const override { return QStringLiteral("AnalysisDictionaryFacadeServiceClient"); }
};

} // namespace tolvane
