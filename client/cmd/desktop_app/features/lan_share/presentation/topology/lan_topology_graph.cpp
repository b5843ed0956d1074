#include "features/lan_share/presentation/topology/lan_topology_graph.h"

#include "core/i18n/tr_literal.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/feedback/seen_animation_gate.h"
#include "core/widgets/theme/theme_context.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace tolvane {

namespace {

constexpr double kPadding = 24;

QColor withAlpha(QColor color, int alpha)
{
    color.setAlpha(alpha);
    return color;
}

QColor orElse(const QColor& color, const QColor& fallback)
{
    return color.isValid() ? color : fallback;
}

void drawText(QPainter& painter, const QRectF& box, const QString& text, double size, int weight, const QColor& color,
    int maxLines)
{
    QFont font = painter.font();
    font.setPixelSize(std::max(1, int(std::round(size))));
    font.setWeight(QFont::Weight(weight));
    painter.setFont(font);
    painter.setPen(color);
    const QFontMetricsF metrics(font);
    if (maxLines <= 1) {
        painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop, metrics.elidedText(text, Qt::ElideRight, box.width()));
        return;
    }
    // Two lines at most: the first as much as fits, the rest cut.
    QString first = text;
    int cut = int(text.size());
    while (cut > 0 && metrics.horizontalAdvance(text.left(cut)) > box.width())
        --cut;
    first = text.left(cut);
    painter.drawText(QRectF(box.left(), box.top(), box.width(), metrics.height()), Qt::AlignHCenter, first);
    if (cut < text.size())
        painter.drawText(QRectF(box.left(), box.top() + metrics.height(), box.width(), metrics.height()), Qt::AlignHCenter,
            metrics.elidedText(text.mid(cut), Qt::ElideRight, box.width()));
}

} // namespace

LanTopologyGraph::LanTopologyGraph(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("lan_topology_graph"));
    setMouseTracking(false);
    ants_.setStartValue(0.0);
    ants_.setEndValue(1.0);
    ants_.setDuration(2000);
    ants_.setLoopCount(-1);
    connect(&ants_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    new SeenAnimationGate(this, &ants_);
    canvas_ = topologyCanvasSize(QSizeF(1, 1));
    relayout();
}

void LanTopologyGraph::setPeers(const QList<LanPeerInfo>& peers, const QString& localLabel)
{
    peers_ = peers;
    localLabel_ = localLabel;
    relayout();
    update();
}

void LanTopologyGraph::setViewTransform(const QTransform& transform)
{
    transform_ = transform;
    update();
}

void LanTopologyGraph::zoomIn()
{
    setViewTransform(zoomTopology(transform_, 0.2));
}

void LanTopologyGraph::zoomOut()
{
    setViewTransform(zoomTopology(transform_, -0.2));
}

void LanTopologyGraph::resetZoom()
{
    setViewTransform(QTransform());
}

void LanTopologyGraph::relayout()
{
    layout_ = computeTopologyLayout(QSizeF(canvas_.width() - 2 * kPadding, canvas_.height() - 2 * kPadding), peers_);
}

void LanTopologyGraph::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QSize viewport = size();
    if (viewport.width() <= 0 || viewport.height() <= 0 || fittedViewport_ == viewport)
        return;
    fittedViewport_ = viewport;
    canvas_ = topologyCanvasSize(QSizeF(viewport));
    relayout();
    transform_ = fitTopologyCanvas(QSizeF(viewport));
    update();
}

QPointF LanTopologyGraph::peerCentre(int index) const
{
    return transform_.map(layout_.positions.at(index) + QPointF(kPadding, kPadding));
}

std::optional<int> LanTopologyGraph::peerAt(const QPointF& point) const
{
    bool invertible = false;
    const QTransform inverse = transform_.inverted(&invertible);
    if (!invertible)
        return std::nullopt;
    const QPointF onGraph = inverse.map(point) - QPointF(kPadding, kPadding);
    const double r = layout_.peerRadius;
    // Nodes drawn later lie on top.
    for (int i = int(peers_.size()) - 1; i >= 0; --i) {
        const QPointF d = onGraph - layout_.positions.at(i);
        if (std::abs(d.x()) <= r && std::abs(d.y()) <= r)
            return i;
    }
    return std::nullopt;
}

void LanTopologyGraph::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        if (const std::optional<int> hit = peerAt(event->position()))
            emit peerContextMenuRequested(peers_.at(*hit), event->globalPosition().toPoint());
        return;
    }
    if (event->button() == Qt::LeftButton) {
        dragFrom_ = event->position();
        dragged_ = false;
    }
}

void LanTopologyGraph::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragFrom_)
        return;
    const QPointF delta = event->position() - *dragFrom_;
    if (!dragged_ && std::hypot(delta.x(), delta.y()) < 4)
        return;
    dragged_ = true;
    dragFrom_ = event->position();
    setViewTransform(transform_ * QTransform::fromTranslate(delta.x(), delta.y()));
}

void LanTopologyGraph::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool click = dragFrom_ && !dragged_;
    dragFrom_.reset();
    if (!click)
        return;
    // Offline nodes ignore a primary click.
    if (const std::optional<int> hit = peerAt(event->position()); hit && peers_.at(*hit).online)
        emit peerTapped(peers_.at(*hit));
}

void LanTopologyGraph::wheelEvent(QWheelEvent* event)
{
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0)
        return;
    const double current = transformScale(transform_);
    if (current == 0)
        return;
    const double target = std::clamp(current * std::pow(1.1, steps), 0.35, 3.0);
    const QPointF at = event->position();
    // Zoom about the pointer.
    setViewTransform(transform_ * QTransform::fromTranslate(-at.x(), -at.y()) * QTransform::fromScale(target / current, target / current)
        * QTransform::fromTranslate(at.x(), at.y()));
}

void LanTopologyGraph::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ThemeData& theme = themeOf(this);
    painter.fillRect(rect(), theme.colorScheme.surface);
    painter.setTransform(QTransform::fromTranslate(kPadding, kPadding) * transform_);
    paintEdges(painter);
    paintSelf(painter);
    for (int i = 0; i < peers_.size(); ++i)
        paintPeer(painter, i);
}

void LanTopologyGraph::paintEdges(QPainter& painter) const
{
    const ThemeData& theme = themeOf(this);
    const double phase = antPhase();
    for (int i = 0; i < peers_.size(); ++i) {
        const std::optional<TopologyEdge> edge = topologyEdge(layout_, i);
        if (!edge)
            continue;
        const QPointF u = (edge->end - edge->start) / edge->length;
        if (peers_.at(i).online) {
            const QColor color = hasProductCapability(peers_.at(i)) ? withAlpha(statusVisualOf(theme).success, 200)
                                                                    : withAlpha(theme.colorScheme.primary, 180);
            painter.setPen(QPen(color, 2, Qt::SolidLine, Qt::FlatCap));
            for (const auto& [from, to] : marchingAntDashes(edge->length, phase))
                painter.drawLine(edge->start + u * from, edge->start + u * to);
        } else {
            painter.setPen(Qt::NoPen);
            painter.setBrush(withAlpha(orElse(theme.colorScheme.outlineVariant, theme.colorScheme.onSurface), 100));
            for (double s = 0; s < edge->length; s += 6)
                painter.drawEllipse(edge->start + u * s, 0.8, 0.8);
        }
    }
}

void LanTopologyGraph::paintSelf(QPainter& painter) const
{
    const ThemeData& theme = themeOf(this);
    const double scale = layout_.scale;
    const double disc = 44 * scale;
    const double fontSize = std::clamp(10 * scale, 9.0, 12.0);
    const double labelHeight = fontSize * 1.3 * 2;
    const double columnHeight = disc + 4 + labelHeight;
    const QPointF centre = layout_.centre;
    const QRectF discRect(centre.x() - disc / 2, centre.y() - columnHeight / 2, disc, disc);
    // A soft shadow of the primary colour under the disc.
    painter.setPen(Qt::NoPen);
    for (int ring = 3; ring >= 1; --ring) {
        painter.setBrush(withAlpha(theme.colorScheme.primary, 20));
        painter.drawEllipse(discRect.adjusted(-2 - ring * 2, -2 - ring * 2 + 2, 2 + ring * 2, 2 + ring * 2 + 2));
    }
    QLinearGradient gradient(discRect.topLeft(), discRect.bottomRight());
    gradient.setColorAt(0, theme.colorScheme.primary);
    gradient.setColorAt(1, orElse(theme.colorScheme.tertiary, theme.colorScheme.secondary));
    painter.setBrush(gradient);
    painter.drawEllipse(discRect);
    const double icon = 22 * scale;
    painter.drawPixmap(QRectF(discRect.center().x() - icon / 2, discRect.center().y() - icon / 2, icon, icon),
        glyphPixmap(QStringLiteral("devices"), icon, theme.colorScheme.onPrimary, 2.0), QRectF());
    const QString label = localLabel_.trimmed().isEmpty() ? t("lan.local_machine", "本机") : localLabel_;
    const double side = 2 * layout_.selfRadius;
    drawText(painter, QRectF(centre.x() - side / 2, discRect.bottom() + 4, side, labelHeight), label, fontSize, 700,
        theme.colorScheme.primary, 2);
}

void LanTopologyGraph::paintPeer(QPainter& painter, int index) const
{
    const ThemeData& theme = themeOf(this);
    const LanPeerInfo& peer = peers_.at(index);
    const double scale = layout_.scale;
    const QPointF centre = layout_.positions.at(index);
    const double disc = 38 * scale;
    const double nameSize = std::clamp(10 * scale, 8.0, 12.0);
    const double offlineSize = std::clamp(9 * scale, 8.0, 11.0);
    const double columnHeight = disc + 3 + nameSize * 1.3 + (peer.online ? 0 : offlineSize * 1.3);
    const QRectF discRect(centre.x() - disc / 2, centre.y() - columnHeight / 2, disc, disc);
    const QColor outline = orElse(theme.colorScheme.outline, theme.colorScheme.onSurface);
    QColor fill, border, iconColor;
    if (peer.online) {
        fill = orElse(theme.colorScheme.secondaryContainer, theme.colorScheme.secondary);
        border = theme.colorScheme.secondary;
        iconColor = orElse(theme.colorScheme.onSecondaryContainer, theme.colorScheme.onSecondary);
    } else {
        fill = orElse(theme.colorScheme.surfaceContainerHighest, theme.colorScheme.surface);
        border = orElse(theme.colorScheme.outlineVariant, theme.colorScheme.onSurface);
        iconColor = outline;
    }
    painter.setPen(QPen(border, 1.5));
    painter.setBrush(fill);
    painter.drawEllipse(discRect);
    const double icon = 20 * scale;
    painter.drawPixmap(QRectF(discRect.center().x() - icon / 2, discRect.center().y() - icon / 2, icon, icon),
        glyphPixmap(QStringLiteral("computer"), icon, iconColor, 2.0), QRectF());
    // Status dot at the bottom right, 1 beyond the disc.
    const double dot = 12 * scale;
    painter.setPen(QPen(theme.colorScheme.surface, 2));
    painter.setBrush(peer.online ? statusVisualOf(theme).success : statusVisualOf(theme).neutral);
    painter.drawEllipse(QRectF(discRect.right() + 1 - dot, discRect.bottom() + 1 - dot, dot, dot));
    if (!peer.knowledgeBases.isEmpty()) {
        QFont font = painter.font();
        font.setPixelSize(8);
        font.setWeight(QFont::Bold);
        painter.setFont(font);
        const QString count = QString::number(peer.knowledgeBases.size());
        const QFontMetricsF metrics(font);
        const QRectF badge(discRect.left() - 2, discRect.top() - 2, metrics.horizontalAdvance(count) + 6, metrics.height() + 2);
        painter.setPen(QPen(theme.colorScheme.surface, 1));
        painter.setBrush(theme.colorScheme.primary);
        painter.drawRoundedRect(badge, 6, 6);
        painter.setPen(theme.colorScheme.onPrimary);
        painter.drawText(badge, Qt::AlignCenter, count);
    }
    const double side = 2 * layout_.peerRadius;
    const double nameTop = discRect.bottom() + 3;
    drawText(painter, QRectF(centre.x() - side / 2, nameTop, side, nameSize * 1.3), peer.displayNameWithAddress(), nameSize,
        peer.online ? 500 : 400, peer.online ? theme.colorScheme.onSurface : outline, 1);
    if (!peer.online)
        drawText(painter, QRectF(centre.x() - side / 2, nameTop + nameSize * 1.3, side, offlineSize * 1.3),
            t("lan.offline", "离线"), offlineSize, 400, outline, 1);
}

} // namespace tolvane
