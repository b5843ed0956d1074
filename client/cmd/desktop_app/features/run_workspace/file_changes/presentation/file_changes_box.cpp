/*
 * Paints a rounded box from theme colours and lays two widgets out side by side or stacked. The
 * box keeps colour functions rather than colours and resolves them on each paint. The row's
 * heightForWidth and resizeEvent compare the width with the same limit, so the height it reports
 * belongs to the arrangement it will take.
 */
#include "features/run_workspace/file_changes/presentation/file_changes_box.h"

#include "core/widgets/theme/theme_context.h"

#include <QBoxLayout>
#include <QPainter>
#include <QResizeEvent>

namespace tolvane {

FileChangesBox::FileChangesBox(Look look, QWidget* parent)
    : QWidget(parent)
    , look_(std::move(look))
{
}

void FileChangesBox::setLook(Look look)
{
    look_ = std::move(look);
    update();
}

void FileChangesBox::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = themeOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QRectF box = QRectF(rect());
    if (look_.border) {
        painter.setPen(QPen(look_.border(theme), 1));
        // Half a pixel in on each side keeps the 1 px outline sharp and inside the widget: a 100
        // wide box is drawn from 0.5 to 99.5.
        box.adjust(0.5, 0.5, -0.5, -0.5);
    } else {
        painter.setPen(Qt::NoPen);
    }
    painter.setBrush(look_.fill ? QBrush(look_.fill(theme)) : QBrush(Qt::NoBrush));
    painter.drawRoundedRect(box, look_.radius, look_.radius);
}

CompactStackRow::CompactStackRow(QWidget* lead, QWidget* trail, QWidget* parent)
    : QWidget(parent)
    , lead_(lead)
    , trail_(trail)
    , layout_(new QBoxLayout(QBoxLayout::LeftToRight, this))
{
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(kGap);
    arrange(false);
}

void CompactStackRow::arrange(bool stacked)
{
    stacked_ = stacked;
    // Stretch and alignment belong to the layout item, so both widgets are taken out and added
    // again. On the constructor's call they are not in the layout yet, and removing them does
    // nothing.
    layout_->removeWidget(lead_);
    layout_->removeWidget(trail_);
    layout_->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    layout_->addWidget(lead_, stacked ? 0 : 1);
    layout_->addWidget(trail_, 0, stacked ? Qt::AlignRight : Qt::Alignment());
}

int CompactStackRow::heightForWidth(int width) const
{
    const int lead = lead_->hasHeightForWidth() ? lead_->heightForWidth(width) : lead_->sizeHint().height();
    const int trail = trail_->sizeHint().height();
    // With a lead 20 high and a trail 32 high, width 599 gives 20 + 8 + 32 = 60 and width 600
    // gives 32.
    return width < kCompactBelow ? lead + kGap + trail : qMax(lead, trail);
}

void CompactStackRow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const bool stacked = event->size().width() < kCompactBelow;
    if (stacked != stacked_) {
        arrange(stacked);
        updateGeometry();
    }
}

} // namespace tolvane
