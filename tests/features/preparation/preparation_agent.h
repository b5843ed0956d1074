#pragma once

// A fake node agent with the built-in model, knowledge preparation and plug-in facades, and the
// services under test on a channel to it.

#include "core/connection/plugin/plugin_grpc_service.h"
#include "features/preparation/data/grpc_builtin_models_service.h"
#include "features/preparation/data/grpc_plugin_model_management_api.h"
#include "features/preparation/data/preparation_installer.h"
#include "testing/fake_models/fake_builtin_model_service.h"
#include "testing/fake_services/fake_agent_channel.h"
#include "tests/core/connection/plugin/plugin_fixture.h"

namespace tolvane::test {

struct PreparationAgent {
    PreparationAgent()
    {
        server.addService(&models);
        server.addService(&knowledge);
        services.addTo(server);
        server.start();
        channels.channel = channelTo(server);
    }

    FakeBuiltinModelService models;
    FakeKnowledgePreparationService knowledge;
    FakeNodeAgentServices services;
    FakeNodeAgentServer server;
    SettableChannelProvider channels;
    FakePluginClients pluginClients{channels};

    GrpcBuiltinModelsService builtinModels{channels};
    PluginGrpcService plugins{channels, pluginClients};
    GrpcPluginModelManagementApi pluginModels{channels};
    PreparationInstaller installer{builtinModels, plugins, pluginModels};
};

} // namespace tolvane::test
