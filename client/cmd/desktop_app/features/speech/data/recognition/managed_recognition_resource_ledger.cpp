/*
 * Keeps the adopted assets and the request ids used to release them or to cancel operations.
 * Retaining an asset records it under its key; releaseAll marks everything held as pending and
 * starts or joins a single pass, which removes an asset once the node confirms its release. All of
 * this sits in a shared State, so that coroutines still waiting for the node can finish after the
 * ledger is destroyed.
 */
#include "features/speech/data/recognition/managed_recognition_resource_ledger.h"

#include "features/speech/data/recognition/release_pass.h"

#include "core/async/guarded_launch.h"
#include "core/log/tagged_logger.h"
#include "core/utils/app_errors.h"

#include <QCoro/QCoroSignal>

#include <algorithm>

namespace tolvane {

namespace sp = brivanta::facade::speech;
namespace md = brivanta::facade::media;

namespace {
const TaggedLogger logger(QStringLiteral("RecognitionLedger"));
}

ManagedRecognitionResourceLedger::ManagedRecognitionResourceLedger(std::shared_ptr<ManagedRecognitionGateway> gateway,
    std::function<std::string()> requestIds)
    : state_(std::make_shared<State>())
{
    state_->gateway = std::move(gateway);
    state_->requestIds = std::move(requestIds);
}

// Releases nothing and waits for nothing; a running pass holds its own reference to the state.
ManagedRecognitionResourceLedger::~ManagedRecognitionResourceLedger() = default;

std::string ManagedRecognitionResourceLedger::assetKey(const md::ManagedMediaAssetReference& asset)
{
    return asset.asset_id() + ":" + std::to_string(asset.asset_revision());
}

std::string ManagedRecognitionResourceLedger::operationKey(const sp::ManagedMediaRecognitionOperation& operation)
{
    return operation.operation_id() + ":" + std::to_string(operation.revision());
}

// Clears all four records together, since heldAssets looks up every ordered key in assets and
// would throw if one were missing there.
void ManagedRecognitionResourceLedger::State::forget(const std::string& key)
{
    assets.erase(key);
    pending.erase(key);
    releaseKeys.erase(key);
    order.erase(std::remove(order.begin(), order.end(), key), order.end());
}

void ManagedRecognitionResourceLedger::retain(const md::ManagedMediaAssetReference& asset)
{
    const std::string key = assetKey(asset);
    if (!state_->assets.count(key)) {
        state_->order.push_back(key);
    }
    state_->assets[key] = asset;
    if (!state_->releaseKeys.count(key)) {
        state_->releaseKeys[key] = state_->requestIds();
    }
}

QCoro::Task<sp::ManagedMediaRecognitionOperation> ManagedRecognitionResourceLedger::cancel(
    sp::ManagedMediaRecognitionOperation operation)
{
    const std::string key = operationKey(operation);
    // The id is stored before the call and kept when it fails, so a retry at "op7:3" repeats it,
    // while "op7:4" gets a new one.
    auto found = state_->cancelKeys.find(key);
    if (found == state_->cancelKeys.end()) {
        found = state_->cancelKeys.emplace(key, state_->requestIds()).first;
    }
    sp::CancelManagedMediaRecognitionRequest request;
    request.set_request_id(found->second);
    request.set_operation_id(operation.operation_id());
    request.set_expected_revision(operation.revision());
    // Keeps the gateway alive during the await even if the ledger goes away.
    auto state = state_;
    const auto answer = co_await state->gateway->cancel(std::move(request));
    if (answer.has_error() || !answer.has_operation()) {
        throw StateError(QStringLiteral("Node 批量识别取消失败"));
    }
    co_return answer.operation();
}

void ManagedRecognitionResourceLedger::confirmOperation(const std::string& operationId)
{
    // The colon keeps "op1" from also matching the keys of "op12".
    const std::string prefix = operationId + ":";
    for (auto it = state_->cancelKeys.begin(); it != state_->cancelKeys.end();) {
        it = it->first.rfind(prefix, 0) == 0 ? state_->cancelKeys.erase(it) : std::next(it);
    }
}

QCoro::Task<void> ManagedRecognitionResourceLedger::releaseAll()
{
    // Marking comes before the look at the running pass, which will then pick up assets retained
    // since it began.
    for (const auto& key : state_->order) {
        state_->pending.insert(key);
    }
    auto pass = state_->pass;
    if (!pass) {
        pass = std::make_shared<ReleasePass>();
        // Must be set before the launch: the pass can finish at once when nothing is held, and
        // storing it afterwards would leave a finished pass that later calls would join without
        // releasing anything.
        state_->pass = pass;
        launchGuarded(drainReleases(state_, pass));
    }
    // Awaiting a pass that has already finished would wait for a signal that has been and gone.
    if (!pass->done()) {
        co_await qCoro(pass.get(), &ReleasePass::finished);
    }
}

QCoro::Task<void> ManagedRecognitionResourceLedger::drainReleases(std::shared_ptr<State> state,
    std::shared_ptr<ReleasePass> pass)
{
    // Each key gets one attempt per pass. A failed one stays pending, so without this set the loop
    // would pick it again forever.
    std::set<std::string> tried;
    while (true) {
        // Keys are copied because retain and forget may change the order list while a release is
        // awaited.
        std::vector<std::string> batch;
        for (const auto& key : state->order) {
            if (state->pending.count(key) && !tried.count(key)) {
                batch.push_back(key);
            }
        }
        if (batch.empty()) {
            break;
        }
        for (const auto& key : batch) {
            tried.insert(key);
            const auto asset = state->assets.find(key);
            const auto releaseKey = state->releaseKeys.find(key);
            if (asset == state->assets.end() || releaseKey == state->releaseKeys.end()) {
                continue;
            }
            md::ReleaseManagedMediaAssetRequest request;
            request.set_request_id(releaseKey->second);
            *request.mutable_asset() = asset->second;
            try {
                const auto answer = co_await state->gateway->release(std::move(request));
                if (!answer.has_error() && answer.released()) {
                    state->forget(key);
                }
            } catch (...) {
                // Kept with its key for the next pass; the gateway has logged the failure.
                logger.w(QStringLiteral("media asset release failed; kept for a later release"));
            }
        }
    }
    // Cleared before finishing, so a waiter that resumes and calls releaseAll again starts a new
    // pass.
    if (state->pass == pass) {
        state->pass.reset();
    }
    pass->finish();
}

std::vector<md::ManagedMediaAssetReference> ManagedRecognitionResourceLedger::heldAssets() const
{
    std::vector<md::ManagedMediaAssetReference> held;
    for (const auto& key : state_->order) {
        held.push_back(state_->assets.at(key));
    }
    return held;
}

std::optional<std::string> ManagedRecognitionResourceLedger::releaseKey(const std::string& assetKey) const
{
    const auto found = state_->releaseKeys.find(assetKey);
    return found == state_->releaseKeys.end() ? std::nullopt : std::optional(found->second);
}

std::optional<std::string> ManagedRecognitionResourceLedger::cancelKey(const std::string& operationKey) const
{
    const auto found = state_->cancelKeys.find(operationKey);
    return found == state_->cancelKeys.end() ? std::nullopt : std::optional(found->second);
}

} // namespace tolvane
