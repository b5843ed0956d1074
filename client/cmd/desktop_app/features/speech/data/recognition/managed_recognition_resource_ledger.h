#pragma once

// Every media asset the node adopted for one recognition controller, and every cancel it sent,
// each with one idempotency key that every retry reuses. Releases run in one coalesced pass at a
// time; an asset whose release is not confirmed stays held for a later pass, never lost.
//
//   ManagedRecognitionResourceLedger ledger(gateway, newSpeechRequestId);   // gateway: a shared_ptr
//   ledger.retain(adopted.asset());
//   auto cancelled = co_await ledger.cancel(operation);   // same key for the same revision
//   co_await ledger.releaseAll();                          // never fails

#include "features/speech/data/recognition/managed_recognition_gateway.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tolvane {

class ReleasePass;

class ManagedRecognitionResourceLedger {
public:
    ManagedRecognitionResourceLedger(std::shared_ptr<ManagedRecognitionGateway> gateway,
        std::function<std::string()> requestIds);
    ~ManagedRecognitionResourceLedger();

    ManagedRecognitionResourceLedger(const ManagedRecognitionResourceLedger&) = delete;
    ManagedRecognitionResourceLedger& operator=(const ManagedRecognitionResourceLedger&) = delete;

    // "assetId:assetRevision" and "operationId:revision".
    static std::string assetKey(const brivanta::facade::media::ManagedMediaAssetReference& asset);
    static std::string operationKey(const brivanta::facade::speech::ManagedMediaRecognitionOperation& operation);

    // Holds a copy of the asset (replacing one under the same key) and makes its release key once.
    void retain(const brivanta::facade::media::ManagedMediaAssetReference& asset);

    // The operation record the node answers. Throws StateError "Node 批量识别取消失败" for an answer
    // with `error` or without an operation; gateway failures pass through.
    QCoro::Task<brivanta::facade::speech::ManagedMediaRecognitionOperation> cancel(
        brivanta::facade::speech::ManagedMediaRecognitionOperation operation);

    // Forgets the cancel keys of an operation seen in a terminal state.
    void confirmOperation(const std::string& operationId);

    // Completes when the release pass ends; a pass already running is shared. Never fails.
    QCoro::Task<void> releaseAll();

    // What is still held, in the order it was retained.
    std::vector<brivanta::facade::media::ManagedMediaAssetReference> heldAssets() const;
    std::optional<std::string> releaseKey(const std::string& assetKey) const;
    std::optional<std::string> cancelKey(const std::string& operationKey) const;

private:
    struct State {
        // Shared: a last pass may outlive the ledger and every other owner of the gateway.
        std::shared_ptr<ManagedRecognitionGateway> gateway;
        std::function<std::string()> requestIds;
        std::vector<std::string> order;
        std::map<std::string, brivanta::facade::media::ManagedMediaAssetReference> assets;
        std::set<std::string> pending;
        std::map<std::string, std::string> releaseKeys;
        std::map<std::string, std::string> cancelKeys;
        std::shared_ptr<ReleasePass> pass;

        void forget(const std::string& key);
    };

    // Runs on after the ledger is gone (a last release at disposal), so it owns the state with it.
    static QCoro::Task<void> drainReleases(std::shared_ptr<State> state, std::shared_ptr<ReleasePass> pass);

    std::shared_ptr<State> state_;
};

} // namespace tolvane
