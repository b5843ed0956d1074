/*
 * Declares a typed front for the worker's model service, so callers deal in protobuf messages and
 * never in method paths. The client is built around one PluginScopedCalls value, and each call
 * goes out through it. Methods with one reply give a task to await, and downloads give a stream
 * whose progress arrives in the handlers passed in. All calls are const and independent of each
 * other, so the class itself asks for no order between them.
 */
#pragma once

// The worker's spaCy and fastText models. The per-call options carry the deadline;
// the worker-type and routing-scope headers come with the client's scoped calls.

#include "core/services/plugin_scoped_calls.h"

#include "brivanta/client/plugins/analysis/analysis_model.pb.h"

namespace tolvane {

class AnalysisModelServiceClient {
public:
    // Takes the scoped calls by value and moves them in; the scope they were made with therefore
    // serves each call of this client, and another scope needs another client.
    explicit AnalysisModelServiceClient(PluginScopedCalls calls) : calls_(std::move(calls)) {}

    // The request and options are taken by value, so the caller may move them in and needn't keep
    // them alive for the awaited task. The owner may be left out and is passed on as null then.
    QCoro::Task<UnaryResult<brivanta::client::plugins::analysis::ListModelsResponse>> listModels(
        brivanta::client::plugins::analysis::ListModelsRequest request, CallOptions perCall, QObject* owner = nullptr) const;
    using DownloadModelStream = PluginScopedCalls::ScopedStreamPtr<brivanta::client::plugins::analysis::DownloadModelRequest,
        brivanta::client::plugins::analysis::DownloadModelProgress>;
    // The handlers must be complete when the call is made, since they are moved away with it.
    DownloadModelStream downloadModel(brivanta::client::plugins::analysis::DownloadModelRequest request, CallOptions perCall,
        StreamHandlers<brivanta::client::plugins::analysis::DownloadModelProgress> handlers) const;
    QCoro::Task<UnaryResult<brivanta::client::plugins::analysis::DeleteModelResponse>> deleteModel(
        brivanta::client::plugins::analysis::DeleteModelRequest request, CallOptions perCall, QObject* owner = nullptr) const;
    QCoro::Task<UnaryResult<brivanta::client::plugins::analysis::SetActiveModelResponse>> setActiveModel(
        brivanta::client::plugins::analysis::SetActiveModelRequest request, CallOptions perCall, QObject* owner = nullptr) const;
    QCoro::Task<UnaryResult<brivanta::client::plugins::analysis::ImportModelResponse>> importModel(
        brivanta::client::plugins::analysis::ImportModelRequest request, CallOptions perCall, QObject* owner = nullptr) const;
    QCoro::Task<UnaryResult<brivanta::client::plugins::analysis::ListFastTextModelsResponse>> listFastTextModels(
        brivanta::client::plugins::analysis::ListFastTextModelsRequest request, CallOptions perCall, QObject* owner = nullptr) const;
    using DownloadFastTextModelStream = PluginScopedCalls::ScopedStreamPtr<brivanta::client::plugins::analysis::DownloadFastTextModelRequest,
        brivanta::client::plugins::analysis::DownloadFastTextModelProgress>;
    DownloadFastTextModelStream downloadFastTextModel(brivanta::client::plugins::analysis::DownloadFastTextModelRequest request, CallOptions perCall,
        StreamHandlers<brivanta::client::plugins::analysis::DownloadFastTextModelProgress> handlers) const;
    QCoro::Task<UnaryResult<brivanta::client::plugins::analysis::DeleteFastTextModelResponse>> deleteFastTextModel(
        brivanta::client::plugins::analysis::DeleteFastTextModelRequest request, CallOptions perCall, QObject* owner = nullptr) const;

private:
    // Used by const methods only and not reassigned after construction.
    PluginScopedCalls calls_;
};

} // namespace tolvane
