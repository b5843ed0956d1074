#pragma once

// The language resources of the demo's node agent, kept as the text-analysis page changes them:
// dictionaries with their entries, stopwords and synonym groups by language, and analysis assets
// by type, language and id. Seeded with the sample resources; every answer is read from what is
// stored, so a delete deletes, a count counts, and a listing reloaded shows the change. One space:
// every space id reads the same store.
//
//   DemoAnalysisDictionary resources;
//   resources.serve(worker.dictionary);  // before the server starts; outlives it

#include "testing/fake_analysis/fake_analysis_worker.h"

#include "brivanta/client/node_agent/sync/analysis_asset.pb.h"

#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

namespace tolvane::test {

class DemoAnalysisDictionary {
public:
    DemoAnalysisDictionary();
    // Answers the facade's reads and writes from this store.
    void serve(FakeAnalysisDictionaryFacadeService& facade);

private:
    struct Dictionary {
        fake_fa::DictionaryInfo info;  // entry_count is counted when read
        std::vector<fake_fa::DictionaryEntry> entries;
    };
    // type, language, asset id
    using AssetKey = std::tuple<int, std::string, std::string>;
    struct Asset {
        fake_fa::UpsertFacadeAnalysisAssetRequest stored;
        std::int64_t updatedAt = 0;
        std::int64_t version = 1;
    };

    Dictionary* find(const std::string& id);
    // The dictionary of that name and language, made when there is none.
    Dictionary& named(const std::string& name, const std::string& language, const std::string& spaceId);
    fake_fa::DictionaryInfo counted(const Dictionary& dictionary) const;
    // Adds or (unless `skipExisting`) replaces each entry; the counts of added, updated, skipped.
    std::tuple<int, int, int> merge(Dictionary& dictionary, const std::vector<fake_fa::DictionaryEntry>& entries,
        bool skipExisting);
    static brivanta::client::node_agent::sync::AnalysisAssetManifest manifest(const AssetKey& key, const Asset& asset);

    void serveDictionaries(FakeAnalysisDictionaryFacadeService& facade);
    void serveWordLists(FakeAnalysisDictionaryFacadeService& facade);
    void serveAssets(FakeAnalysisDictionaryFacadeService& facade);

    std::mutex mutex_;
    std::vector<Dictionary> dictionaries_;  // in the order made
    std::map<std::string, std::vector<std::string>> stopwords_;  // by language
    std::vector<fake_fa::SynonymGroup> synonyms_;
    std::map<AssetKey, Asset> assets_;
    fake_fa::ListAnalysisRuleFormOptionsResponse ruleFormOptions_;
    int made_ = 0;
};

} // namespace tolvane::test
