/*
 * Draws loading placeholders whose boxes share one moving highlight. A looping animation in the
 * wrapper feeds it a progress value, and each step asks the boxes below it to repaint. A box then
 * finds its nearest wrapper among its ancestors and fills its rounded shape with that wrapper's
 * gradient, shifted to the box's own place, so the highlight runs on from box to box. The tiles
 * and cards lay out boxes and need no wrapper themselves.
 */
#include "core/widgets/feedback/shimmer.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/feedback/seen_animation_gate.h"
#include "core/widgets/theme/theme_context.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tolvane {

namespace {

constexpr double cardRadius = 12;
constexpr int cardBottomMargin = 12;
constexpr int tilePadding = 16;
constexpr int gridPadding = 16;
constexpr double barRadius = 4;

// Walks up the parents at the time of the call, so a box moved under another wrapper follows that
// one from its next paint. The nearest wrapper wins when they are nested; null means there is
// none.
ShimmerLoading* shimmerAbove(const QWidget* widget)
{
    for (auto* w = widget->parentWidget(); w != nullptr; w = w->parentWidget()) {
        if (auto* shimmer = qobject_cast<ShimmerLoading*>(w)) {
            return shimmer;
        }
    }
    return nullptr;
}

void paintCard(QWidget* widget, const QRect& area)
{
    const auto& card = themeOf(widget).components.card;
    QPainter painter(widget);
    paintRoundedBox(painter, area, card.radius, card.fill, card.border);
}

}  // namespace

ShimmerLoading::ShimmerLoading(QWidget* child, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("shimmer_loading"));
    auto* layout = columnLayout(this, {0, 0, 0, 0});
    // Adding the child to the layout makes it a child widget of this one, which both owns it from
    // then on and lets setProgress find the boxes in it.
    layout->addWidget(child);
    animation_.setDuration(periodMs);
    animation_.setStartValue(0.0);
    animation_.setEndValue(1.0);
    animation_.setLoopCount(-1);
    connect(&animation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setProgress(value.toDouble()); });
    // The animation is only set up above, not started; the gate is handed it together with the
    // widget.
    new SeenAnimationGate(this, &animation_);
}

void ShimmerLoading::setProgress(double progress)
{
    // Stored as given, without clamping, and before the boxes are asked to update, because their
    // paint reads it back through brush().
    progress_ = progress;
    // Only the boxes show the gradient: repainting the whole placeholder would repaint what lies
    // under it on every step as well.
    for (auto* box : findChildren<ShimmerBox*>()) {
        box->update();
    }
}

QBrush ShimmerLoading::brush() const
{
    const auto& semantic = semanticColors(this);
    const QColor base = semantic.surfaceMuted;
    const QColor highlight = semantic.surfaceSubtle;
    // The gradient spans the widget from its top-left, slid from one width left to one right.
    const double w = qMax(1, width());
    // At 400 wide, progress 0 puts the gradient at -400 to 0, 0.5 at 0 to 400 and 1 at 400 to 800.
    // On a widget much wider than high the highlight is thus out of view at both ends, and the
    // loop restarts without a visible jump. The width is at least 1, so the gradient keeps a
    // length before the first layout.
    const double offset = w * (2 * progress_ - 1);
    QLinearGradient gradient(QPointF(offset, 0), QPointF(offset + w, height() / 2.0));
    gradient.setColorAt(0, base);
    gradient.setColorAt(0.35, base);
    gradient.setColorAt(0.5, highlight);
    gradient.setColorAt(0.65, base);
    gradient.setColorAt(1, base);
    // Past its ends the gradient goes on in the end colour, which is the base colour on both
    // sides, so boxes the band has not reached look plain.
    gradient.setSpread(QGradient::PadSpread);
    return QBrush(gradient);
}

ShimmerBox::ShimmerBox(double width, double height, double radius, QWidget* parent)
    : QWidget(parent), radius_(radius)
{
    // Infinity asks for a box that stretches with its layout. It must be sorted out first, as
    // converting it to int has no defined result.
    if (std::isinf(width)) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(int(height));
    } else {
        setFixedSize(int(width), int(height));
    }
}

void ShimmerBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), radius_, radius_);
    if (auto* shimmer = shimmerAbove(this)) {
        // The effect replaces the box's own colour with the gradient at this position.
        painter.translate(-mapTo(shimmer, QPoint(0, 0)));
        // The two shifts cancel for the shape but not for the brush. For a box at (56, 24) in the
        // wrapper the painter moves by (-56, -24) and the path by (56, 24), so the box is filled
        // in place while the gradient is read at the wrapper's coordinates.
        painter.fillPath(path.translated(mapTo(shimmer, QPoint(0, 0))), shimmer->brush());
        return;
    }
    painter.fillPath(path, statusVisual(this).neutral);
}

ShimmerListTile::ShimmerListTile(double leadingSize, double titleWidth, double subtitleWidth,
                                 QWidget* parent)
    : QWidget(parent)
{
    auto* row = rowLayout(this, {0, 0, 0, 0}, 16);
    row->addWidget(new ShimmerBox(leadingSize, leadingSize, 8));
    auto* column = columnLayout(8);
    column->addWidget(new ShimmerBox(titleWidth, 16, barRadius));
    column->addWidget(new ShimmerBox(subtitleWidth, 12, barRadius));
    column->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row->addLayout(column, 1);
}

ShimmerCardTile::ShimmerCardTile(double height, QWidget* parent) : QWidget(parent)
{
    // The widget is higher than its card by the gap below it. A height of 72 gives a widget of 84
    // with 16 above the content and 28 below, leaving 40, just the leading box; a height of 64
    // with padding 12 leaves 40 as well.
    setFixedHeight(int(height) + cardBottomMargin);
    auto* layout = new QVBoxLayout(this);
    const int vertical = verticalPaddingFor(height);
    layout->setContentsMargins(tilePadding, vertical, tilePadding, vertical + cardBottomMargin);
    layout->addWidget(new ShimmerListTile(40, 160, 240));
}

void ShimmerCardTile::paintEvent(QPaintEvent*)
{
    // Takes off the same gap that the constructor added, so it stays unpainted.
    paintCard(this, rect().adjusted(0, 0, 0, -cardBottomMargin));
}

ShimmerGridCard::ShimmerGridCard(QWidget* parent) : QWidget(parent)
{
    auto* column = columnLayout(this, {gridPadding, gridPadding, gridPadding, gridPadding}, 0);
    column->addWidget(new ShimmerBox(48, 48, 12), 0, Qt::AlignLeft);
    column->addSpacing(12);
    column->addWidget(new ShimmerBox(120, 16, barRadius), 0, Qt::AlignLeft);
    column->addSpacing(8);
    column->addWidget(new ShimmerBox(ShimmerBox::fullWidth, 12, barRadius));
    column->addSpacing(8);
    column->addWidget(new ShimmerBox(ShimmerBox::fullWidth, 12, barRadius));
    // Takes up the spare height, which keeps the last bar at the bottom of the card however high
    // it is laid out.
    column->addStretch(1);
    column->addWidget(new ShimmerBox(100, 12, barRadius), 0, Qt::AlignLeft);
}

void ShimmerGridCard::paintEvent(QPaintEvent*)
{
    paintCard(this, rect());
}

}  // namespace tolvane
