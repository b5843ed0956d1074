/*
 * Turns the LAN transfer groups and knowledge-base import groups into ticker lines, at most one
 * per group and in group order. Unfinished work takes precedence over finished work, so a group
 * reports its outcome only once nothing in it is active. Finished lines carry a key built from
 * their finished tasks, and filterVisibleLines uses it to ask the limiter whether the batch may
 * still appear. The ticker runs builders and filter again on every rebuild; the only state kept
 * between runs is in the limiter it passes in.
 */
#include "features/shell/presentation/widgets/transfer_status_lines.h"

#include "core/i18n/tr.h"
#include "core/labels/format_utils.h"

#include <QSet>

#include <algorithm>

namespace tolvane {

namespace {

// Group progress runs from 0 to 100 while formatPercent is given a fraction, so 42 goes in as
// 0.42.
QString percent(double value)
{
    return formatPercent(value / 100);
}

// The status is part of the key, so a task that fails and later completes counts as a new outcome.
QString taskKey(const TaskSnapshotInfo& task)
{
    return task.id + QLatin1Char(':') + monitorTaskStatusName(task.status);
}

// Identifies one finished batch by its group and the tasks that have ended. Another task finishing
// changes the key, so the limiter sees a new batch; the kind keeps equal ids of LAN and
// knowledge-base groups apart.
QString terminalKey(const QString& kind, const QString& groupId, const QList<TaskSnapshotInfo>& tasks)
{
    QStringList finished;
    for (const auto& task : tasks) {
        if (isTerminalTaskStatus(task.status)) {
            finished.append(taskKey(task));
        }
    }
    // Sorted so that the same tasks reported in another order give the same key: b then a still
    // ends in "a:…,b:…".
    finished.sort();
    return kind + QLatin1Char(':') + groupId + QLatin1Char(':') + finished.join(QLatin1Char(','));
}

// Sets isTerminal and the key together, so displayKey() never falls back to the translated label
// for a finished line. Progress, trailing text and detail stay empty.
TransferStatusLine finishedLine(const QString& glyph, const QColor& color, const QString& label,
                                const QString& shortLabel, QString key)
{
    TransferStatusLine line;
    line.glyph = glyph;
    line.color = color;
    line.label = label;
    line.shortLabel = shortLabel;
    line.isTerminal = true;
    line.terminalKey = std::move(key);
    return line;
}

}  // namespace

QList<TransferStatusLine> buildLanLines(const QList<LanTransferGroup>& groups, const TransferLineColors& colors)
{
    QList<TransferStatusLine> lines;
    for (const auto& group : groups) {
        const QString name = group.peerLabel();
        if (group.activeCount > 0) {
            TransferStatusLine line;
            line.label = (group.isDownload ? QStringLiteral("↓") : QStringLiteral("↑")) + QLatin1Char(' ') + name;
            // Copied before the count is appended, so the short form stays free of it.
            line.shortLabel = line.label;
            // A single transfer gets no count. The label is part of the ticker's row identity, so
            // going from 2 to 3 active slides in a new row instead of updating the old one.
            if (group.activeCount >= 2) {
                line.label += tr(QStringLiteral("task_monitor.status_bar.active_count_suffix"), std::nullopt,
                                 {{QStringLiteral("count"), group.activeCount}});
            }
            line.glyph = group.isDownload ? QStringLiteral("downloading") : QStringLiteral("upload");
            line.color = group.isDownload ? colors.primary : colors.warning;
            // The line wants 0..1: 37.5 becomes 0.375.
            line.progress = group.progress / 100.0;
            line.trailingText = percent(group.progress);
            // Below one byte per second there is no detail at all. Its appearing or vanishing
            // makes the row rebuild its widgets, whereas a new speed only changes the text.
            if (group.speedBytesPerSecond >= 1) {
                line.detail = formatSpeed(group.speedBytesPerSecond);
            }
            lines.append(line);
            continue;
        }
        const QString title = group.isDownload
            ? tr(QStringLiteral("task_monitor.lan.download_from"), std::nullopt, {{QStringLiteral("name"), name}})
            : tr(QStringLiteral("task_monitor.lan.upload_to"), std::nullopt, {{QStringLiteral("name"), name}});
        const QString key = terminalKey(QStringLiteral("lan"), group.key, group.tasks);
        // One failure is enough for the warning line, even beside completed tasks. A group with
        // neither count above zero adds no line.
        if (group.failedCount > 0) {
            lines.append(finishedLine(QStringLiteral("warning_amber"), colors.warning,
                tr(QStringLiteral("task_monitor.status_bar.transfer_completed_failed"), std::nullopt,
                   {{QStringLiteral("title"), title}, {QStringLiteral("completed"), group.completedCount},
                    {QStringLiteral("failed"), group.failedCount}}),
                title, key));
        } else if (group.completedCount > 0) {
            lines.append(finishedLine(QStringLiteral("check_circle_outline"), colors.success,
                tr(QStringLiteral("task_monitor.status_bar.transfer_completed"), std::nullopt,
                   {{QStringLiteral("title"), title}, {QStringLiteral("completed"), group.completedCount}}),
                title, key));
        }
    }
    return lines;
}

QList<TransferStatusLine> buildKBLines(const QList<KBImportGroup>& groups, const TransferLineColors& colors)
{
    QList<TransferStatusLine> lines;
    for (const auto& group : groups) {
        int retrying = 0;
        std::optional<QDateTime> nextRetry;
        for (const auto& task : group.tasks) {
            if (task.status != MonitorTaskStatus::retrying) {
                continue;
            }
            ++retrying;
            // Keeps the earliest retry time; tasks without one still count as retrying.
            if (task.nextRetryAt && (!nextRetry || *task.nextRetryAt < *nextRetry)) {
                nextRetry = task.nextRetryAt;
            }
        }
        // Checked before activeCount, so one waiting task hides the group's progress. With no
        // progress set, the row draws an indeterminate bar.
        if (retrying > 0) {
            TransferStatusLine line;
            line.glyph = QStringLiteral("schedule");
            line.color = colors.warning;
            line.label = tr(QStringLiteral("task_monitor.status_bar.retrying_label"), std::nullopt,
                            {{QStringLiteral("title"), group.title()}, {QStringLiteral("count"), retrying}});
            line.shortLabel = group.title();
            if (nextRetry) {
                line.detail = tr(QStringLiteral("task_monitor.status_bar.next_retry"), std::nullopt,
                                 {{QStringLiteral("time"), formatTickerClock(*nextRetry)}});
            }
            lines.append(line);
        } else if (group.activeCount > 0) {
            TransferStatusLine line;
            line.glyph = QStringLiteral("menu_book");
            line.color = colors.tertiary;
            line.label = tr(QStringLiteral("task_monitor.status_bar.kb_active"), std::nullopt,
                            {{QStringLiteral("title"), group.title()}, {QStringLiteral("count"), group.activeCount}});
            line.shortLabel = group.title();
            line.progress = group.progress / 100.0;
            line.trailingText = percent(group.progress);
            if (group.embeddedChunks >= 1) {
                line.detail = tr(QStringLiteral("task_monitor.status_bar.chunk_progress"), std::nullopt,
                                 {{QStringLiteral("done"), group.embeddedChunks}, {QStringLiteral("total"), group.totalChunks}});
            }
            lines.append(line);
        } else {
            const QString key = terminalKey(QStringLiteral("kb"), group.rootId, group.tasks);
            if (group.failedCount > 0) {
                lines.append(finishedLine(QStringLiteral("warning_amber"), colors.warning,
                    tr(QStringLiteral("task_monitor.status_bar.kb_failed"), std::nullopt,
                       {{QStringLiteral("title"), group.title()}, {QStringLiteral("completed"), group.completedCount},
                        {QStringLiteral("failed"), group.failedCount}}),
                    group.title(), key));
            } else if (group.completedCount > 0) {
                lines.append(finishedLine(QStringLiteral("check_circle_outline"), colors.success,
                    tr(QStringLiteral("task_monitor.status_bar.kb_completed"), std::nullopt,
                       {{QStringLiteral("title"), group.title()}}),
                    group.title(), key));
            }
        }
    }
    return lines;
}

QList<TransferStatusLine> filterVisibleLines(const QList<TransferStatusLine>& lines,
                                             StatusBarTerminalDisplayLimiter& limiter)
{
    // Collected from all lines before the limiter is asked about any of them.
    QSet<QString> finished;
    for (const auto& line : lines) {
        if (line.isTerminal) {
            finished.insert(line.displayKey());
        }
    }
    limiter.retainKeys(finished);
    QList<TransferStatusLine> visible;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(visible), [&limiter](const TransferStatusLine& line) {
        // The ticker marks a line as displayed only when it picks it to show, not here.
        return !line.isTerminal || limiter.canDisplay(line.displayKey());
    });
    return visible;
}

QString formatTickerClock(const QDateTime& time)
{
    // Carries no date, so a retry due tomorrow shows only its clock time.
    return time.toLocalTime().toString(QStringLiteral("HH:mm:ss"));
}

}  // namespace tolvane
