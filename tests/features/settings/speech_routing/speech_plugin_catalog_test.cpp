// The plug-ins the speech routing choice offers, against the fake node agent's plug-in services.

#include "features/settings/speech_routing/speech_plugin_grpc_catalog.h"

#include "tests/core/connection/plugin/plugin_fixture.h"
#include "testing/coro/wait_for_task.h"

namespace tolvane {
namespace {

namespace sp = brivanta::facade::speech;
namespace common = brivanta::client::common;

// mutable_info() creates the info message on first use, so an entry built here has one even when
// id or name is empty.
pm::InstalledPluginInfo installed(const char* id, const char* name, common::WorkerType type, bool enabled)
{
    pm::InstalledPluginInfo plugin;
    plugin.set_enabled(enabled);
    plugin.mutable_info()->set_plugin_id(id);
    plugin.mutable_info()->set_name(name);
    plugin.mutable_info()->set_worker_type(type);
    return plugin;
}

class SpeechPluginCatalogTest : public PluginFixture {};

TEST_F(SpeechPluginCatalogTest, OffersEnabledPluginsOfTheCapabilityByNameOrId)
{
    // One entry stands for each reason to keep or drop a plug-in: disabled, no id, other worker
    // type, no name, no info.
    pm::ListInstalledPluginsResponse reply;
    *reply.add_plugins() = installed("asr-a", "Whisper", common::WORKER_TYPE_ASR, true);
    *reply.add_plugins() = installed("asr-off", "Off", common::WORKER_TYPE_ASR, false);
    *reply.add_plugins() = installed("", "No id", common::WORKER_TYPE_ASR, true);
    *reply.add_plugins() = installed("tts-a", "Voice", common::WORKER_TYPE_TTS, true);
    *reply.add_plugins() = installed("asr-b", "", common::WORKER_TYPE_ASR, true);
    pm::InstalledPluginInfo noInfo;
    noInfo.set_enabled(true);
    *reply.add_plugins() = noInfo;
    // The fallback gives the same reply whatever is asked, so the ASR and TTS results differ only
    // through the catalog's own filtering.
    agent.services.pluginPreparation.ListInstalledPluginsReplies.setFallback(
        test::UnaryReply<pm::ListInstalledPluginsResponse>::success(reply));

    SpeechPluginGrpcCatalog catalog(service);
    // Only asr-a and asr-b pass, in reply order. asr-b has an empty name, so its id is shown as
    // the name.
    EXPECT_EQ(testing::waitForTask(catalog.listPlugins(sp::SPEECH_CAPABILITY_ASR)),
        (QList<SpeechPluginOption>{{"asr-a", "Whisper"}, {"asr-b", "asr-b"}}));
    EXPECT_EQ(testing::waitForTask(catalog.listPlugins(sp::SPEECH_CAPABILITY_TTS)),
        (QList<SpeechPluginOption>{{"tts-a", "Voice"}}));

    // Wake-word detection has no plug-in choice: nothing is asked.
    const size_t calls = agent.server.calls().size();
    // An empty list alone could also come from filtering a reply; the unchanged call count shows
    // that the node agent was not contacted.
    EXPECT_TRUE(testing::waitForTask(catalog.listPlugins(sp::SPEECH_CAPABILITY_KWS)).isEmpty());
    EXPECT_EQ(agent.server.calls().size(), calls);
}

} // namespace
} // namespace tolvane
