/*
 * Builds the feature table once, on first use, from the macro list, and answers lookups by
 * enumerator or by key text. The enumeration and the table expand the same list, so an
 * enumerator's value is also its row number. The rows do not change after construction, which lets
 * the key index hold pointers into them.
 */
#include "core/features/feature_registry.h"

namespace tolvane {

namespace {

// The descriptions that screens show as they are; every other feature gets a sentence made from
// its name (shown only where the translation table has no text of its own).
QString descriptionOf(const QString& key, const QString& name)
{
    static const QHash<QString, QString> given = {
        {QStringLiteral("imageResize"), QStringLiteral("调整图片尺寸")},
        {QStringLiteral("imageCrop"), QStringLiteral("裁剪图片区域")},
        {QStringLiteral("knowledgeBaseManage"), QStringLiteral("创建、导入、检索和管理知识库")},
        {QStringLiteral("lanShare"), QStringLiteral("局域网发现、文件共享与远端浏览能力")},
        {QStringLiteral("llmChat"), QStringLiteral("AI 对话、Agent 运行和工具调用能力")},
        {QStringLiteral("translation"), QStringLiteral("文本翻译与实时翻译能力")},
        {QStringLiteral("voiceAssistant"),
         QStringLiteral("统一的唤醒词、语音识别、声纹验证和语音播报能力")},
        {QStringLiteral("voiceProduction"), QStringLiteral("配音项目编辑、合成和素材管理能力")},
        {QStringLiteral("classifier"), QStringLiteral("文本分类器训练、审核和分类管理能力")},
    };
    // For a key not listed above, the name replaces %1: a feature named X gets "提供X能力".
    return given.value(key, QStringLiteral("提供%1能力").arg(name));
}

FeatureInfo makeInfo(FeatureId id, const char* key, const char* name, const char* category)
{
    const QString keyText = QString::fromLatin1(key);
    const QString nameText = QString::fromUtf8(name);
    // The key lanShare gives the translation keys feature.lanShare.name and
    // feature.lanShare.description.
    const QString prefix = QStringLiteral("feature.") + keyText;
    return {id,
            keyText,
            nameText,
            descriptionOf(keyText, nameText),
            prefix + QStringLiteral(".name"),
            prefix + QStringLiteral(".description"),
            QString::fromLatin1(category)};
}

}  // namespace

const FeatureRegistry& FeatureRegistry::instance()
{
    static const FeatureRegistry registry;
    return registry;
}

FeatureRegistry::FeatureRegistry()
{
// #key turns the enumerator's own spelling into the key text, so a row's id and key cannot drift
// apart.
#define TOLVANE_FEATURE_ROW(key, name, category) \
    table_.append(makeInfo(FeatureId::key, #key, name, category));
    TOLVANE_FEATURE_LIST(TOLVANE_FEATURE_ROW)
#undef TOLVANE_FEATURE_ROW
}

const FeatureInfo& FeatureRegistry::feature(FeatureId id) const
{
    return table_.at(static_cast<int>(id));
}

const FeatureInfo* FeatureRegistry::getFeatureByKey(const QString& key) const
{
    // The first lookup fills the index and later ones only read it; the members are mutable
    // because this method is const.
    if (!keyIndexBuilt_) {
        for (const FeatureInfo& info : table_) {
            keyIndex_.insert(info.key, &info);
        }
        keyIndexBuilt_ = true;
    }
    return keyIndex_.value(key, nullptr);
}

}  // namespace tolvane
