#pragma once

// Sample answers of the text-analysis worker for the demo node agent: a runtime configuration,
// a chunk split, a detection, a tokenisation, two spaCy instances with live metrics, spaCy and
// fastText catalogues with a short download, and the languages of the dictionary facade.

#include "testing/fake_analysis/fake_analysis_worker.h"

namespace tolvane::test {

void installSampleAnalysisWorker(FakeAnalysisWorker& worker);
// A custom dictionary with three entries, stopwords, a synonym group and an export of the
// dictionary; every write succeeds.
void addSampleDictionaryResources(FakeAnalysisDictionaryFacadeService& dictionary);
// One text asset, its content, the rule form's options, and writes that succeed.
void addSampleAnalysisAssets(FakeAnalysisDictionaryFacadeService& dictionary);

fake_pa::RuntimeConfig sampleRuntimeConfig();

} // namespace tolvane::test
