/*
 * Builds the description of the speech synthesis worker's Instance tab. The returned kind carries
 * two callbacks: one asks the worker for its models and voices and turns both replies into a
 * snapshot, the other yields a snapshot with zero counts. Both go through the same helper for the
 * counter rows, so labels and their order cannot differ between the empty and the filled tab.
 */
#include "features/plugin_settings/tts/tts_instance_kind.h"

#include "features/plugin_settings/frame/two_call_refresh.h"

#include "core/i18n/tr.h"
#include "core/state/provider_container.h"

namespace tolvane {

namespace {

QString count(std::size_t n)
{
    return tolvane::tr(QStringLiteral("plugin_manager.count_items"), QStringLiteral("{count} 个"),
        {{QStringLiteral("count"), static_cast<qulonglong>(n)}});
}

InstanceSnapshot ttsSnapshotOf(std::size_t models, std::size_t voices)
{
    return {{{tolvane::tr(QStringLiteral("plugin_manager.available_models"), QStringLiteral("可用模型")), count(models)},
                {tolvane::tr(QStringLiteral("plugin_manager.available_voices"), QStringLiteral("可用音色")), count(voices)}},
        {}};
}

// The voices reply adds only its number; each model also gets a row of its own. With 2 models and
// 5 voices the counters read 2 and 5, and two model rows follow.
InstanceSnapshot ttsSnapshotFrom(const brivanta::client::plugins::tts::GetModelsResponse& models,
    const brivanta::client::plugins::tts::GetVoicesResponse& voices)
{
    InstanceSnapshot snapshot = ttsSnapshotOf(models.models_size(), voices.voices_size());
    for (const auto& model : models.models()) {
        // The streaming and non-streaming texts are separate translation keys, so a change to the
        // layout of one has to be made in the other too.
        snapshot.models.push_back({QString::fromStdString(model.definition().display_name()),
            (model.supports_streaming()
                    ? tolvane::tr(QStringLiteral("plugin_settings.tts.instance_model_streaming"), QStringLiteral("{id}\n参数: {size} | 流式: 是"),
                          {{QStringLiteral("id"), QString::fromStdString(model.definition().model_id())},
                              {QStringLiteral("size"), QString::fromStdString(model.definition().parameter_size_label())}})
                    : tolvane::tr(QStringLiteral("plugin_settings.tts.instance_model"), QStringLiteral("{id}\n参数: {size} | 流式: 否"),
                          {{QStringLiteral("id"), QString::fromStdString(model.definition().model_id())},
                              {QStringLiteral("size"), QString::fromStdString(model.definition().parameter_size_label())}}))});
    }
    return snapshot;
}

} // namespace

PolledInstanceKind ttsInstanceKind()
{
    return {QStringLiteral("TTSInstance"), QStringLiteral("record_voice_over"),
        [](ProviderContainer& scope, QObject* owner) {
            // The client is read from the scope on each call rather than captured when the kind is
            // made.
            return refreshFromTwoCalls(scope.read(ttsClientProvider), owner, &TTSServiceClient::getModels,
                &TTSServiceClient::getVoices, ttsSnapshotFrom);
        },
        [] { return ttsSnapshotOf(0, 0); }, &ttsHardwareMonitoringClientProvider};
}

} // namespace tolvane
