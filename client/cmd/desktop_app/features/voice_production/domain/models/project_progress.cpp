#include "features/voice_production/domain/models/project_progress.h"

#include "core/i18n/tr.h"
#include "core/labels/format_utils.h"

#include <algorithm>
#include <cmath>

namespace tolvane::voice_production {

namespace {
double ratio(int done, int total)
{
    return total < 1 ? 0.0 : std::clamp(static_cast<double>(done) / total, 0.0, 1.0);
}

} // namespace

double progressFraction(const VoiceProductionProject& p)
{
    // The share is counted from the chapters the project reports done, as the counts beside it
    // read: annotating them is the first half of the work, synthesising them the second. A
    // project split into chapters with none annotated has done none of it.
    switch (p.status) {
    case ProjectStatus::splitting:
    case ProjectStatus::splitDone:
    case ProjectStatus::processing:
    case ProjectStatus::ready:
    case ProjectStatus::synthesizing:
        return 0.5 * ratio(p.processedChapters, p.totalChapters) + 0.5 * ratio(p.synthesizedChapters, p.totalChapters);
    case ProjectStatus::completed: return 1.0;
    default: return 0.0;
    }
}

std::optional<ProjectProgress> projectProgress(const VoiceProductionProject& p)
{
    if (value(p.status) <= 1 || p.status == ProjectStatus::completed) {
        return std::nullopt;
    }
    const double fraction = progressFraction(p);
    const TrArgs counts = {{QStringLiteral("total"), p.totalChapters}};
    switch (p.status) {
    case ProjectStatus::splitting:
        return ProjectProgress{fraction, tr(QStringLiteral("novel.splitting_chapters"), QStringLiteral("正在拆分章节..."))};
    case ProjectStatus::processing:
        return ProjectProgress{fraction, tr(QStringLiteral("novel.annotate_progress"), QStringLiteral("标注进度: {done}/{total} 章"),
            counts + TrArgs{{QStringLiteral("done"), p.processedChapters}})};
    case ProjectStatus::synthesizing:
        return ProjectProgress{fraction, tr(QStringLiteral("novel.synthesis_chapter_progress"),
            QStringLiteral("合成进度: {done}/{total} 章"), counts + TrArgs{{QStringLiteral("done"), p.synthesizedChapters}})};
    default:
        return ProjectProgress{fraction, formatPercent(fraction)};
    }
}

} // namespace tolvane::voice_production
