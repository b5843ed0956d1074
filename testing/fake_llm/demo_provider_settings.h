#pragma once

// What the demo's provider settings show: three configured providers (the demo chat provider, a
// local runtime that failed its last check and an embedding provider), the vendor presets of the
// add page, a key group, the default of each capability and the unified model list. Adding,
// testing and making a provider default answer with a passed validation; the list and the defaults
// keep what was added, removed or made default.
//
//   fillDemoProviderSettings(conversation.providers, demoProvider());

#include "testing/fake_llm/demo_provider_model_service.h"

namespace tolvane::test {

void fillDemoProviderSettings(DemoProviderModelService& providers, const llm::ProviderDetail& chatProvider);

} // namespace tolvane::test
