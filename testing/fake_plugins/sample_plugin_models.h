#pragma once

// The demo's models for a plug-in's Model tab: one model in use, one to download and one that
// needs more GPU memory than the machine has (with the first as its CPU alternative), one
// quarantined snapshot, and operations that succeed.
//
//   FakePluginModelManagementService models;
//   installSamplePluginModels(models);
//   server.addService(&models);

#include "testing/fake_plugins/fake_plugin_model_service.h"

namespace tolvane::test {

void installSamplePluginModels(FakePluginModelManagementService& service);

} // namespace tolvane::test
