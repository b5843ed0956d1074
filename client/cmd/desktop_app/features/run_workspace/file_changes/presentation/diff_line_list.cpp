/*
 * Paints lines of text as rows of one fixed height in a scroll area, drawing only the rows in
 * view, so a repaint costs by the viewport's height and not by the length of the text. Two
 * factories choose between diff colouring and line numbers. The scroll range follows from the row
 * count and the viewport height, and is worked out at construction and again on each resize.
 */
#include "features/run_workspace/file_changes/presentation/diff_line_list.h"

#include "features/run_workspace/file_changes/domain/file_change_diff.h"
#include "features/run_workspace/file_changes/presentation/file_changes_look.h"

#include "core/widgets/theme/theme_context.h"

#include <QFontMetrics>
#include <QPainter>
#include <QScrollBar>

namespace tolvane {

namespace {

struct RowColors {
    QColor text;
    QColor background;   // invalid: none
};

RowColors unifiedRowColors(const QString& line, const ThemeData& theme)
{
    const StatusVisualTheme& status = statusVisualOf(theme);
    const ColorScheme& scheme = theme.colorScheme;
    switch (classifyDiffLine(line)) {
    case DiffLineKind::fileHeader:
        // Falls back to the main text colour when the theme leaves the variant unset.
        return {scheme.onSurfaceVariant.isValid() ? scheme.onSurfaceVariant : scheme.onSurface, {}};
    case DiffLineKind::added:
        return {status.successText, status.successSurface};
    case DiffLineKind::removed:
        return {status.errorText, status.errorSurface};
    case DiffLineKind::hunk:
        return {status.infoText, status.infoSurface};
    case DiffLineKind::context:
        break;
    }
    return {scheme.onSurface, {}};
}

} // namespace

DiffLineList* DiffLineList::unified(QStringList lines, QWidget* parent)
{
    // Counted before the move: within one call the list could be emptied before its size is read.
    const int count = int(lines.size());
    return new DiffLineList(std::move(lines), count, false, parent);
}

// The row count is given separately because it can be below the number of lines, when capped, or
// above it, when the other column is longer.
DiffLineList* DiffLineList::numbered(QStringList lines, int rowCount, QWidget* parent)
{
    return new DiffLineList(std::move(lines), rowCount, true, parent);
}

DiffLineList::DiffLineList(QStringList lines, int rowCount, bool numbered, QWidget* parent)
    : QAbstractScrollArea(parent)
    , lines_(std::move(lines))
    , rowCount_(rowCount)
    , numbered_(numbered)
{
    setObjectName(numbered ? QStringLiteral("file_review_line_list") : QStringLiteral("file_review_unified_lines"));
    setFrameShape(QFrame::NoFrame);
    // Long lines are cut with an ellipsis at the right edge, so there is nothing to scroll to
    // sideways.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(kRowHeight);
    updateScrollRange();
}

QSize DiffLineList::sizeHint() const
{
    // Asks for the height of its rows up to 12: 5 rows ask for 5 row heights, 40 rows for 12.
    return {320, qMin(rowCount_, 12) * kRowHeight};
}

void DiffLineList::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRange();
}

void DiffLineList::updateScrollRange()
{
    const int total = rowCount_ * kRowHeight;
    const int visible = viewport()->height();
    verticalScrollBar()->setPageStep(visible);
    // The range is in pixels. Were rows 20 high, 100 rows in a 300 pixel viewport would scroll
    // from 0 to 1,700; content that fits gets 0.
    verticalScrollBar()->setRange(0, qMax(0, total - visible));
}

void DiffLineList::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = themeOf(this);
    QPainter painter(viewport());
    const int offset = verticalScrollBar()->value();
    const int first = offset / kRowHeight;
    // With rows of 20, an offset of 50 and a height of 300, rows 2 to 17 are drawn, the first
    // starting 10 pixels above the edge. With no rows this is -1 and the loop is skipped.
    const int last = qMin(rowCount_ - 1, (offset + viewport()->height()) / kRowHeight);
    const int width = viewport()->width();
    const QFont textFont = fileChangesMonospaceFont(kTextSize);
    const QFontMetrics textMetrics(textFont);
    const QFont numberFont = fileChangesMonospaceFont(kNumberSize);
    const QColor numberColor = scaledAlpha(theme.colorScheme.onSurfaceVariant, kNumberOpacity);
    for (int row = first; row <= last; ++row) {
        const QRect box(0, row * kRowHeight - offset, width, kRowHeight);
        const QString line = rowText(row);
        if (!numbered_) {
            const RowColors colors = unifiedRowColors(line, theme);
            // File headers and context lines carry no background and leave the surface behind
            // visible.
            if (colors.background.isValid())
                painter.fillRect(box, colors.background);
            painter.setFont(textFont);
            painter.setPen(colors.text);
            const QRect textBox = box.adjusted(kUnifiedInset, 0, 0, 0);
            // Cut at paint time, so the ellipsis follows the current width after a resize.
            painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
                textMetrics.elidedText(line, Qt::ElideRight, textBox.width()));
            continue;
        }
        const QRect numberBox(kNumberedInset, box.top(), kNumberWidth, kRowHeight);
        painter.setFont(numberFont);
        painter.setPen(numberColor);
        // Rows count from 0, shown numbers from 1. The number is drawn before the empty check, so
        // blank rows keep theirs.
        painter.drawText(numberBox, Qt::AlignVCenter | Qt::AlignRight, QString::number(row + 1));
        if (line.isEmpty())
            continue;
        // Text starts after the inset, the number column and the gap, and runs to the viewport's
        // right edge.
        const QRect textBox = box.adjusted(kNumberedInset + kNumberWidth + kNumberGap, 0, 0, 0);
        painter.setFont(textFont);
        painter.setPen(theme.colorScheme.onSurface);
        painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
            textMetrics.elidedText(line, Qt::ElideRight, textBox.width()));
    }
}

} // namespace tolvane
