#pragma once

// Sample answers of the four speech workers for the demo node agent: synthesis models, voices
// and languages with a short stream of silent WAV audio per item; translation by a small phrase
// book; recognition models; and voiceprints that tell two sample speakers apart.

#include "testing/fake_plugin_workers/fake_plugin_workers.h"

namespace tolvane::test {

void installSamplePluginWorkers(FakePluginWorkers& workers);

} // namespace tolvane::test
