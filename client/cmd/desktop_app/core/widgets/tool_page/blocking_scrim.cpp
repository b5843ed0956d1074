/*
 * Covers its area with a translucent colour, centres one card between equal stretches and passes
 * each new width to the layout callback.
 */
#include "core/widgets/tool_page/blocking_scrim.h"

#include "core/widgets/theme/theme_context.h"

#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace tolvane {

BlockingScrim::BlockingScrim(QWidget* card, std::function<void(int width)> layoutFor) : layoutFor_(std::move(layoutFor))
{
    auto* box = new QVBoxLayout(this);
    box->addStretch(1);
    box->addWidget(card, 0, Qt::AlignHCenter);
    box->addStretch(1);
}

void BlockingScrim::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QColor scrim = themeOf(this).colorScheme.scrim;
    if (!scrim.isValid()) {
        scrim = Qt::black;
    }
    // Replaces any alpha the theme colour had: at 0.54, 46% of what lies beneath shows through.
    scrim.setAlphaF(0.54);
    painter.fillRect(rect(), scrim);
}

void BlockingScrim::resizeEvent(QResizeEvent* event)
{
    layoutFor_(event->size().width());
    QWidget::resizeEvent(event);
}

}  // namespace tolvane
