// Compatibility advice and the CPU fallback: the advice lines per reason, whether install stays
// allowed, the fallback's score and choice, and the box's fallback line or button.

#include "features/plugins/presentation/models/model_compatibility.h"
#include "features/plugins/presentation/models/model_compatibility_notice.h"

#include "core/theme/app_theme.h"
#include "testing/themed_placement/themed_placement.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace pc = brivanta::client::plugins::common;

// Follows a blocked model from its compatibility reasons to what the user is offered: whether
// install is allowed, the advice lines, the CPU model chosen instead, and the notice that presents
// it. The helpers build snapshots that differ from an eligible fallback in chosen points, so that
// a test can tie a result to one cause. Scores are checked on their own first, then through the
// choice among several models, and last through the notice's button or line, whose callbacks
// record what was run.
pc::ModelCompatibility blockedBy(std::initializer_list<pc::ModelCompatibilityReason> reasons)
{
    pc::ModelCompatibility c;
    for (auto reason : reasons) {
        c.add_reasons(reason);
    }
    return c;
}

// The defaults describe an eligible fallback that scores 0: it runs on a CPU, is compatible and
// selectable, and is not installed. Each flag turned off removes one of these conditions. CUDA is
// listed in either case, so `cpu = false` gives a model for the GPU only.
pc::ModelSnapshot candidate(const std::string& id, pc::ModelFamily family, bool cpu = true, bool compatible = true,
    bool selectable = true)
{
    pc::ModelSnapshot s;
    s.mutable_definition()->set_model_id(id);
    s.mutable_definition()->set_display_name(id + " 模型");
    s.mutable_definition()->set_family(family);
    s.mutable_definition()->set_selectable(selectable);
    if (cpu) {
        s.mutable_definition()->add_supported_devices(pc::MODEL_DEVICE_CPU);
    }
    s.mutable_definition()->add_supported_devices(pc::MODEL_DEVICE_CUDA);
    s.mutable_compatibility()->set_compatible(compatible);
    s.mutable_runtime()->set_status(pc::MODEL_RUNTIME_STATUS_NOT_INSTALLED);
    return s;
}

// The blocked model of these tests: no CPU support, and too little video memory.
pc::ModelSnapshot gpuOnly(pc::ModelFamily family)
{
    pc::ModelSnapshot s = candidate("large-gpu", family, false, false);
    *s.mutable_compatibility() = blockedBy({pc::MODEL_COMPATIBILITY_REASON_VRAM_INSUFFICIENT});
    // The figures are set after the assignment above, because that replaces the whole
    // compatibility message and would wipe them. 8 GB is required and 2 GB available.
    s.mutable_compatibility()->set_required_vram_bytes(8589934592);
    s.mutable_compatibility()->set_available_vram_bytes(2147483648);
    return s;
}

TEST(ModelCompatibility, SizesAndInstallPermission)
{
    // Below 1 GB the size is cut to whole megabytes, so 1073741823 gives "1023 MB" and does not
    // round up to 1024.
    const std::vector<std::pair<std::int64_t, QString>> sizes{{0, "0 MB"}, {1048576, "1 MB"}, {1073741823, "1023 MB"},
        {1073741824, "1.0 GB"}, {1610612736, "1.5 GB"}};
    for (const auto& [bytes, text] : sizes) {
        EXPECT_EQ(modelSizeText(bytes), text) << bytes;
    }
    using R = pc::ModelCompatibilityReason;
    // Missing memory, runtimes or dependencies do not forbid an install, alone or together. One
    // reason outside that group does, as the pair with DISK_INSUFFICIENT shows, and so does an
    // empty list, since nothing then says that the model was checked.
    const std::vector<std::pair<std::vector<R>, bool>> cases{{{}, false},
        {{pc::MODEL_COMPATIBILITY_REASON_COMPATIBLE}, true},
        {{pc::MODEL_COMPATIBILITY_REASON_RAM_INSUFFICIENT, pc::MODEL_COMPATIBILITY_REASON_VRAM_INSUFFICIENT,
             pc::MODEL_COMPATIBILITY_REASON_RUNTIME_MISSING, pc::MODEL_COMPATIBILITY_REASON_DEPENDENCY_MISSING},
            true},
        {{pc::MODEL_COMPATIBILITY_REASON_RAM_INSUFFICIENT, pc::MODEL_COMPATIBILITY_REASON_DISK_INSUFFICIENT}, false},
        {{pc::MODEL_COMPATIBILITY_REASON_OS_UNSUPPORTED}, false}, {{pc::MODEL_COMPATIBILITY_REASON_DEVICE_UNAVAILABLE}, false},
        {{pc::MODEL_COMPATIBILITY_REASON_AUXILIARY_NOT_SELECTABLE}, false},
        {{pc::MODEL_COMPATIBILITY_REASON_UNSPECIFIED}, false}};
    for (const auto& [reasons, allowed] : cases) {
        pc::ModelCompatibility c;
        for (R reason : reasons) {
            c.add_reasons(reason);
        }
        EXPECT_EQ(canInstallModel(c), allowed) << reasons.size();
    }
    pc::ModelCompatibility compatible;
    // The compatible flag wins over the reasons: OS_UNSUPPORTED refuses the install in the table
    // above, but not here.
    compatible.set_compatible(true);
    compatible.add_reasons(pc::MODEL_COMPATIBILITY_REASON_OS_UNSUPPORTED);
    EXPECT_TRUE(canInstallModel(compatible));
}

TEST(ModelCompatibility, AdviceLines)
{
    // With no reason that has its own advice the list is not left empty: the user is told that the
    // check is incomplete. COMPATIBLE without the compatible flag counts as such a case.
    EXPECT_EQ(compatibilityAdvice(blockedBy({})), QStringList({"兼容性检查未完成，请刷新后重试或选择其他模型。"}));
    EXPECT_EQ(compatibilityAdvice(blockedBy({pc::MODEL_COMPATIBILITY_REASON_COMPATIBLE})),
        QStringList({"兼容性检查未完成，请刷新后重试或选择其他模型。"}));

    // The same reason twice must still give one line. Only the available figure is set, so the
    // required one reads 0 and the sentence leaves both out.
    auto ram = blockedBy({pc::MODEL_COMPATIBILITY_REASON_RAM_INSUFFICIENT, pc::MODEL_COMPATIBILITY_REASON_RAM_INSUFFICIENT});
    ram.set_available_ram_bytes(2147483648);
    EXPECT_EQ(compatibilityAdvice(ram), QStringList({"可用内存不足。关闭占用内存的应用，或选择更小、量化程度更高的模型。"}))
        << "one line, and no figures without a required figure";

    EXPECT_EQ(compatibilityAdvice(gpuOnly(pc::MODEL_FAMILY_ASR).compatibility()),
        QStringList({"可用显存不足：需要 8.0 GB，当前 2.0 GB。请选择支持 CPU 的模型或更小的量化模型。"}));

    // Two reasons give two lines in the order of the reasons. 524288000 / 1048576 is 500 MB. The
    // available disk figure is never set, yet it is shown as "0 MB", because a required figure is
    // enough to bring in both.
    auto runtimes = blockedBy({pc::MODEL_COMPATIBILITY_REASON_RUNTIME_MISSING, pc::MODEL_COMPATIBILITY_REASON_DISK_INSUFFICIENT});
    runtimes.add_missing_runtimes("a");
    runtimes.add_missing_runtimes("b");
    runtimes.set_required_disk_bytes(524288000);
    EXPECT_EQ(compatibilityAdvice(runtimes),
        QStringList({"缺少运行环境：a、b。安装后刷新检查。", "磁盘空间不足：需要 500 MB，当前可用 0 MB。请清理磁盘或更换数据目录。"}));
}

TEST(ModelCompatibility, FallbackScores)
{
    // Two separate fields sound alike: `recommendation` is the compatibility check's verdict,
    // `recommended` a flag in the model's definition. They score separately.
    struct Case {
        bool active;
        pc::ModelRuntimeStatus status;
        pc::ModelRecommendation recommendation;
        bool recommended;
        int score;
    };
    // The parts add up: 10 for the definition's flag, 20 for the RECOMMENDED verdict, 50 for
    // INSTALLED status, 100 for is_active. SUPPORTED and the ACTIVE status add nothing themselves,
    // so an active model with both recommendations gets 100 + 20 + 10 = 130, and 180 if its status
    // is INSTALLED.
    const std::vector<Case> cases{{false, pc::MODEL_RUNTIME_STATUS_NOT_INSTALLED, pc::MODEL_RECOMMENDATION_UNSPECIFIED, false, 0},
        {false, pc::MODEL_RUNTIME_STATUS_NOT_INSTALLED, pc::MODEL_RECOMMENDATION_UNSPECIFIED, true, 10},
        {false, pc::MODEL_RUNTIME_STATUS_NOT_INSTALLED, pc::MODEL_RECOMMENDATION_RECOMMENDED, false, 20},
        {false, pc::MODEL_RUNTIME_STATUS_NOT_INSTALLED, pc::MODEL_RECOMMENDATION_SUPPORTED, true, 10},
        {false, pc::MODEL_RUNTIME_STATUS_INSTALLED, pc::MODEL_RECOMMENDATION_UNSPECIFIED, false, 50},
        {true, pc::MODEL_RUNTIME_STATUS_ACTIVE, pc::MODEL_RECOMMENDATION_UNSPECIFIED, false, 100},
        {true, pc::MODEL_RUNTIME_STATUS_ACTIVE, pc::MODEL_RECOMMENDATION_RECOMMENDED, true, 130},
        {true, pc::MODEL_RUNTIME_STATUS_INSTALLED, pc::MODEL_RECOMMENDATION_RECOMMENDED, true, 180}};
    for (const Case& c : cases) {
        pc::ModelSnapshot s = candidate("m", pc::MODEL_FAMILY_ASR);
        s.mutable_runtime()->set_is_active(c.active);
        s.mutable_runtime()->set_status(c.status);
        s.mutable_compatibility()->set_recommendation(c.recommendation);
        s.mutable_definition()->set_recommended(c.recommended);
        EXPECT_EQ(cpuFallbackScore(s), c.score) << c.score;
    }
}

TEST(ModelCompatibility, FallbackChoice)
{
    const pc::ModelSnapshot blocked = gpuOnly(pc::MODEL_FAMILY_ASR);
    pc::ModelSnapshot installed = candidate("installed", pc::MODEL_FAMILY_ASR);
    installed.mutable_runtime()->set_status(pc::MODEL_RUNTIME_STATUS_INSTALLED);
    pc::ModelSnapshot catalogued = candidate("catalogued", pc::MODEL_FAMILY_ASR);
    catalogued.mutable_definition()->set_recommended(true);
    // Being active would give this one 100 points, more than any other here, so it shows that an
    // unselectable model is ruled out before scores count.
    pc::ModelSnapshot active = candidate("active-but-unselectable", pc::MODEL_FAMILY_ASR, true, true, false);
    active.mutable_runtime()->set_is_active(true);
    // "catalogued" (10) stands before "installed" (50), so the winner is found by score and not by
    // position. The others fail on CPU support, compatibility or family.
    const ModelSnapshotList models{blocked, catalogued, installed, active, candidate("no-cpu", pc::MODEL_FAMILY_ASR, false),
        candidate("incompatible", pc::MODEL_FAMILY_ASR, true, false), candidate("tts", pc::MODEL_FAMILY_TTS),
        candidate("unspecified", pc::MODEL_FAMILY_UNSPECIFIED)};
    ASSERT_TRUE(cpuFallbackFor(blocked, models).has_value());
    EXPECT_EQ(cpuFallbackFor(blocked, models)->definition().model_id(), "installed");

    const ModelSnapshotList onlyOthers{blocked, candidate("tts", pc::MODEL_FAMILY_TTS), candidate("unspecified", pc::MODEL_FAMILY_UNSPECIFIED)};
    EXPECT_FALSE(cpuFallbackFor(blocked, onlyOthers).has_value()) << "another family is no fallback";
    // A blocked model of unspecified family accepts a fallback from any family. Both candidates
    // score 0 here.
    const pc::ModelSnapshot anyFamily = gpuOnly(pc::MODEL_FAMILY_UNSPECIFIED);
    ASSERT_TRUE(cpuFallbackFor(anyFamily, onlyOthers).has_value());
    EXPECT_EQ(cpuFallbackFor(anyFamily, onlyOthers)->definition().model_id(), "tts") << "equal scores keep the list's order";

    // Only the reason differs from `blocked`, and the same list holds a good candidate, so it is
    // the reason that withholds the fallback: a CPU model is no cure for a full disk.
    pc::ModelSnapshot diskOnly = blocked;
    *diskOnly.mutable_compatibility() = blockedBy({pc::MODEL_COMPATIBILITY_REASON_DISK_INSUFFICIENT});
    EXPECT_FALSE(cpuFallbackFor(diskOnly, models).has_value());
}

TEST(ModelCompatibility, NoticeOffersTheFallbackByItsState)
{
    // candidate() ends its display names in this word. It is model data and not interface text, so
    // the language check is told to let it through.
    test::allowShownData({QStringLiteral("模型")});
    const ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    const pc::ModelSnapshot blocked = gpuOnly(pc::MODEL_FAMILY_ASR);
    pc::ModelSnapshot fallback = candidate("small-cpu", pc::MODEL_FAMILY_ASR);
    // Both callbacks write here by reference, so the list is declared before them and outlives
    // each notice.
    QStringList ran;
    const ModelFallbackActions actions{
        .install = [&](const pc::ModelSnapshot& s) { ran << "install " + QString::fromStdString(s.definition().model_id()); },
        .enable = [&](const pc::ModelSnapshot& s) { ran << "enable " + QString::fromStdString(s.definition().model_id()); }};

    {
        // The notice is built from the snapshots as they are now, so each state gets a notice of
        // its own, and the braces end one before the next is placed.
        test::ThemedPlacement placed(modelCompatibilityNotice(blocked, {blocked, fallback}, actions), theme);
        placed.view()->window()->resize(560, 200);
        // The object names carry the blocked model's id, while the button's text names the
        // fallback.
        auto* button = placed.view()->findChild<QPushButton*>("model_cpu_fallback_large-gpu");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), "安装 CPU 兼容方案：small-cpu 模型");
        EXPECT_EQ(placed.view()->objectName(), "model_compatibility_large-gpu");
        EXPECT_TRUE(test::saveTestScreenshot(placed.frame(), "model_compatibility_notice.png"));
        button->click();
    }
    fallback.mutable_runtime()->set_status(pc::MODEL_RUNTIME_STATUS_INSTALLED);
    {
        test::ThemedPlacement placed(modelCompatibilityNotice(blocked, {blocked, fallback}, actions), theme);
        auto* button = placed.view()->findChild<QPushButton*>("model_cpu_fallback_large-gpu");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), "启用 CPU 兼容方案：small-cpu 模型");
        button->click();
    }
    // One entry per click, each naming the fallback: the callbacks receive the model to switch to,
    // not the blocked one.
    EXPECT_EQ(ran, QStringList({"install small-cpu", "enable small-cpu"}));

    // When the fallback is already in use or still downloading there is nothing to click, so a
    // line of text replaces the button.
    const std::vector<std::pair<bool, QString>> lines{{true, "CPU 兼容方案 small-cpu 模型 已在使用中。"},
        {false, "CPU 兼容方案 small-cpu 模型 正在安装。"}};
    for (const auto& [active, line] : lines) {
        fallback.mutable_runtime()->set_is_active(active);
        fallback.mutable_runtime()->set_status(active ? pc::MODEL_RUNTIME_STATUS_ACTIVE : pc::MODEL_RUNTIME_STATUS_DOWNLOADING);
        test::ThemedPlacement placed(modelCompatibilityNotice(blocked, {blocked, fallback}, actions), theme);
        EXPECT_EQ(placed.view()->findChild<QPushButton*>("model_cpu_fallback_large-gpu"), nullptr);
        QStringList texts;
        // All labels are gathered because the advice text has labels in the box too; the test asks
        // only that the line is among them.
        for (const QLabel* label : placed.view()->findChildren<QLabel*>()) {
            texts << label->text();
        }
        EXPECT_TRUE(texts.contains(line)) << line.toStdString();
    }
}

} // namespace
} // namespace tolvane
