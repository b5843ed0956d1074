/*
 * Answers media asset calls from scripted replies or, when none is queued, from real local files.
 * An adoption stores an id and revision key in held_, and a release rebuilds that key to erase it.
 * Scripted answers return before held_ is touched.
 */
#include "testing/fake_speech/fake_media_asset_service.h"

#include <QCryptographicHash>
#include <QFile>

namespace tolvane::test {

namespace md = brivanta::facade::media;

grpc::Status FakeMediaAssetService::AdoptLocalMediaSource(grpc::ServerContext* context,
    const md::AdoptLocalMediaSourceRequest* request, md::ManagedMediaAssetResponse* response)
{
    AdoptLocalMediaSourceRequests.add(*request);
    if (AdoptLocalMediaSourceReplies.scripted()) {
        return AdoptLocalMediaSourceReplies.next().answer(context, response);
    }
    QFile file(QString::fromStdString(request->local_file().absolute_path()));
    if (!file.open(QIODevice::ReadOnly)) {
        response->mutable_error()->set_code(brivanta::client::common::ERROR_CODE_INVALID_PARAMETER);
        // The failure travels in the response body, so the RPC status stays OK.
        return grpc::Status::OK;
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    // Taken after hashing, so reading a large file does not block other calls.
    std::lock_guard lock(mutex_);
    auto* asset = response->mutable_asset();
    asset->set_asset_id("local-" + std::to_string(++adopted_));
    asset->set_asset_revision(1);
    asset->set_kind(request->expected_kind());
    // The raw 32-byte digest, not hex text.
    asset->set_sha256(hash.result().toStdString());
    asset->set_size_bytes(static_cast<std::uint64_t>(file.size()));
    asset->set_media_type("audio/wav");
    // The first adoption is stored as "local-1:1"; the suffix must equal the revision set above,
    // or a release would not match.
    held_.insert(asset->asset_id() + ":1");
    return grpc::Status::OK;
}

grpc::Status FakeMediaAssetService::ReleaseManagedMediaAsset(grpc::ServerContext* context,
    const md::ReleaseManagedMediaAssetRequest* request, md::ReleaseManagedMediaAssetResponse* response)
{
    ReleaseManagedMediaAssetRequests.add(*request);
    if (ReleaseManagedMediaAssetReplies.scripted()) {
        return ReleaseManagedMediaAssetReplies.next().answer(context, response);
    }
    std::lock_guard lock(mutex_);
    const std::string key = request->asset().asset_id() + ":" + std::to_string(request->asset().asset_revision());
    // False for an unknown asset or a second release, as erase() then removes nothing.
    response->set_released(held_.erase(key) > 0);
    return grpc::Status::OK;
}

std::set<std::string> FakeMediaAssetService::held() const
{
    std::lock_guard lock(mutex_);
    return held_;
}

} // namespace tolvane::test
