/*
 * Paints a surface with a one-pixel divider along one edge and stacks the held content above a
 * trailing stretch.
 */
#include "features/chat/presentation/page/chat_page_side_frame.h"

#include "core/widgets/theme/theme_context.h"

#include <QPainter>
#include <QVBoxLayout>

namespace tolvane {

ChatPageSideFrame::ChatPageSideFrame(Qt::Edge dividerEdge, const QString& key, QWidget* parent)
    : QWidget(parent), dividerEdge_(dividerEdge), slot_(new QVBoxLayout(this))
{
    setObjectName(key);
    // A side divider gets a one-pixel margin, since a child is painted over its parent and would
    // otherwise cover the line.
    const int right = dividerEdge == Qt::RightEdge ? 1 : 0;
    const int left = dividerEdge == Qt::LeftEdge ? 1 : 0;
    slot_->setContentsMargins(left, 0, right, 0);
    slot_->setSpacing(0);
    slot_->addStretch(0);
}

void ChatPageSideFrame::hold(QWidget* content)
{
    // Ahead of the trailing stretch, which takes only what a capped area leaves.
    slot_->insertWidget(0, content, 1);
}

void ChatPageSideFrame::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = themeOf(this);
    QPainter painter(this);
    painter.fillRect(rect(), theme.colorScheme.surface);
    if (dividerEdge_ == Qt::TopEdge) {
        painter.fillRect(QRect(0, 0, width(), 1), theme.components.divider.color);
        return;
    }
    // The last pixel column is width() - 1, so a 300 px frame draws its right divider at x = 299.
    // The top edge has already returned above.
    const int x = dividerEdge_ == Qt::RightEdge ? width() - 1 : 0;
    painter.fillRect(QRect(x, 0, 1, height()), theme.components.divider.color);
}

} // namespace tolvane
