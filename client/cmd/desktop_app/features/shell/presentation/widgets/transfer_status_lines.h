#pragma once

// The ticker's candidate lines: one per LAN transfer group and per knowledge-base ingest group
// that has running, failed or completed work, and which of them may still be shown.

#include "features/shell/presentation/widgets/status_bar_terminal_display_limiter.h"

#include "features/task_monitor/state/status_bar_task_groups.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

namespace tolvane {

struct TransferStatusLine {
    QString glyph;  // Material Icons glyph name
    QColor color;
    QString label;
    // The label without its counts ("↓ Alice", "Docs"), shown when the row is too narrow for the
    // whole label: a count cut from its noun reads as a bare number.
    QString shortLabel;
    std::optional<double> progress;  // 0..1; none draws an indeterminate bar
    QString trailingText;
    std::optional<QString> detail;
    bool isTerminal = false;
    std::optional<QString> terminalKey;  // exactly on terminal lines

    QString displayKey() const { return terminalKey.value_or(label); }
    bool operator==(const TransferStatusLine&) const = default;
};

struct TransferLineColors {
    QColor primary;
    QColor tertiary;
    QColor warning;
    QColor success;
};

QList<TransferStatusLine> buildLanLines(const QList<LanTransferGroup>& groups, const TransferLineColors& colors);
QList<TransferStatusLine> buildKBLines(const QList<KBImportGroup>& groups, const TransferLineColors& colors);

// Tells the limiter which finished batches are still reported, then keeps every running line
// and the finished ones not yet shown three times, in order.
QList<TransferStatusLine> filterVisibleLines(const QList<TransferStatusLine>& lines,
                                             StatusBarTerminalDisplayLimiter& limiter);

// Local time as HH:mm:ss.
QString formatTickerClock(const QDateTime& time);

}  // namespace tolvane
