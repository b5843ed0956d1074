/*
 * Turns a model's compatibility report into advice lines, a verdict on installing and a
 * CPU-capable substitute. The functions keep no state: they read protobuf messages and return new
 * values. compatibilityAdvice sends each reason through reasonAdvice, which leaves the memory, GPU
 * memory and disk shortages to resourceAdvice for their figures. canInstallModel judges the same
 * reasons in a switch of its own, so a new reason has to be considered in both places.
 * cpuFallbackFor filters the model list and ranks what is left with cpuFallbackScore.
 */
#include "features/plugins/presentation/models/model_compatibility.h"

#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"

#include <algorithm>

namespace tolvane {

namespace pc = brivanta::client::plugins::common;

namespace {

QString resourceAdvice(std::int64_t available, std::int64_t required, const char* key, const char* withFigures,
    const char* unknownKey, const char* withoutFigures)
{
    // A requirement below 1 counts as unknown and gets the sentence without figures. With
    // 8589934592 required and 4294967296 available the text says 8.0 GB and 4.0 GB; an available
    // amount of 0 is still shown, as 0 MB.
    if (required < 1) {
        return t(unknownKey, withoutFigures);
    }
    return t(key, withFigures,
        {{QStringLiteral("required"), modelSizeText(required)}, {QStringLiteral("available"), modelSizeText(available)}});
}

QString genericAdvice()
{
    return tolvane::tr(QStringLiteral("plugin_manager.model.compatibility.generic"),
        QStringLiteral("兼容性检查未完成，请刷新后重试或选择其他模型。"));
}

// An empty result means the reason needs no line. The reason is an int, as protobuf stores
// repeated enums, so a value without a case here can arrive and gets the generic advice.
std::optional<QString> reasonAdvice(int reason, const pc::ModelCompatibility& c)
{
    switch (reason) {
    case pc::MODEL_COMPATIBILITY_REASON_COMPATIBLE:
        return std::nullopt;
    case pc::MODEL_COMPATIBILITY_REASON_OS_UNSUPPORTED:
        return tolvane::tr(QStringLiteral("plugin_manager.model.compatibility.os"),
            QStringLiteral("该模型不支持当前操作系统，请选择标记为兼容的模型。"));
    case pc::MODEL_COMPATIBILITY_REASON_ARCH_UNSUPPORTED:
        return tolvane::tr(QStringLiteral("plugin_manager.model.compatibility.arch"),
            QStringLiteral("该模型不支持当前处理器架构，请选择兼容模型。"));
    case pc::MODEL_COMPATIBILITY_REASON_DEVICE_UNAVAILABLE:
        return tolvane::tr(QStringLiteral("plugin_manager.model.compatibility.device"),
            QStringLiteral("所需计算设备不可用，请选择支持 CPU 或当前 GPU 的模型。"));
    case pc::MODEL_COMPATIBILITY_REASON_RUNTIME_MISSING: {
        // Without names the sentence that lists the runtimes would have a gap, so a separate text
        // is used.
        if (c.missing_runtimes().empty()) {
            return tolvane::tr(QStringLiteral("plugin_manager.model.compatibility.runtime_unknown"),
                QStringLiteral("缺少模型运行环境，请先安装所需运行时。"));
        }
        QStringList runtimes;
        for (const auto& runtime : c.missing_runtimes()) {
            runtimes << QString::fromStdString(runtime);
        }
        return tolvane::tr(QStringLiteral("plugin_manager.model.compatibility.runtime"),
            QStringLiteral("缺少运行环境：{runtimes}。安装后刷新检查。"), {{QStringLiteral("runtimes"), joinedList(runtimes)}});
    }
    case pc::MODEL_COMPATIBILITY_REASON_RAM_INSUFFICIENT:
        return resourceAdvice(c.available_ram_bytes(), c.required_ram_bytes(), "plugin_manager.model.compatibility.ram",
            "可用内存不足：需要 {required}，当前 {available}。关闭占用内存的应用，或选择更小、量化程度更高的模型。",
            "plugin_manager.model.compatibility.ram_unknown", "可用内存不足。关闭占用内存的应用，或选择更小、量化程度更高的模型。");
    case pc::MODEL_COMPATIBILITY_REASON_VRAM_INSUFFICIENT:
        return resourceAdvice(c.available_vram_bytes(), c.required_vram_bytes(), "plugin_manager.model.compatibility.vram",
            "可用显存不足：需要 {required}，当前 {available}。请选择支持 CPU 的模型或更小的量化模型。",
            "plugin_manager.model.compatibility.vram_unknown", "可用显存不足。请选择支持 CPU 的模型或更小的量化模型。");
    case pc::MODEL_COMPATIBILITY_REASON_DISK_INSUFFICIENT:
        return resourceAdvice(c.available_disk_bytes(), c.required_disk_bytes(), "plugin_manager.model.compatibility.disk",
            "磁盘空间不足：需要 {required}，当前可用 {available}。请清理磁盘或更换数据目录。",
            "plugin_manager.model.compatibility.disk_unknown", "磁盘空间不足。请清理磁盘或更换数据目录。");
    case pc::MODEL_COMPATIBILITY_REASON_AUXILIARY_NOT_SELECTABLE:
        return tolvane::tr(QStringLiteral("plugin_manager.model.compatibility.auxiliary"),
            QStringLiteral("这是随主模型管理的辅助模型，不能单独安装或启用。"));
    case pc::MODEL_COMPATIBILITY_REASON_DEPENDENCY_MISSING:
        return tolvane::tr(QStringLiteral("plugin_manager.model.compatibility.dependency"),
            QStringLiteral("必需的依赖模型尚未就绪，请先安装并启用依赖。"));
    default:
        return genericAdvice();
    }
}

bool hasReason(const pc::ModelCompatibility& c, pc::ModelCompatibilityReason reason)
{
    return std::find(c.reasons().begin(), c.reasons().end(), reason) != c.reasons().end();
}

} // namespace

// The units are binary. Below 1 GiB the division drops the remainder: 1073741823 gives 1023 MB and
// 524288 gives 0 MB. From there one decimal is kept: 1610612736 gives 1.5 GB.
QString modelSizeText(std::int64_t bytes)
{
    constexpr std::int64_t kGib = 1073741824;
    if (bytes < kGib) {
        return QString::number(bytes / 1048576) + QStringLiteral(" MB");
    }
    return QString::number(static_cast<double>(bytes) / kGib, 'f', 1) + QStringLiteral(" GB");
}

// The compatible flag wins over any reasons listed with it. Otherwise a single blocking reason is
// enough: too little RAM with a missing runtime may be installed, too little RAM with too little
// disk may not.
bool canInstallModel(const pc::ModelCompatibility& compatibility)
{
    if (compatibility.compatible()) {
        return true;
    }
    // Needed because all_of is true for an empty range: a model marked incompatible without a
    // reason would pass as installable.
    if (compatibility.reasons().empty()) {
        return false;
    }
    return std::all_of(compatibility.reasons().begin(), compatibility.reasons().end(), [](int reason) {
        switch (reason) {
        case pc::MODEL_COMPATIBILITY_REASON_COMPATIBLE:
        case pc::MODEL_COMPATIBILITY_REASON_RUNTIME_MISSING:
        case pc::MODEL_COMPATIBILITY_REASON_RAM_INSUFFICIENT:
        case pc::MODEL_COMPATIBILITY_REASON_VRAM_INSUFFICIENT:
        case pc::MODEL_COMPATIBILITY_REASON_DEPENDENCY_MISSING:
            return true;
        // Reasons not listed above block, including values this switch does not know.
        default:
            return false;
        }
    });
}

QStringList compatibilityAdvice(const pc::ModelCompatibility& compatibility)
{
    QStringList lines;
    for (int reason : compatibility.reasons()) {
        // Compared by text, not by reason: two unknown reasons both give the generic advice, which
        // then appears once. The lines keep the order of the reasons.
        if (auto line = reasonAdvice(reason, compatibility); line && !lines.contains(*line)) {
            lines << *line;
        }
    }
    // Reached with no reasons or only the compatible one. A compatible model gets this line too,
    // so the result cannot serve as a test for compatibility.
    if (lines.isEmpty()) {
        lines << genericAdvice();
    }
    return lines;
}

// Each weight exceeds the sum of those below it, so a lower criterion never overturns a higher
// one: active alone gives 100, while installed with both recommendations gives 50 + 20 + 10 = 80.
int cpuFallbackScore(const pc::ModelSnapshot& candidate)
{
    int score = 0;
    if (candidate.runtime().is_active()) {
        score += 100;
    }
    if (candidate.runtime().status() == pc::MODEL_RUNTIME_STATUS_INSTALLED) {
        score += 50;
    }
    if (candidate.compatibility().recommendation() == pc::MODEL_RECOMMENDATION_RECOMMENDED) {
        score += 20;
    }
    if (candidate.definition().recommended()) {
        score += 10;
    }
    return score;
}

std::optional<pc::ModelSnapshot> cpuFallbackFor(const pc::ModelSnapshot& blocked, const ModelSnapshotList& models)
{
    const auto& compatibility = blocked.compatibility();
    // Only a missing device or too little GPU memory leads to a fallback; a shortage of RAM or
    // disk alone gives none.
    if (!hasReason(compatibility, pc::MODEL_COMPATIBILITY_REASON_DEVICE_UNAVAILABLE)
        && !hasReason(compatibility, pc::MODEL_COMPATIBILITY_REASON_VRAM_INSUFFICIENT)) {
        return std::nullopt;
    }
    const auto& b = blocked.definition();
    // Points into the caller's list during the search; the model is copied on return, so the
    // result does not depend on that list.
    const pc::ModelSnapshot* best = nullptr;
    int bestScore = 0;
    for (const auto& candidate : models) {
        const auto& d = candidate.definition();
        const bool cpu = std::find(d.supported_devices().begin(), d.supported_devices().end(), pc::MODEL_DEVICE_CPU)
            != d.supported_devices().end();
        if (d.model_id() == b.model_id() || !d.selectable() || !candidate.compatibility().compatible() || !cpu) {
            continue;
        }
        // An unspecified value on the blocked model matches anything, but not the other way round:
        // if the blocked model names a family, a candidate with an unspecified one is skipped.
        if ((b.family() != pc::MODEL_FAMILY_UNSPECIFIED && d.family() != b.family())
            || (b.role() != pc::MODEL_ROLE_UNSPECIFIED && d.role() != b.role())
            || (b.category() != pc::MODEL_CATEGORY_UNSPECIFIED && d.category() != b.category())) {
            continue;
        }
        // The first candidate is taken even with a score of 0. Scores of 0, 60 and 60 pick the
        // second model.
        const int score = cpuFallbackScore(candidate);
        // Strictly higher: equal scores keep the list's order.
        if (!best || score > bestScore) {
            best = &candidate;
            bestScore = score;
        }
    }
    if (!best) {
        return std::nullopt;
    }
    return *best;
}

} // namespace tolvane
