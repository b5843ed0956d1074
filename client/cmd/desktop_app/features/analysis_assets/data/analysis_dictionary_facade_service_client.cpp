/*
 * Sends the calls of the analysis dictionary facade over gRPC, with one method per rpc. The unary
 * methods share one path: method() builds the full rpc name, createCallOptions() turns the timeout
 * into options, and callUnary() returns the task that the caller awaits. Two methods differ:
 * importDictionary() streams frames up and awaits a single reply, and exportDictionary() streams
 * replies down to handlers. No method here checks the request or keeps state between calls, so
 * messages go out as the caller filled them.
 */
#include "features/analysis_assets/data/analysis_dictionary_facade_service_client.h"

#include "core/grpc/pending_value.h"

namespace tolvane {

namespace fa = brivanta::facade::analysis;

namespace {

// Joins the service path and the bare rpc name: "QueryEntries" gives
// "/brivanta.facade.analysis.AnalysisDictionaryFacadeService/QueryEntries". The name is plain
// text, so a misspelt one still compiles and fails only when called.
std::string method(const char* name)
{
    return std::string("/brivanta.facade.analysis.AnalysisDictionaryFacadeService/") + name;
}

} // namespace


// Pattern for the unary methods below. It is no coroutine itself: it hands on the task of
// callUnary(), so the options are built when the method is called, not when the task is awaited.
// The request is taken by value and moved on, which spares a copy if the caller moves it in. An
// absent timeout is passed on as absent; no default is set here.
QCoro::Task<fa::GetSupportedLanguagesResponse> AnalysisDictionaryFacadeServiceClient::getSupportedLanguages(
    fa::GetSupportedLanguagesRequest request, std::optional<std::chrono::milliseconds> timeout) const
{
    return callUnary<fa::GetSupportedLanguagesRequest, fa::GetSupportedLanguagesResponse>(
        method("GetSupportedLanguages"), std::move(request), createCallOptions(timeout));
}

QCoro::Task<fa::UpsertDictionaryResponse> AnalysisDictionaryFacadeServiceClient::upsertDictionary(
    fa::UpsertDictionaryRequest request, std::optional<std::chrono::milliseconds> timeout) const
{
    return callUnary<fa::UpsertDictionaryRequest, fa::UpsertDictionaryResponse>(
        method("UpsertDictionary"), std::move(request), createCallOptions(timeout));
}

QCoro::Task<fa::DeleteDictionaryResponse> AnalysisDictionaryFacadeServiceClient::deleteDictionary(
    fa::DeleteDictionaryRequest request, std::optional<std::chrono::milliseconds> timeout) const
{
    return callUnary<fa::DeleteDictionaryRequest, fa::DeleteDictionaryResponse>(
        method("DeleteDictionary"), std::move(request), createCallOptions(timeout));
}

// When adding a method after this model, change the message types and the rpc name together. The
// compiler ties the types to the signature, but not the string: "DeleteDictionary" left in here
// would build and reach the wrong rpc.
QCoro::Task<fa::UpdateDictionaryEnabledResponse> AnalysisDictionaryFacadeServiceClient::updateDictionaryEnabled(
    fa::UpdateDictionaryEnabledRequest request, std::optional<std::chrono::milliseconds> timeout) const
{
    return callUnary<fa::UpdateDictionaryEnabledRequest, fa::UpdateDictionaryEnabledResponse>(
        method("UpdateDictionaryEnabled"), std::move(request), createCallOptions(timeout));
}

QCoro::Task<fa::AddDictionaryEntriesResponse> AnalysisDictionaryFacadeServiceClient::addDictionaryEntries(
    fa::AddDictionaryEntriesRequest request, std::optional<std::chrono::milliseconds> timeout) const
{
    return callUnary<fa::AddDictionaryEntriesRequest, fa::AddDictionaryEntriesResponse>(
        method("AddDictionaryEntries"), std::move(request), createCallOptions(timeout));
}

QCoro::Task<fa::RemoveDictionaryEntriesResponse> AnalysisDictionaryFacadeServiceClient::removeDictionaryEntries(
    fa::RemoveDictionaryEntriesRequest request, std::optional<std::chrono::milliseconds> timeout) const
{
    return callUnary<fa::RemoveDictionaryEntriesRequest, fa::RemoveDictionaryEntriesResponse>(
        method("RemoveDictionaryEntries"), std::move(request), createCallOptions(timeout));
}

QCoro::Task<fa::UpdateDictionaryEntryResponse> AnalysisDictionaryFacadeServiceClient::updateDictionaryEntry(
    fa::UpdateDictionaryEntryRequest request, std::optional<std::chrono::milliseconds> timeout) const
{
    return callUnary<fa::UpdateDictionaryEntryRequest, fa::UpdateDictionaryEntryResponse>(
        method("UpdateDictionaryEntry"), std::move(request), createCallOptions(timeout));
}

// The reply is returned as the whole message, not unpacked into a list, so callers read its fields
// themselves.
QCoro::Task<fa::ListDictionariesResponse> AnalysisDictionaryFacadeServiceClient::listDictionaries(
    fa::ListDictionariesRequest request, std::optional<std::chrono::milliseconds> timeout) const
{
    return callUnary<fa::ListDictionariesRequest, fa::ListDictionariesResponse>(
        method("ListDictionaries"), std::move(request), createCallOptions(timeout));
}

// One call brings one reply; nothing here asks for a further part, so a caller that wants more
// must call again with another request.
QCoro::Task<fa::QueryEntriesResponse> AnalysisDictionaryFacadeServiceClient::queryEntries(
    fa::QueryEntriesRequest request, std::optional<std::chrono::milliseconds> timeout) const
{
    return callUnary<fa::QueryEntriesRequest, fa::QueryEntriesResponse>(
        method("QueryEntries"), std::move(request), createCallOptions(timeout));
}

QCoro::Task<fa::AddStopwordsResponse> AnalysisDictionaryFacadeServiceClient::addStopwords(
    fa::AddStopwordsRequest request, std::optional<std::chrono::milliseconds> timeout) const
{
    return callUnary<fa::AddStopwordsRequest, fa::AddStopwordsResponse>(
        method("AddStopwords"), std::move(request), createCallOptions(timeout));
}

QCoro::Task<fa::RemoveStopwordsResponse> AnalysisDictionaryFacadeServiceClient::removeStopwords(
    fa::RemoveStopwordsRequest request, std::optional<std::chrono::milliseconds> timeout) const
{
    return callUnary<fa::RemoveStopwordsRequest, fa::RemoveStopwordsResponse>(
        method("RemoveStopwords"), std::move(request), createCallOptions(timeout));
}

// Like the other reads here, it is not cached: each call goes to the service, also right after
// addStopwords() or removeStopwords().
QCoro::Task<fa::GetStopwordsResponse> AnalysisDictionaryFacadeServiceClient::getStopwords(
    fa::GetStopwordsRequest request, std::optional<std::chrono::milliseconds> timeout) const
{
    return callUnary<fa::GetStopwordsRequest, fa::GetStopwordsResponse>(
        method("GetStopwords"), std::move(request), createCallOptions(timeout));
}

QCoro::Task<fa::UpsertSynonymGroupResponse> AnalysisDictionaryFacadeServiceClient::upsertSynonymGroup(
    fa::UpsertSynonymGroupRequest request, std::optional<std::chrono::milliseconds> timeout) const
{
    return callUnary<fa::UpsertSynonymGroupRequest, fa::UpsertSynonymGroupResponse>(
        method("UpsertSynonymGroup"), std::move(request), createCallOptions(timeout));
}

QCoro::Task<fa::DeleteSynonymGroupResponse> AnalysisDictionaryFacadeServiceClient::deleteSynonymGroup(
    fa::DeleteSynonymGroupRequest request, std::optional<std::chrono::milliseconds> timeout) const
{
    return callUnary<fa::DeleteSynonymGroupRequest, fa::DeleteSynonymGroupResponse>(
        method("DeleteSynonymGroup"), std::move(request), createCallOptions(timeout));
}

QCoro::Task<fa::ListSynonymGroupsResponse> AnalysisDictionaryFacadeServiceClient::listSynonymGroups(
    fa::ListSynonymGroupsRequest request, std::optional<std::chrono::milliseconds> timeout) const
{
    return callUnary<fa::ListSynonymGroupsRequest, fa::ListSynonymGroupsResponse>(
        method("ListSynonymGroups"), std::move(request), createCallOptions(timeout));
}

// The message types carry "Facade" in their names, but the rpc does not: the path ends in
// "/ListAnalysisAssets". The same holds for the three asset methods that follow.
QCoro::Task<fa::ListFacadeAnalysisAssetsResponse> AnalysisDictionaryFacadeServiceClient::listAnalysisAssets(
    fa::ListFacadeAnalysisAssetsRequest request, std::optional<std::chrono::milliseconds> timeout) const
{
    return callUnary<fa::ListFacadeAnalysisAssetsRequest, fa::ListFacadeAnalysisAssetsResponse>(
        method("ListAnalysisAssets"), std::move(request), createCallOptions(timeout));
}

QCoro::Task<fa::GetFacadeAnalysisAssetContentResponse> AnalysisDictionaryFacadeServiceClient::getAnalysisAssetContent(
    fa::GetFacadeAnalysisAssetContentRequest request, std::optional<std::chrono::milliseconds> timeout) const
{
    return callUnary<fa::GetFacadeAnalysisAssetContentRequest, fa::GetFacadeAnalysisAssetContentResponse>(
        method("GetAnalysisAssetContent"), std::move(request), createCallOptions(timeout));
}

QCoro::Task<fa::UpsertFacadeAnalysisAssetResponse> AnalysisDictionaryFacadeServiceClient::upsertAnalysisAsset(
    fa::UpsertFacadeAnalysisAssetRequest request, std::optional<std::chrono::milliseconds> timeout) const
{
    return callUnary<fa::UpsertFacadeAnalysisAssetRequest, fa::UpsertFacadeAnalysisAssetResponse>(
        method("UpsertAnalysisAsset"), std::move(request), createCallOptions(timeout));
}

QCoro::Task<fa::DeleteFacadeAnalysisAssetResponse> AnalysisDictionaryFacadeServiceClient::deleteAnalysisAsset(
    fa::DeleteFacadeAnalysisAssetRequest request, std::optional<std::chrono::milliseconds> timeout) const
{
    return callUnary<fa::DeleteFacadeAnalysisAssetRequest, fa::DeleteFacadeAnalysisAssetResponse>(
        method("DeleteAnalysisAsset"), std::move(request), createCallOptions(timeout));
}

QCoro::Task<fa::ListAnalysisRuleFormOptionsResponse> AnalysisDictionaryFacadeServiceClient::listAnalysisRuleFormOptions(
    fa::ListAnalysisRuleFormOptionsRequest request, std::optional<std::chrono::milliseconds> timeout) const
{
    return callUnary<fa::ListAnalysisRuleFormOptionsRequest, fa::ListAnalysisRuleFormOptionsResponse>(
        method("ListAnalysisRuleFormOptions"), std::move(request), createCallOptions(timeout));
}

// A coroutine, unlike the unary methods, as it must wait for the stream's result and translate it.
// It uses the client again after the await to convert an error, so the client has to outlive the
// call. QCoro tasks start at once, so the frames are written before the caller awaits the task.
QCoro::Task<fa::ImportDictionaryResponse> AnalysisDictionaryFacadeServiceClient::importDictionary(
    QList<fa::ImportDictionaryRequest> frames, std::optional<std::chrono::milliseconds> timeout) const
{
    // Shared by the result handler and this coroutine, so the value has a place to land whichever
    // side gets there first or lives longer.
    auto pending = std::make_shared<PendingValue<UnaryResult<fa::ImportDictionaryResponse>>>();
    // The stream is opened directly on the channel, so the interceptors are added here by hand;
    // without that step this call would go out without them.
    auto call = openClientStream<fa::ImportDictionaryRequest, fa::ImportDictionaryResponse>(channel(),
        method("ImportDictionary"), withClientInterceptors(createCallOptions(timeout)),
        [pending](UnaryResult<fa::ImportDictionaryResponse> result) { pending->set(std::move(result)); });
    // Frames go out in list order, and each is moved out of the coroutine's own list. An empty
    // list writes nothing and goes straight on to writesDone().
    for (auto& frame : frames)
        call->write(std::move(frame));
    // Tells the service that no frame follows. A service that reads to the end of the stream
    // before it replies would otherwise keep waiting.
    call->writesDone();
    // Suspends until the handler above has set the result, which holds both the status and the
    // response.
    auto result = co_await typename PendingValue<UnaryResult<fa::ImportDictionaryResponse>>::Awaiter(pending);
    // The response is used only with an ok status; otherwise the status becomes an exception that
    // reaches whoever awaits the task.
    if (!result.ok())
        throw handleGrpcError(result.status);
    co_return std::move(result.response);
}

// Returns the call object instead of a task: the replies come through the handlers as the stream
// delivers them, so there is no single value to await. The handlers are moved into the call and
// have to be complete when passed in.
StreamCallPtr<fa::ExportDictionaryRequest, fa::ExportDictionaryResponse>
AnalysisDictionaryFacadeServiceClient::exportDictionary(fa::ExportDictionaryRequest request,
    std::optional<std::chrono::milliseconds> timeout, StreamHandlers<fa::ExportDictionaryResponse> handlers) const
{
    return serverStream<fa::ExportDictionaryRequest, fa::ExportDictionaryResponse>(method("ExportDictionary"),
        std::move(request), createCallOptions(timeout), std::move(handlers));
}

} // namespace tolvane
