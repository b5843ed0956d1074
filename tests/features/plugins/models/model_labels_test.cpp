// The words of a model tile: the label of each enumeration value, the chips in their order and
// the dependency line.

#include "features/plugins/presentation/models/model_labels.h"

#include <gtest/gtest.h>

#include <functional>

namespace tolvane {
namespace {

namespace pc = brivanta::client::plugins::common;

// Checks the text that model data turns into on a tile. A table runs each label function over
// chosen enumeration values, including ones that have no text of their own. A snapshot is then
// filled field by field, turned into chips, changed and turned into chips again, so that both the
// order and the left-out chips are seen. The dependency line is checked from empty to two entries.
TEST(ModelLabels, EveryValueHasItsTextAndTheRestReadUnspecified)
{
    struct Case {
        // Every label function can be called with a plain int, so functions for different
        // enumerations fit in one table, and a number outside the enumeration, such as 99, can be
        // passed as well.
        std::function<QString(int)> label;
        int value;
        const char* text;
    };
    // Unknown values read "未指定", except for the runtime status, which has its own wording, "状态未知".
    const std::vector<Case> cases{
        {modelFamilyLabel, pc::MODEL_FAMILY_ASR, "语音识别"},
        {modelFamilyLabel, pc::MODEL_FAMILY_IMAGE_OCR, "图片文字识别"},
        {modelFamilyLabel, pc::MODEL_FAMILY_LLM, "LLM"},
        {modelFamilyLabel, pc::MODEL_FAMILY_UNSPECIFIED, "未指定"},
        {modelRoleLabel, pc::MODEL_ROLE_AUXILIARY, "辅助模型"},
        {modelRoleLabel, 99, "未指定"},
        {modelCategoryLabel, pc::MODEL_CATEGORY_OCR_CLASSIFICATION, "文字方向识别"},
        {modelCategoryLabel, pc::MODEL_CATEGORY_FORCED_ALIGNMENT, "音频文字对齐"},
        {modelPrecisionLabel, pc::MODEL_PRECISION_BF16, "BF16"},
        {modelPrecisionLabel, pc::MODEL_PRECISION_MIXED, "混合精度"},
        {modelPrecisionLabel, pc::MODEL_PRECISION_UNSPECIFIED, "未指定"},
        {modelQuantizationLabel, pc::MODEL_QUANTIZATION_NONE, "未量化"},
        {modelQuantizationLabel, pc::MODEL_QUANTIZATION_BITSANDBYTES, "bitsandbytes"},
        {modelQuantizationLabel, pc::MODEL_QUANTIZATION_OTHER, "其他量化"},
        {modelDeviceLabel, pc::MODEL_DEVICE_DIRECTML, "Windows DirectML"},
        {modelDeviceLabel, pc::MODEL_DEVICE_UNSPECIFIED, "未指定"},
        {modelRecommendationLabel, pc::MODEL_RECOMMENDATION_NOT_RECOMMENDED, "不建议使用"},
        {modelRecommendationLabel, pc::MODEL_RECOMMENDATION_UNSPECIFIED, "未指定"},
        {modelRuntimeStatusLabel, pc::MODEL_RUNTIME_STATUS_ACTIVE, "使用中"},
        {modelRuntimeStatusLabel, pc::MODEL_RUNTIME_STATUS_ERROR, "异常"},
        {modelRuntimeStatusLabel, pc::MODEL_RUNTIME_STATUS_UNSPECIFIED, "状态未知"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.label(c.value), QString::fromUtf8(c.text)) << c.text;
    }
}

TEST(ModelLabels, ChipsComeInTheirOrderAndLeaveOutWhatIsEmpty)
{
    pc::ModelSnapshot snapshot;
    // Points into the snapshot, so the edits further down change what the second modelChips call
    // sees.
    auto* d = snapshot.mutable_definition();
    d->set_family(pc::MODEL_FAMILY_ASR);
    d->set_role(pc::MODEL_ROLE_PRIMARY);
    d->set_parameter_size_label("244M");
    d->set_artifact_size_bytes(1610612736);
    d->set_precision(pc::MODEL_PRECISION_FP16);
    d->set_quantization(pc::MODEL_QUANTIZATION_DYNAMIC_INT8);
    d->set_quantization_label("int8 (ct2)");
    d->add_supported_devices(pc::MODEL_DEVICE_CPU);
    d->add_supported_devices(pc::MODEL_DEVICE_CUDA);
    d->set_license("MIT");
    // Set to 0 on purpose: a resource of 0 bytes gets no chip, while the two below read "2.0 GB"
    // and "512 MB".
    d->mutable_resources()->set_ram_bytes(0);
    d->mutable_resources()->set_vram_bytes(2LL * 1024 * 1024 * 1024);
    d->mutable_resources()->set_disk_bytes(512LL * 1024 * 1024);
    d->add_languages("zh");
    d->add_languages("en");
    snapshot.mutable_compatibility()->set_recommendation(pc::MODEL_RECOMMENDATION_RECOMMENDED);
    QStringList labels;
    for (const ModelChip& chip : modelChips(snapshot)) {
        labels << chip.label;
    }
    EXPECT_EQ(labels, QStringList({"语音识别", "主模型", "244M", "1.5 GB", "FP16", "int8 (ct2)", "CPU", "NVIDIA CUDA", "MIT",
                          "显存 2.0 GB", "磁盘 512 MB", "推荐", "zh", "en"}))
        << "no category chip while unspecified, no memory chip at 0 bytes, the descriptor's own quantization text";

    // Without its own label the quantization falls back to the enumeration's text. The category
    // chip now comes in at index 2, after family and role, and pushes the later ones along by one,
    // so quantization moves from 5 to 6.
    d->clear_quantization_label();
    d->set_category(pc::MODEL_CATEGORY_GENERAL);
    const auto again = modelChips(snapshot);
    EXPECT_EQ(again.at(2).label, "通用");
    EXPECT_EQ(again.at(6).label, "动态 INT8");
}

TEST(ModelLabels, TheDependencyLineNamesEachPurposeAndWhetherItIsRequired)
{
    pc::ModelDescriptor descriptor;
    // No dependencies give an empty line, without the "依赖：" prefix.
    EXPECT_TRUE(modelDependencyLine(descriptor).isEmpty());
    auto* vad = descriptor.add_dependencies();
    vad->set_purpose("语音活动检测");
    vad->set_required(true);
    // `required` is left unset and reads false, hence "可选". The entries keep the order in which
    // they were added.
    descriptor.add_dependencies()->set_purpose("标点恢复");
    EXPECT_EQ(modelDependencyLine(descriptor), "依赖：语音活动检测（必需）、标点恢复（可选）");
}

} // namespace
} // namespace tolvane
