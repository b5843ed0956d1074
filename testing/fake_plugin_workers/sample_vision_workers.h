#pragma once

// Sample answers of the vision and embedding workers for the demo node agent: the OCR worker's
// engines, queue, configuration, a live metrics stream and recognition of any picture as three
// lines (a batch through its progress stream); embeddings of a fixed vector; rerank scores.

#include "testing/fake_plugin_workers/fake_vision_workers.h"

namespace tolvane::test {

void installSampleVisionWorkers(FakeVisionWorkers& workers);

} // namespace tolvane::test
