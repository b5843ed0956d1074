#pragma once

// Sample answers of the text-analysis worker for the demo node agent: a runtime configuration,
// a chunk split, a detection, a tokenisation, two spaCy instances with live metrics, spaCy and
// fastText catalogues with a short download, and the languages of the dictionary facade. The
// dictionary facade's resources are scripted (`addSampleDictionaryResources`) or kept
// (`DemoAnalysisDictionary`), both from `sampleDictionaryResources`.

#include "testing/fake_analysis/fake_analysis_worker.h"

#include "brivanta/client/node_agent/sync/analysis_asset.pb.h"

#include <string>
#include <vector>

namespace tolvane::test {

void installSampleAnalysisWorker(FakeAnalysisWorker& worker);

// A custom dictionary with three entries, Chinese stopwords, a synonym group, one entity
// dictionary asset with its content, and the rule form's options.
struct SampleDictionaryResources {
    fake_fa::DictionaryInfo dictionary;
    std::vector<fake_fa::DictionaryEntry> entries;
    std::string stopwordsLanguage;
    std::vector<std::string> stopwords;
    fake_fa::SynonymGroup synonyms;
    brivanta::client::node_agent::sync::AnalysisAssetManifest asset;
    std::string assetContent;
    fake_fa::ListAnalysisRuleFormOptionsResponse ruleFormOptions;
};
SampleDictionaryResources sampleDictionaryResources();
// A custom dictionary with three entries, stopwords, a synonym group and an export of the
// dictionary; every write succeeds.
void addSampleDictionaryResources(FakeAnalysisDictionaryFacadeService& dictionary);
// One text asset, its content, the rule form's options, and writes that succeed.
void addSampleAnalysisAssets(FakeAnalysisDictionaryFacadeService& dictionary);

fake_pa::RuntimeConfig sampleRuntimeConfig();

} // namespace tolvane::test
