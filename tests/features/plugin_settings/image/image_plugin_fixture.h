#pragma once

// The plug-in settings fixture with the image OCR worker (80) running as well: its own channel
// manager sees the OCR worker beside the speech and embedding workers.

#include "tests/features/plugin_settings/plugin_settings_fixture.h"

namespace tolvane::test {

class ImagePluginFixture : public PluginSettingsFixture {
protected:
    ImagePluginFixture()
    {
        pm::ListInstalledPluginsResponse reply;
        *reply.add_plugins() = runningWorker("image-ocr", brivanta::client::common::WORKER_TYPE_IMAGE_OCR);
        *reply.add_plugins() = runningWorker("rerank", brivanta::client::common::WORKER_TYPE_RERANK);
        *reply.add_plugins() = runningWorker("text-embedding", brivanta::client::common::WORKER_TYPE_TEXT_EMBEDDING);
        *reply.add_plugins() = runningWorker("image-embedding", brivanta::client::common::WORKER_TYPE_IMAGE_EMBEDDING);
        agent.services.pluginPreparation.ListInstalledPluginsReplies.setFallback(
            UnaryReply<pm::ListInstalledPluginsResponse>::success(reply));
        testing::waitForTask(withOcr.initialize());
        useOverrides({});
    }

    // The fixture's container again, with `extra` replacing providers as well.
    void useOverrides(std::vector<Override> extra)
    {
        std::vector<Override> overrides{pluginChannelManagerProvider.overrideWithValue(&withOcr),
            capabilityRoutingScopeProvider.overrideWith([this](Ref&) { return routing; }),
            managerGrpcServiceProvider.overrideWithValue(&agent.plugins),
            pluginSessionProvider.overrideWithValue(offlineSession())};
        overrides.insert(overrides.end(), extra.begin(), extra.end());
        container.reset();
        container = std::make_unique<ProviderContainer>(std::move(overrides));
    }

    ~ImagePluginFixture() override
    {
        container.reset();
        QCoreApplication::processEvents();
    }

    PluginChannelManager withOcr{agent.plugins, agent.channels};
};

} // namespace tolvane::test
