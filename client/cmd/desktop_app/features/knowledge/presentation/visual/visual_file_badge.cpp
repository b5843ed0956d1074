/*
 * Turns a file's index status into one translated line and puts it in a label. The text is chosen
 * when the label is made, so a later status needs a new label.
 */
#include "features/knowledge/presentation/visual/visual_file_badge.h"

#include "core/i18n/tr.h"
#include "core/theme/theme_data.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QLabel>

namespace tolvane {

namespace {

// The name ends the translation key; a null text means the line has to be built from the asset
// count.
struct PhaseText {
    const char* name;
    const char* text;
};

PhaseText phaseText(VisualFilePhase phase)
{
    switch (phase) {
    case VisualFilePhase::disabled: return {"disabled", "未开启"};
    case VisualFilePhase::pending: return {"pending", "等待索引"};
    case VisualFilePhase::processing: return {"processing", "索引中"};
    case VisualFilePhase::ready: return {"ready", nullptr};
    case VisualFilePhase::failed: return {"failed", "失败，请重新导入"};
    case VisualFilePhase::cancelled: return {"cancelled", "已取消，可重新导入"};
    case VisualFilePhase::notApplicable: return {"notApplicable", "不适用"};
    case VisualFilePhase::stale: return {"stale", "已过期，请重新导入"};
    }
    // Reached only by a value outside the listed phases, which then reads as pending.
    return {"pending", "等待索引"};
}

} // namespace

QString visualFileBadgeText(const AsyncValue<VisualFileStatus>& status)
{
    if (status.isLoading())
        return tr(QStringLiteral("vision.file.loading"), QStringLiteral("视觉索引：正在查询"));
    if (status.hasError())
        return tr(QStringLiteral("vision.file.error"), QStringLiteral("视觉索引：状态读取失败"));
    // The value is read only after loading and error are ruled out.
    const VisualFileStatus& value = status.value();
    const PhaseText phase = phaseText(value.phase);
    // Example: ready with an assetCount of 12 gives "视觉索引：已就绪（12 个图片/页面）" as the fallback for the
    // key vision.file.ready.
    const QString text = phase.text ? QString::fromUtf8(phase.text)
                                    : QStringLiteral("已就绪（") + QString::number(value.assetCount) + QStringLiteral(" 个图片/页面）");
    return tr(QStringLiteral("vision.file.") + QString::fromLatin1(phase.name), QStringLiteral("视觉索引：") + text,
        {{QStringLiteral("count"), value.assetCount}});
}

QLabel* visualFileBadge(const AsyncValue<VisualFileStatus>& status)
{
    QLabel* badge = themedLabel(visualFileBadgeText(status), styleLook(&TextTheme::bodySmall, onSurfaceVariant()),
        QStringLiteral("kb_visual_file_badge"));
    return badge;
}

} // namespace tolvane
