#pragma once

// An in-process managed recognition gateway for ledger and controller tests: every call is
// recorded and answered by the next scripted answer of its kind (a default answer when none is
// queued); an answer may be held by a gate, so a test can act while calls are in flight.
//
//   ScriptedRecognitionGateway gateway;
//   gateway.releases.push_back({released(true), gate});
//   ... gate->open();

#include "features/speech/data/recognition/managed_recognition_gateway.h"
#include "testing/fake_speech/answer_gate.h"

#include <deque>
#include <exception>
#include <memory>
#include <vector>

namespace tolvane::test {

template <class Response>
struct ScriptedAnswer {
    Response response;
    std::shared_ptr<AnswerGate> gate;
    std::exception_ptr failure;   // thrown instead of answering
};

class ScriptedRecognitionGateway : public ManagedRecognitionGateway {
public:
    std::deque<ScriptedAnswer<brivanta::facade::media::ManagedMediaAssetResponse>> adopts;
    std::deque<ScriptedAnswer<brivanta::facade::speech::ManagedMediaRecognitionOperationResponse>> starts;
    std::deque<ScriptedAnswer<brivanta::facade::speech::ManagedMediaRecognitionOperationResponse>> gets;
    std::deque<ScriptedAnswer<brivanta::facade::speech::ManagedMediaRecognitionOperationResponse>> cancels;
    std::deque<ScriptedAnswer<brivanta::facade::media::ReleaseManagedMediaAssetResponse>> releases;
    // What a release answers once `releases` is empty.
    brivanta::facade::media::ReleaseManagedMediaAssetResponse releaseFallback;

    std::vector<brivanta::facade::media::AdoptLocalMediaSourceRequest> adoptRequests;
    std::vector<brivanta::facade::speech::StartManagedMediaRecognitionRequest> startRequests;
    std::vector<brivanta::facade::speech::GetManagedMediaRecognitionRequest> getRequests;
    std::vector<brivanta::facade::speech::CancelManagedMediaRecognitionRequest> cancelRequests;
    std::vector<brivanta::facade::media::ReleaseManagedMediaAssetRequest> releaseRequests;
    std::vector<brivanta::facade::speech::WatchManagedMediaRecognitionRequest> watchRequests;
    // Every watch opened, for the test to drive while its owner keeps it open.
    struct OpenWatch {
        SpeechStreamHandlers<brivanta::facade::speech::ManagedMediaRecognitionEvent> handlers;
        bool open = true;
    };
    std::vector<std::shared_ptr<OpenWatch>> watches;

    // To the last watch, while it is open; false when there is none or it was cancelled.
    bool deliver(const brivanta::facade::speech::ManagedMediaRecognitionEvent& event);
    // Ends the last watch (null: a clean end); false when there is none or it was cancelled.
    bool endWatch(std::exception_ptr failure = nullptr);

    QCoro::Task<brivanta::facade::media::ManagedMediaAssetResponse> adopt(
        brivanta::facade::media::AdoptLocalMediaSourceRequest request) override;
    QCoro::Task<brivanta::facade::speech::ManagedMediaRecognitionOperationResponse> start(
        brivanta::facade::speech::StartManagedMediaRecognitionRequest request) override;
    QCoro::Task<brivanta::facade::speech::ManagedMediaRecognitionOperationResponse> get(
        brivanta::facade::speech::GetManagedMediaRecognitionRequest request) override;
    SpeechStreamPtr watch(brivanta::facade::speech::WatchManagedMediaRecognitionRequest request,
        SpeechStreamHandlers<brivanta::facade::speech::ManagedMediaRecognitionEvent> handlers) override;
    QCoro::Task<brivanta::facade::speech::ManagedMediaRecognitionOperationResponse> cancel(
        brivanta::facade::speech::CancelManagedMediaRecognitionRequest request) override;
    QCoro::Task<brivanta::facade::media::ReleaseManagedMediaAssetResponse> release(
        brivanta::facade::media::ReleaseManagedMediaAssetRequest request) override;
};

} // namespace tolvane::test
