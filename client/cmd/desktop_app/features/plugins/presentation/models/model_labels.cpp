/*
 * Turns the numbers and strings of a model's protobuf messages into display text. Seven label
 * functions map an enum number through a switch and fall back to one shared "unspecified" text,
 * while the runtime status has a fallback of its own. The chip builder calls six of the eight,
 * adds sizes, licence and languages, and returns label and glyph pairs in display order. The
 * dependency line is built separately from the same descriptor. Nothing is cached: texts are
 * looked up on each call, so a caller that wants another language has to call again.
 */
#include "features/plugins/presentation/models/model_labels.h"

#include "features/plugins/presentation/models/model_compatibility.h"

#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"

namespace tolvane {

namespace pc = brivanta::client::plugins::common;

namespace {

// The shared fallback of the label switches. The text is fetched per call rather than held in a
// static, which would keep the language of the first call.
QString unspecified()
{
    return tolvane::tr(QStringLiteral("plugin_manager.model.unspecified"), QStringLiteral("未指定"));
}

// Formats the byte count first, then puts it where {size} stands in the text. A fallback passed in
// here has to contain {size}, or the number is lost. Callers test for a positive count beforehand,
// as zero is not filtered here.
QString resourceChip(const char* key, const char* fallback, std::int64_t bytes)
{
    return t(key, fallback, {{QStringLiteral("size"), modelSizeText(bytes)}});
}

} // namespace

// The parameter is a plain int, so a number without a case is legal and ends in the default. The
// price is that the compiler cannot warn about a missing enumerator: a newly added family reads
// "未指定" until it gets a case. The same holds for the switches below.
QString modelFamilyLabel(int family)
{
    switch (family) {
    case pc::MODEL_FAMILY_ASR: return t("plugin_manager.model.family.asr", "语音识别");
    case pc::MODEL_FAMILY_TTS: return t("plugin_manager.model.family.tts", "语音合成");
    case pc::MODEL_FAMILY_TEXT_EMBEDDING: return t("plugin_manager.model.family.text_embedding", "文本向量");
    case pc::MODEL_FAMILY_IMAGE_EMBEDDING: return t("plugin_manager.model.family.image_embedding", "图像向量");
    case pc::MODEL_FAMILY_RERANK: return t("plugin_manager.model.family.rerank", "结果重排");
    case pc::MODEL_FAMILY_TRANSLATION: return t("plugin_manager.model.family.translation", "翻译");
    case pc::MODEL_FAMILY_DIARIZATION: return t("plugin_manager.model.family.diarization", "说话人分离");
    case pc::MODEL_FAMILY_IMAGE_OCR: return t("plugin_manager.model.family.image_ocr", "图片文字识别");
    case pc::MODEL_FAMILY_ANALYSIS: return t("plugin_manager.model.family.analysis", "文本分析");
    case pc::MODEL_FAMILY_LLM: return QStringLiteral("LLM");
    case pc::MODEL_FAMILY_VLM: return QStringLiteral("VLM");
    default: return unspecified();
    }
}

// The fallback stays visible for this one: modelChips() adds the role chip without a test, so an
// unset role shows as "未指定".
QString modelRoleLabel(int role)
{
    switch (role) {
    case pc::MODEL_ROLE_PRIMARY: return t("plugin_manager.model.role.primary", "主模型");
    case pc::MODEL_ROLE_AUXILIARY: return t("plugin_manager.model.role.auxiliary", "辅助模型");
    default: return unspecified();
    }
}

// modelChips() leaves out the unspecified category before it gets here. A number with no case is
// not equal to that value, so it still produces a chip, reading "未指定".
QString modelCategoryLabel(int category)
{
    switch (category) {
    case pc::MODEL_CATEGORY_GENERAL: return t("plugin_manager.model.category.general", "通用");
    case pc::MODEL_CATEGORY_OCR_DETECTION: return t("plugin_manager.model.category.ocr_detection", "文字区域检测");
    case pc::MODEL_CATEGORY_OCR_RECOGNITION: return t("plugin_manager.model.category.ocr_recognition", "文字识别");
    case pc::MODEL_CATEGORY_OCR_CLASSIFICATION: return t("plugin_manager.model.category.ocr_classification", "文字方向识别");
    case pc::MODEL_CATEGORY_FORCED_ALIGNMENT: return t("plugin_manager.model.category.forced_alignment", "音频文字对齐");
    default: return unspecified();
    }
}

// Format names such as FP16 are literals because they read the same in each language; the mixed
// case is a phrase and goes through translation.
QString modelPrecisionLabel(int precision)
{
    switch (precision) {
    case pc::MODEL_PRECISION_FP32: return QStringLiteral("FP32");
    case pc::MODEL_PRECISION_FP16: return QStringLiteral("FP16");
    case pc::MODEL_PRECISION_BF16: return QStringLiteral("BF16");
    case pc::MODEL_PRECISION_INT8: return QStringLiteral("INT8");
    case pc::MODEL_PRECISION_INT4: return QStringLiteral("INT4");
    case pc::MODEL_PRECISION_MIXED: return t("plugin_manager.model.precision.mixed", "混合精度");
    default: return unspecified();
    }
}

// For modelChips() this is the second choice, used when the descriptor brings no quantization
// label of its own.
QString modelQuantizationLabel(int quantization)
{
    switch (quantization) {
    case pc::MODEL_QUANTIZATION_NONE: return t("plugin_manager.model.quantization.none", "未量化");
    case pc::MODEL_QUANTIZATION_DYNAMIC_INT8: return t("plugin_manager.model.quantization.dynamic_int8", "动态 INT8");
    case pc::MODEL_QUANTIZATION_STATIC_INT8: return t("plugin_manager.model.quantization.static_int8", "静态 INT8");
    case pc::MODEL_QUANTIZATION_GPTQ: return QStringLiteral("GPTQ");
    case pc::MODEL_QUANTIZATION_AWQ: return QStringLiteral("AWQ");
    case pc::MODEL_QUANTIZATION_GGUF: return QStringLiteral("GGUF");
    case pc::MODEL_QUANTIZATION_BITSANDBYTES: return QStringLiteral("bitsandbytes");
    case pc::MODEL_QUANTIZATION_OTHER: return t("plugin_manager.model.quantization.other", "其他量化");
    default: return unspecified();
    }
}

// Names one device; modelChips() calls it once per supported device. The names are product terms
// and are left untranslated, so just the fallback depends on the language.
QString modelDeviceLabel(int device)
{
    switch (device) {
    case pc::MODEL_DEVICE_CPU: return QStringLiteral("CPU");
    case pc::MODEL_DEVICE_CUDA: return QStringLiteral("NVIDIA CUDA");
    case pc::MODEL_DEVICE_ROCM: return QStringLiteral("AMD ROCm");
    case pc::MODEL_DEVICE_METAL: return QStringLiteral("Apple Metal");
    case pc::MODEL_DEVICE_MPS: return QStringLiteral("Apple MPS");
    case pc::MODEL_DEVICE_ONEAPI: return QStringLiteral("Intel oneAPI");
    case pc::MODEL_DEVICE_DIRECTML: return QStringLiteral("Windows DirectML");
    default: return unspecified();
    }
}

// Judges nothing itself: it words the verdict already stored in the snapshot's compatibility
// message.
QString modelRecommendationLabel(int recommendation)
{
    switch (recommendation) {
    case pc::MODEL_RECOMMENDATION_RECOMMENDED: return t("plugin_manager.model.recommendation.recommended", "推荐");
    case pc::MODEL_RECOMMENDATION_SUPPORTED: return t("plugin_manager.model.recommendation.supported", "可用");
    case pc::MODEL_RECOMMENDATION_NOT_RECOMMENDED:
        return t("plugin_manager.model.recommendation.not_recommended", "不建议使用");
    default: return unspecified();
    }
}

// Has its own default because an unknown state is something other than a property left
// unspecified: a status number without a case reads "状态未知".
QString modelRuntimeStatusLabel(int status)
{
    switch (status) {
    case pc::MODEL_RUNTIME_STATUS_NOT_INSTALLED: return t("plugin_manager.model.status.not_installed", "未安装");
    case pc::MODEL_RUNTIME_STATUS_DOWNLOADING: return t("plugin_manager.model.status.downloading", "下载中");
    case pc::MODEL_RUNTIME_STATUS_INSTALLED: return t("plugin_manager.model.status.installed", "已安装");
    case pc::MODEL_RUNTIME_STATUS_ACTIVATING: return t("plugin_manager.model.status.activating", "启用中");
    case pc::MODEL_RUNTIME_STATUS_ACTIVE: return t("plugin_manager.model.status.active", "使用中");
    case pc::MODEL_RUNTIME_STATUS_DEACTIVATING: return t("plugin_manager.model.status.deactivating", "停用中");
    case pc::MODEL_RUNTIME_STATUS_ERROR: return t("plugin_manager.model.status.error", "异常");
    case pc::MODEL_RUNTIME_STATUS_UNINSTALLING: return t("plugin_manager.model.status.uninstalling", "卸载中");
    default: return t("plugin_manager.model.status.unknown", "状态未知");
    }
}

// The order of the push_back calls is the order of the result. Family, role, precision,
// quantization and recommendation are added without a test; the rest depend on the data. The chips
// own their strings, so the result may outlive the snapshot.
std::vector<ModelChip> modelChips(const pc::ModelSnapshot& snapshot)
{
    // Both references point into the snapshot and are good for this call. A protobuf message field
    // that was not set reads as a default instance, so missing resources give zeros and no chips
    // rather than a null access.
    const pc::ModelDescriptor& d = snapshot.definition();
    const pc::ModelResourceRequirements& resources = d.resources();
    std::vector<ModelChip> chips;
    chips.push_back({modelFamilyLabel(d.family()), QStringLiteral("category")});
    chips.push_back({modelRoleLabel(d.role()), QStringLiteral("account_tree")});
    if (d.category() != pc::MODEL_CATEGORY_UNSPECIFIED) {
        chips.push_back({modelCategoryLabel(d.category()), QStringLiteral("label")});
    }
    if (!d.parameter_size_label().empty()) {
        chips.push_back({QString::fromStdString(d.parameter_size_label()), QStringLiteral("hub")});
    }
    // An unset protobuf number reads as 0, so this test drops an unknown size instead of showing
    // it as an empty download. The three resource tests below work alike.
    if (d.artifact_size_bytes() > 0) {
        chips.push_back({modelSizeText(d.artifact_size_bytes()), QStringLiteral("download")});
    }
    chips.push_back({modelPrecisionLabel(d.precision()), QStringLiteral("tune")});
    // The descriptor's own wording wins over the enum because it can be finer: with GGUF and the
    // label "Q4_K_M" the chip reads "Q4_K_M", and with an empty label it reads "GGUF".
    chips.push_back({d.quantization_label().empty() ? modelQuantizationLabel(d.quantization())
                                                    : QString::fromStdString(d.quantization_label()),
        QStringLiteral("compress")});
    // One chip per entry, in the descriptor's order, with repeated entries kept. Protobuf hands
    // out a repeated enum as ints, which is what the label function takes.
    for (int device : d.supported_devices()) {
        chips.push_back({modelDeviceLabel(device), QStringLiteral("memory")});
    }
    if (!d.license().empty()) {
        chips.push_back({QString::fromStdString(d.license()), QStringLiteral("gavel")});
    }
    if (resources.ram_bytes() > 0) {
        chips.push_back({resourceChip("plugin_manager.model.resource.ram", "内存 {size}", resources.ram_bytes()),
            QStringLiteral("memory")});
    }
    if (resources.vram_bytes() > 0) {
        chips.push_back({resourceChip("plugin_manager.model.resource.vram", "显存 {size}", resources.vram_bytes()),
            QStringLiteral("developer_board")});
    }
    if (resources.disk_bytes() > 0) {
        chips.push_back({resourceChip("plugin_manager.model.resource.disk", "磁盘 {size}", resources.disk_bytes()),
            QStringLiteral("storage")});
    }
    // The one chip that comes from the snapshot and not from its descriptor, so two snapshots of
    // the same model can differ here.
    chips.push_back({modelRecommendationLabel(snapshot.compatibility().recommendation()), QStringLiteral("thumb_up")});
    for (const std::string& language : d.languages()) {
        chips.push_back({QString::fromStdString(language), QStringLiteral("translate")});
    }
    return chips;
}

// Builds the line in two steps: each dependency becomes an item from its own template, then the
// joined items fill the outer one. The purposes are shown as the descriptor gives them; the words
// around them are translated.
QString modelDependencyLine(const pc::ModelDescriptor& descriptor)
{
    if (descriptor.dependencies_size() == 0) {
        return {};
    }
    QStringList items;
    for (const pc::ModelDependency& dependency : descriptor.dependencies()) {
        // Translated on its own and passed in as an argument, so the item template alone decides
        // brackets and word order.
        const QString requirement = dependency.required()
            ? t("plugin_manager.model.required", "必需")
            : t("plugin_manager.model.optional", "可选");
        items << tolvane::tr(QStringLiteral("plugin_manager.model.dependency_item"), QStringLiteral("{purpose}（{requirement}）"),
            {{QStringLiteral("purpose"), QString::fromStdString(dependency.purpose())}, {QStringLiteral("requirement"), requirement}});
    }
    return tolvane::tr(QStringLiteral("plugin_manager.model.dependencies"), QStringLiteral("依赖：{dependencies}"),
        {{QStringLiteral("dependencies"), joinedList(items)}});
}

} // namespace tolvane
