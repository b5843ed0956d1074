/*
 * Turns one asynchronous resource sample into the ordered list of labelled figures for the status
 * bar. An error outranks everything and yields a single warning; otherwise the flags choose
 * between one combined figure and a list that grows with details and routines. While no value has
 * arrived, the same layout is kept with "--" in place of numbers and a neutral tone.
 */
#include "features/shell/domain/system_stats_figures.h"

#include "core/connection/system_info/system_info.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/labels/format_utils.h"

#include <algorithm>
#include <cmath>

namespace tolvane {

namespace {
const QString kPlaceholder = QStringLiteral("--");

}  // namespace

QString formatLoadPercent(double load)
{
    // formatPercent is given a fraction, so the clamped load is divided by 100: 37 becomes 0.37,
    // while 130 is capped to 1 and -5 to 0.
    return formatPercent(std::clamp(load, 0.0, 100.0) / 100);
}

QList<SystemStatsFigure> systemStatsFigures(const AsyncValue<SystemStatsSample>& value, SystemStatsFlags flags)
{
    if (value.hasError()) {
        return {{QStringLiteral("warning_amber"),
                 tolvane::tr(QStringLiteral("status_bar.system_unavailable"), QStringLiteral("系统资源不可用")),
                 SystemStatsFigure::Tone::warning}};
    }
    const bool waiting = !value.hasValue();
    const auto tone = waiting ? SystemStatsFigure::Tone::neutral : SystemStatsFigure::Tone::primary;
    // value() is called only when there is one. The default sample used while waiting has no
    // plug-in counts, so that figure is left out instead of showing a placeholder.
    const SystemStatsSample sample = waiting ? SystemStatsSample{} : value.value();
    const QString cpu = waiting ? kPlaceholder : formatLoadPercent(sample.cpuPercent);
    const QString memory = waiting ? kPlaceholder : formatLoadPercent(sample.memoryPercent);
    // Compact returns first, so showDetails and showRoutines have no effect with it.
    if (flags.compact) {
        return {{QStringLiteral("monitor_heart"),
                 t("status_bar.resources_compact", "CPU {cpu} · 内存 {memory}",
                      {{QStringLiteral("cpu"), cpu}, {QStringLiteral("memory"), memory}}),
                 tone}};
    }
    QList<SystemStatsFigure> figures;
    figures.append({QStringLiteral("speed"), t("status_bar.cpu_usage", "CPU {value}", {{QStringLiteral("value"), cpu}}), tone});
    QString memoryValue = memory;
    // With details, memory reads as the used bytes followed by the share, such as "(41%)". While
    // waiting it stays a plain "--", not a zero size with a placeholder in brackets.
    if (flags.showDetails && !waiting) {
        memoryValue = formatSystemBytes(sample.memoryUsed) + QStringLiteral(" (") + memory + QLatin1Char(')');
    }
    figures.append({QStringLiteral("memory"),
                    t("status_bar.memory_usage", "内存 {value}", {{QStringLiteral("value"), memoryValue}}), tone});
    if (flags.showDetails) {
        const QString process = waiting ? kPlaceholder : formatSystemBytes(sample.processMemory);
        figures.append({QStringLiteral("data_usage"),
                        t("status_bar.app_memory", "应用 {value}", {{QStringLiteral("value"), process}}), tone});
        // Shown only when the sample really carries plug-in counts.
        if (sample.plugins) {
            const QString plugins = QStringLiteral("%1/%2").arg(sample.plugins->first).arg(sample.plugins->second);
            figures.append({QStringLiteral("extension"),
                            t("status_bar.plugins", "插件 {value}", {{QStringLiteral("value"), plugins}}), tone});
        }
    }
    if (flags.showRoutines) {
        const QString routines = waiting ? kPlaceholder : QString::number(sample.routineCount);
        figures.append({QStringLiteral("account_tree"),
                        t("status_bar.routines", "协程 {value}", {{QStringLiteral("value"), routines}}), tone});
    }
    return figures;
}

}  // namespace tolvane
