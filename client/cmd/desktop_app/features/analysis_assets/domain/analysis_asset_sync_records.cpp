#include "features/analysis_assets/domain/analysis_asset_sync_records.h"

#include "core/i18n/tr_literal.h"

namespace tolvane {

namespace sync = brivanta::client::node_agent::sync;

QList<sync::AnalysisAssetType> analysisAssetTypesOf(AnalysisAssetSyncScope scope)
{
    switch (scope) {
    case AnalysisAssetSyncScope::all:
        return {};
    case AnalysisAssetSyncScope::dictionaries:
        return {sync::ANALYSIS_ASSET_TYPE_DICTIONARY_CUSTOM, sync::ANALYSIS_ASSET_TYPE_DICTIONARY_STOPWORDS,
            sync::ANALYSIS_ASSET_TYPE_DICTIONARY_SYNONYMS};
    case AnalysisAssetSyncScope::entities:
        return {sync::ANALYSIS_ASSET_TYPE_ENTITY_DICTIONARY, sync::ANALYSIS_ASSET_TYPE_ENTITY_ALIASES,
            sync::ANALYSIS_ASSET_TYPE_ENTITY_EXTRACTION_RULES};
    case AnalysisAssetSyncScope::relations:
        return {sync::ANALYSIS_ASSET_TYPE_RELATION_PREDICATES, sync::ANALYSIS_ASSET_TYPE_RELATION_EXTRACTION_RULES,
            sync::ANALYSIS_ASSET_TYPE_DEPENDENCY_EXTRACTION_RULES, sync::ANALYSIS_ASSET_TYPE_KG_SCHEMA};
    }
    return {};
}

AnalysisAssetManifestView AnalysisAssetManifestView::fromPb(const sync::AnalysisAssetManifest& message)
{
    AnalysisAssetManifestView view;
    view.spaceId = QString::fromStdString(message.key().space_id());
    view.type = message.key().type();
    view.language = QString::fromStdString(message.key().language());
    view.assetId = QString::fromStdString(message.key().asset_id());
    view.workerType = message.key().worker_type();
    view.modelId = QString::fromStdString(message.key().model_id());
    view.format = message.format();
    view.sizeBytes = message.size_bytes();
    view.sha256 = QString::fromStdString(message.sha256());
    view.updatedAt = message.updated_at();
    view.version = message.version();
    view.displayName = QString::fromStdString(message.display_name());
    view.entryCount = message.entry_count();
    view.fileName = QString::fromStdString(message.file_name());
    return view;
}

sync::AnalysisAssetKey AnalysisAssetManifestView::key() const
{
    sync::AnalysisAssetKey key;
    key.set_space_id(spaceId.toStdString());
    key.set_type(static_cast<sync::AnalysisAssetType>(type));
    key.set_language(language.toStdString());
    key.set_asset_id(assetId.toStdString());
    key.set_worker_type(static_cast<brivanta::client::common::WorkerType>(workerType));
    key.set_model_id(modelId.toStdString());
    return key;
}

QString assetTypeLabel(int type)
{
    switch (type) {
    case sync::ANALYSIS_ASSET_TYPE_DICTIONARY_CUSTOM:
        return t("text_analysis.tab.custom_dictionary", "自定义词典");
    case sync::ANALYSIS_ASSET_TYPE_DICTIONARY_STOPWORDS:
        return t("text_analysis.tab.stopwords", "停用词");
    case sync::ANALYSIS_ASSET_TYPE_DICTIONARY_SYNONYMS:
        return t("text_analysis.tab.synonyms", "同义词");
    case sync::ANALYSIS_ASSET_TYPE_ENTITY_DICTIONARY:
        return t("text_analysis.tab.entity_dictionary", "实体词典");
    case sync::ANALYSIS_ASSET_TYPE_ENTITY_ALIASES:
        return t("text_analysis.tab.entity_aliases", "实体别名");
    case sync::ANALYSIS_ASSET_TYPE_ENTITY_EXTRACTION_RULES:
        return t("text_analysis.tab.entity_rules", "实体规则");
    case sync::ANALYSIS_ASSET_TYPE_RELATION_PREDICATES:
        return t("text_analysis.tab.relation_predicates", "关系谓词");
    case sync::ANALYSIS_ASSET_TYPE_RELATION_EXTRACTION_RULES:
        return t("text_analysis.tab.relation_rules", "关系规则");
    case sync::ANALYSIS_ASSET_TYPE_KG_SCHEMA:
        return t("text_analysis.asset_type.graph_schema", "图谱 Schema");
    case sync::ANALYSIS_ASSET_TYPE_DEPENDENCY_EXTRACTION_RULES:
        return t("text_analysis.tab.dependency_rules", "依存规则");
    case sync::ANALYSIS_ASSET_TYPE_MODEL_PROFILE:
        return t("text_analysis.tab.model_profile", "模型配置");
    default:
        return t("text_analysis.asset_type.other", "文本分析资产");
    }
}

QString AnalysisAssetManifestView::stableKey() const
{
    return QStringList{spaceId, language, QString::number(type), assetId}.join(QLatin1Char(':'));
}

QString AnalysisAssetManifestView::label() const
{
    return displayName.isEmpty() ? assetTypeLabel(type) : displayName;
}

QString AnalysisAssetManifestView::formattedSize() const
{
    if (sizeBytes < 1024)
        return QString::number(sizeBytes) + QStringLiteral(" B");
    if (sizeBytes < 1048576)
        return QString::number(double(sizeBytes) / 1024.0, 'f', 1) + QStringLiteral(" KB");
    return QString::number(double(sizeBytes) / 1048576.0, 'f', 1) + QStringLiteral(" MB");
}

} // namespace tolvane
