/*
 * Translates the reranker setting between its protobuf message and RerankerConfig, for reading
 * from and writing to the node agent.
 */
#include "features/settings/reranker/data/reranker_config.h"

namespace tolvane {

namespace llm = brivanta::facade::llm;

RerankerConfig rerankerConfigFromProto(const llm::RerankerSettings& settings)
{
    RerankerConfig config;
    switch (settings.mode()) {
    case llm::RAG_RERANKER_MODE_BUILTIN: config.mode = RerankerMode::builtin; break;
    case llm::RAG_RERANKER_MODE_PLUGIN: config.mode = RerankerMode::plugin; break;
    // OFF has no case of its own and lands here too, so off still survives a round trip.
    default: config.mode = RerankerMode::off; break;
    }
    config.providerId = QString::fromStdString(settings.provider_id());
    config.modelName = QString::fromStdString(settings.model_name());
    return config;
}

llm::RerankerSettings rerankerConfigToProto(const RerankerConfig& config)
{
    llm::RerankerSettings settings;
    // Every mode is listed without a default; a new one needs a case here and in
    // rerankerConfigFromProto, or it would be read back as off.
    switch (config.mode) {
    case RerankerMode::off: settings.set_mode(llm::RAG_RERANKER_MODE_OFF); break;
    case RerankerMode::builtin: settings.set_mode(llm::RAG_RERANKER_MODE_BUILTIN); break;
    case RerankerMode::plugin: settings.set_mode(llm::RAG_RERANKER_MODE_PLUGIN); break;
    }
    settings.set_provider_id(config.providerId.toStdString());
    settings.set_model_name(config.modelName.toStdString());
    return settings;
}

} // namespace tolvane
