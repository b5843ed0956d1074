#include "features/plugin_settings/tts/tts_instance_kind.h"

#include "core/i18n/tr.h"
#include "core/state/provider_container.h"

namespace tolvane {

namespace {

QString count(std::size_t n)
{
    return tolvane::tr(QStringLiteral("plugin_manager.count_items"), QStringLiteral("{count} 个"),
        {{QStringLiteral("count"), static_cast<qulonglong>(n)}});
}

InstanceSnapshot snapshotOf(std::size_t models, std::size_t voices)
{
    return {{{tolvane::tr(QStringLiteral("plugin_manager.available_models"), QStringLiteral("可用模型")), count(models)},
                {tolvane::tr(QStringLiteral("plugin_manager.available_voices"), QStringLiteral("可用音色")), count(voices)}},
        {}};
}

QCoro::Task<InstanceOutcome> refreshTTS(std::shared_ptr<const TTSServiceClient> client, QObject* owner)
{
    InstanceOutcome outcome;
    if (!client) {
        co_return outcome;
    }
    const auto models = co_await client->getModels({}, owner);
    if (!models.ok()) {
        outcome.failure = models.status;
        co_return outcome;
    }
    const auto voices = co_await client->getVoices({}, owner);
    if (!voices.ok()) {
        outcome.failure = voices.status;
        co_return outcome;
    }
    InstanceSnapshot snapshot = snapshotOf(models.response.models_size(), voices.response.voices_size());
    for (const auto& model : models.response.models()) {
        snapshot.models.push_back({QString::fromStdString(model.definition().display_name()),
            (model.supports_streaming()
                    ? tolvane::tr(QStringLiteral("plugin_settings.tts.instance_model_streaming"), QStringLiteral("{id}\n参数: {size} | 流式: 是"),
                          {{QStringLiteral("id"), QString::fromStdString(model.definition().model_id())},
                              {QStringLiteral("size"), QString::fromStdString(model.definition().parameter_size_label())}})
                    : tolvane::tr(QStringLiteral("plugin_settings.tts.instance_model"), QStringLiteral("{id}\n参数: {size} | 流式: 否"),
                          {{QStringLiteral("id"), QString::fromStdString(model.definition().model_id())},
                              {QStringLiteral("size"), QString::fromStdString(model.definition().parameter_size_label())}}))});
    }
    outcome.snapshot = std::move(snapshot);
    co_return outcome;
}

} // namespace

PolledInstanceKind ttsInstanceKind()
{
    return {QStringLiteral("TTSInstance"), QStringLiteral("record_voice_over"),
        [](ProviderContainer& scope, QObject* owner) { return refreshTTS(scope.read(ttsClientProvider), owner); },
        [] { return snapshotOf(0, 0); }, &ttsHardwareMonitoringClientProvider};
}

} // namespace tolvane
