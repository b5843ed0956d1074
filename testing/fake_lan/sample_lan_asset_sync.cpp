// The demo's analysis-asset sync with the sharing peer: a comparison with something to pull in
// each section, pulls that apply, and a sync that finishes at once.

#include "testing/fake_lan/sample_lan.h"

namespace tolvane::test {

namespace {

namespace cc = brivanta::client::common;
namespace sync = brivanta::client::node_agent::sync;

// Describes one asset by a key of space, type, language, id and worker type, along with display
// data. The key parts other than type and id are the same for each sample.
sync::AnalysisAssetManifest sampleManifest(const std::string& id, const std::string& name, sync::AnalysisAssetType type,
    int entries)
{
    sync::AnalysisAssetManifest manifest;
    manifest.mutable_key()->set_space_id("public");
    manifest.mutable_key()->set_type(type);
    manifest.mutable_key()->set_language("zh");
    manifest.mutable_key()->set_asset_id(id);
    manifest.mutable_key()->set_worker_type(cc::WORKER_TYPE_ANALYSIS);
    // A readable marker that differs per id, not a real digest, so it cannot be checked against
    // content.
    manifest.set_sha256("5f1c9e" + id);
    manifest.set_display_name(name);
    manifest.set_entry_count(entries);
    // Derived from the entry count to keep the two plausible together: 128 entries give 3,072
    // bytes.
    manifest.set_size_bytes(entries * 24);
    return manifest;
}

} // namespace

// Sets three fallbacks on the agent's assetSync member. They are fixed replies, so a pull does not
// remove the asset from the next comparison.
void scriptSampleLanAssetSync(SampleLanAgent& lan)
{
    ls::DiffAnalysisAssetsWithPeerResponse diff;
    // The diff reply reports its outcome through the error code alone, so success is stated
    // explicitly.
    diff.mutable_error()->set_code(cc::ERROR_CODE_SUCCESS);
    *diff.add_remote_only() = sampleManifest("industry-terms", "行业术语", sync::ANALYSIS_ASSET_TYPE_DICTIONARY_CUSTOM, 128);
    *diff.add_modified() = sampleManifest("stopwords-zh", "中文停用词", sync::ANALYSIS_ASSET_TYPE_DICTIONARY_STOPWORDS, 746);
    *diff.add_local_only() = sampleManifest("product-words", "产品词典", sync::ANALYSIS_ASSET_TYPE_DICTIONARY_CUSTOM, 3);
    lan.assetSync.diffAnalysisAssets.setFallback(UnaryReply<ls::DiffAnalysisAssetsWithPeerResponse>::success(diff));

    ls::ApplyAnalysisAssetResponse applied;
    applied.mutable_error()->set_code(cc::ERROR_CODE_SUCCESS);
    applied.set_success(true);
    // The same figure is returned for whichever asset is pulled; it is not computed from the
    // manifest's size.
    applied.set_transferred_bytes(2048);
    lan.assetSync.pullAnalysisAsset.setFallback(UnaryReply<ls::ApplyAnalysisAssetResponse>::success(applied));

    ls::SyncAnalysisAssetsWithPeersEvent finished;
    finished.mutable_error()->set_code(cc::ERROR_CODE_SUCCESS);
    finished.set_type(ls::ANALYSIS_SYNC_EVENT_TYPE_FINISHED);
    finished.set_completed_peers(1);
    finished.set_total_peers(1);
    // Two assets match the one remote-only and the one modified manifest above. The local-only one
    // has nothing to pull.
    finished.set_completed_assets(2);
    finished.set_total_assets(2);
    // There is no stayOpen here, unlike the watch streams, so the stream ends after this single
    // event.
    lan.assetSync.syncAnalysisAssets.setFallback(StreamScript<ls::SyncAnalysisAssetsWithPeersEvent>().message(finished));
}

} // namespace tolvane::test
