/*
 * Draws a list of diff blocks straight onto the viewport instead of making a widget for each line.
 * setBlocks splits the texts into lines, relayout gives each block its top and height, and
 * paintEvent uses those to find the exposed rows by search and arithmetic. Positions are kept in
 * list coordinates and become viewport coordinates by subtracting the scroll values. A change to
 * the blocks or the font therefore has to go through relayout before the next paint.
 */
#include "features/document_tools/text/pages/diff/diff_block_list.h"

#include "features/document_tools/text/pages/common/text_tool_chrome.h"

#include "core/theme/status_visual_theme.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPaintEvent>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace tolvane {

namespace {

constexpr double kCodePointSize = 10;
// Multiplies the font's own height to give the height of a row.
constexpr double kLineHeight = 1.5;
constexpr int kLineNumberWidth = 40;
constexpr int kGlyphWidth = 14;
constexpr int kGlyphSize = 12;
constexpr int kColumnGap = 6;
constexpr int kBlockGap = 2;
constexpr int kBoxPaddingX = 4;
constexpr int kBoxPaddingY = 1;
constexpr double kBoxRadius = 4;

struct BlockLook {
    QColor background;
    QColor foreground;
    QString glyph;
};

BlockLook lookOf(DiffType type, const ThemeData& theme)
{
    const StatusVisualTheme& status = statusVisualOf(theme);
    switch (type) {
    case DiffType::added: return {status.successSurface, status.success, QStringLiteral("add")};
    case DiffType::removed: return {status.errorSurface, status.error, QStringLiteral("remove")};
    case DiffType::modified: return {status.warningSurface, status.warning, QStringLiteral("edit")};
    case DiffType::same: break;
    }
    // Unchanged lines have no glyph and a transparent background; paintEvent skips the box and the
    // glyph for them.
    return {QColor(Qt::transparent), theme.colorScheme.onSurface, QString()};
}

}  // namespace

DiffBlockList::DiffBlockList(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFont(textToolMonoFont(kCodePointSize));
    viewport()->setAutoFillBackground(false);
    // Colours are looked up at each paint, so a theme change needs a repaint but no new layout.
    watchTheme(this, [this] { viewport()->update(); });
    relayout();
}

void DiffBlockList::setBlocks(const QList<DiffBlock>& blocks)
{
    blocks_.clear();
    blocks_.reserve(std::size_t(blocks.size()));
    for (const DiffBlock& block : blocks) {
        // split keeps empty parts: "a\n" gives two rows, and empty content still gives one.
        blocks_.push_back(Block{block.type, block.startLine, block.content.split(QLatin1Char('\n'))});
    }
    relayout();
}

void DiffBlockList::relayout()
{
    const QFontMetrics metrics(font());
    // Rounded up to whole pixels, so a font height of 17 gives 25.5 and then 26. The minimum of 1
    // keeps paintEvent from dividing by zero.
    rowHeight_ = std::max(1, int(std::ceil(metrics.height() * kLineHeight)));
    int top = 0;
    // In a monospace font the longest line by characters is the widest (wide characters aside,
    // which only make the estimate short); measuring every line would cost as much as the layout
    // this view avoids.
    const QString* longest = nullptr;
    for (Block& block : blocks_) {
        // With 24-pixel rows a block of 3 lines is 3 * 24 + 2 = 74 high, and the next one starts 2
        // pixels further on, at 76. Tops thus rise strictly, which the search in paintEvent relies
        // on.
        block.top = top;
        block.height = int(block.lines.size()) * rowHeight_ + 2 * kBoxPaddingY;
        top += block.height + kBlockGap;
        for (const QString& line : block.lines) {
            if (!longest || line.size() > longest->size()) {
                // Points into `blocks_`, which must not grow or shrink before the width is
                // measured below.
                longest = &line;
            }
        }
    }
    // The fixed columns take 4 + 40 + 6 + 14 + 6 = 70 pixels before the text of a changed line.
    // paintEvent steps through the same constants, so the two have to be changed together.
    const int textLeft = kBoxPaddingX + kLineNumberWidth + kColumnGap + kGlyphWidth + kColumnGap;
    contentWidth_ = textLeft + (longest ? metrics.horizontalAdvance(*longest) : 0) + kBoxPaddingX;
    updateScrollBars();
    viewport()->update();
}

int DiffBlockList::contentHeight() const
{
    // The last block's bottom, without the gap that would follow it.
    return blocks_.empty() ? 0 : blocks_.back().top + blocks_.back().height;
}

void DiffBlockList::updateScrollBars()
{
    const QSize view = viewport()->size();
    verticalScrollBar()->setPageStep(view.height());
    verticalScrollBar()->setSingleStep(rowHeight_);
    // The range is what does not fit: 1000 pixels of content in a 300-pixel view scroll from 0 to
    // 700. When the range shrinks, Qt pulls the value back inside it, so a resize can itself
    // scroll the list.
    verticalScrollBar()->setRange(0, std::max(0, contentHeight() - view.height()));
    horizontalScrollBar()->setPageStep(view.width());
    horizontalScrollBar()->setSingleStep(rowHeight_);
    horizontalScrollBar()->setRange(0, std::max(0, contentWidth_ - view.width()));
}

void DiffBlockList::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Lines do not wrap, so a new size changes only the scroll ranges and never the block
    // positions.
    updateScrollBars();
}

void DiffBlockList::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        relayout();
    }
}

void DiffBlockList::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    const ThemeData& theme = themeOf(this);
    const int scrollY = verticalScrollBar()->value();
    const int scrollX = horizontalScrollBar()->value();
    const QRect exposed = event->rect();
    // A box spans the view when the lines are short and the full content when they are long, so
    // its right edge does not show up mid-scroll.
    const int width = std::max(viewport()->width(), contentWidth_);
    const QFont numberFont = textToolMonoFont(kCodePointSize - 1);
    const QColor numberColour = theme.colorScheme.onSurfaceVariant;
    const qreal ratio = devicePixelRatioF();
    paintedRows_ = 0;

    // The first block that reaches into the exposed area, found by its top.
    const int firstY = exposed.top() + scrollY;
    // upper_bound finds the first block that starts below firstY, and the step back gives the one
    // that may cover it. With tops 0, 76 and 152 and firstY 100 it finds 152 and steps back to 76.
    auto block = std::upper_bound(blocks_.begin(), blocks_.end(), firstY,
        [](int y, const Block& b) { return y < b.top; });
    if (block != blocks_.begin()) {
        --block;
    }
    // One pixmap for each DiffType, indexed by its value and rendered at most once per paint, when
    // a block first needs it.
    QPixmap glyphs[4];
    for (; block != blocks_.end() && block->top - scrollY <= exposed.bottom(); ++block) {
        const BlockLook look = lookOf(block->type, theme);
        const QRectF box(-scrollX, block->top - scrollY, width, block->height);
        if (block->type != DiffType::same) {
            QPainterPath path;
            path.addRoundedRect(box, kBoxRadius, kBoxRadius);
            painter.fillPath(path, look.background);
            QPixmap& glyph = glyphs[int(block->type)];
            if (glyph.isNull()) {
                glyph = glyphPixmap(look.glyph, kGlyphSize, look.foreground, ratio);
            }
        }
        // Skips rows above the exposed area. A box at -424 with 24-pixel rows and exposure from 0
        // gives (424 - 1) / 24 = 17, so rows 0 to 16 are not visited. A box that starts lower
        // gives a negative figure, which becomes 0.
        const int firstRow = std::max(0, (exposed.top() - int(box.top()) - kBoxPaddingY) / rowHeight_);
        for (int row = firstRow; row < int(block->lines.size()); ++row) {
            const int y = int(box.top()) + kBoxPaddingY + row * rowHeight_;
            // Rows further down can only be lower still, so a very long block costs no more than
            // its visible part.
            if (y > exposed.bottom()) {
                break;
            }
            ++paintedRows_;
            int x = -scrollX + kBoxPaddingX;
            painter.setFont(numberFont);
            painter.setPen(numberColour);
            // `startLine` is the number of the block's first row: a block starting at 10 shows 12
            // on its third.
            painter.drawText(QRect(x, y, kLineNumberWidth, rowHeight_), Qt::AlignRight | Qt::AlignVCenter,
                QString::number(block->startLine + row));
            x += kLineNumberWidth + kColumnGap;
            if (block->type != DiffType::same) {
                const QPixmap& glyph = glyphs[int(block->type)];
                // The pixmap holds device pixels, so centring uses its logical size: 12 in a
                // column of 14 leaves 1 pixel on each side.
                const QSizeF size = glyph.deviceIndependentSize();
                painter.drawPixmap(QPointF(x + (kGlyphWidth - size.width()) / 2, y + (rowHeight_ - size.height()) / 2),
                    glyph);
                // Only changed blocks take up the glyph column; unchanged text starts 20 pixels
                // further left.
                x += kGlyphWidth + kColumnGap;
            }
            painter.setFont(font());
            painter.setPen(look.foreground);
            painter.drawText(QRect(x, y, width, rowHeight_), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextExpandTabs,
                block->lines.at(row));
        }
    }
}

}  // namespace tolvane
