/*
 * Paints the emblem in layers: outer glow, brand tile, signal dots and heat outline clipped to the
 * rounded square, then the badge on top. A change of state, intensity or media settings goes
 * through playCurrent, which has the controller start its run and then pauses it if the widget is
 * hidden. Each new position asks for a repaint, and paintSignals turns that position into
 * opacities. The widget is larger than the emblem by the glow margin on every side, so its fixed
 * size is set again with each config.
 */
#include "core/widgets/ai_core/ai_core_widget.h"

#include "core/theme/color_lerp.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace tolvane {

namespace {

// Proportions of the emblem, as fractions of its edge S.
constexpr double cornerRadius = 0.22;
constexpr double glowBlur = 0.24;
// Negative, so the glow's base shape is drawn in by 8 percent of the edge before the blur grows it
// outward.
constexpr double glowSpread = -0.08;
constexpr double badgePadding = 0.035;
constexpr double badgeIcon = 0.25;
constexpr double signalRadius = 0.028;
constexpr double chipEdge = 0.36;
constexpr double heatInset = 0.06;
constexpr double heatStroke = 0.045;
constexpr int glowLayers = 8;

const char* const rasterBrand = ":/assets/branding/app_icon.png";
const char* const vectorBrand = ":/assets/branding/ai_core/source/ai_core.svg";

}  // namespace

AiCoreWidget::AiCoreWidget(Config config, QWidget* parent)
    : QWidget(parent), config_(std::move(config)), surface_(new QWidget(this))
{
    setObjectName(QStringLiteral("ai_core"));
    surface_->setObjectName(QStringLiteral("ai_core_visual_surface"));
    // Mouse events over the surface go to this widget as if the child were not there.
    surface_->setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(sizeHint());
    connect(&controller_, &AiCoreController::valueChanged, this, [this] { update(); });
    // The animation is drawn in code, so it is available at once.
    controller_.attachComposition(drawnAnimationDuration);
    // Set before playCurrent(), which returns at once while it is false.
    loaded_ = true;
    updateLabel();
    playCurrent();
}

double AiCoreWidget::glowMargin() const
{
    // How far the glow reaches past the emblem, rounded up to whole pixels: an edge of 64 gives
    // 10.24, so 11, and a widget 86 wide.
    return std::ceil(config_.size * (glowBlur + glowSpread));
}

QSize AiCoreWidget::sizeHint() const
{
    const int edge = int(std::ceil(config_.size + 2 * glowMargin()));
    return {edge, edge};
}

void AiCoreWidget::setConfig(Config config)
{
    // Compared before config_ is overwritten. A change of only the size, label or brand repaints
    // without touching the running animation.
    const bool replay = config.state != config_.state || config.intensity != config_.intensity;
    config_ = std::move(config);
    setFixedSize(sizeHint());
    updateLabel();
    if (replay) {
        playCurrent();
    }
    update();
}

void AiCoreWidget::setMediaSettings(MediaSettings settings)
{
    media_ = settings;
    // The settings decide whether the emblem may move, so the run is started afresh or stopped at
    // position 0 here.
    playCurrent();
    update();
}

void AiCoreWidget::updateLabel()
{
    // One image for assistive technology: the caller's label, else the state's.
    setAccessibleName(config_.semanticLabel.isEmpty()
                          ? aiCorePresentationOf(themeOf(this), config_.state).label
                          : config_.semanticLabel);
}

bool AiCoreWidget::isStatic() const
{
    // Decides the glow only. The error state is not listed: it stands still but keeps its glow,
    // which is why animates() is a separate test.
    return config_.state == AiCoreState::unavailable || media_.reducedMotion || media_.highContrast;
}

bool AiCoreWidget::animates() const
{
    return !(media_.reducedMotion || media_.highContrast || config_.state == AiCoreState::unavailable ||
             config_.state == AiCoreState::error);
}

void AiCoreWidget::playCurrent()
{
    if (!loaded_) {
        return;
    }
    controller_.play(config_.state, animates(), config_.intensity);
    // play() starts the animation whether or not the widget is shown, as in the constructor, so a
    // hidden widget has to pause it again here.
    holdWhileHidden();
}

// Pauses rather than stops, because the controller counts a paused loop as running and keeps its
// position on a replay. A one-shot that has ended is Stopped and is left alone by both branches.
void AiCoreWidget::holdWhileHidden()
{
    QVariantAnimation& animation = controller_.animation();
    if (!isVisible() && animation.state() == QAbstractAnimation::Running) {
        animation.pause();
    } else if (isVisible() && animation.state() == QAbstractAnimation::Paused) {
        animation.resume();
    }
}

void AiCoreWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    holdWhileHidden();
}

void AiCoreWidget::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    holdWhileHidden();
}

void AiCoreWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange) {
        updateLabel();
        // The state is unchanged, so a running loop keeps its position through the palette change.
        playCurrent();
    }
    QWidget::changeEvent(event);
}

void AiCoreWidget::paintEvent(QPaintEvent*)
{
    const auto& theme = themeOf(this);
    const auto presentation = aiCorePresentationOf(theme, config_.state);
    const double s = config_.size;
    const double m = glowMargin();
    const QRectF square(m, m, s, s);
    surface_->setGeometry(square.toRect());
    const double radius = cornerRadius * s;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isStatic()) {
        // Outer glow: the accent at alpha g, fading over the blur distance.
        const double g = std::clamp(0.18 + 0.22 * config_.intensity, 0.0, 1.0);
        const double blur = glowBlur * s;
        // The signs turn the negative spread into an inset on all four sides.
        const QRectF base = square.adjusted(-glowSpread * s, -glowSpread * s, glowSpread * s, glowSpread * s);
        // The layers share the alpha g and overlap: the middle is covered by all eight, the rim by
        // the largest alone, so the glow fades outward. The largest ends 0.24 - 0.08 = 0.16 of the
        // edge outside the square, which glowMargin() leaves room for.
        for (int i = glowLayers; i >= 1; --i) {
            const double grow = blur * i / glowLayers;
            QPainterPath path;
            // The corner radius grows with the layer, so the corners stay concentric.
            path.addRoundedRect(base.adjusted(-grow, -grow, grow, grow), radius + grow, radius + grow);
            painter.fillPath(path, withAlpha(presentation.accent, g / glowLayers));
        }
    }
    QPainterPath clip;
    clip.addRoundedRect(square, radius, radius);
    painter.save();
    painter.setClipPath(clip);
    if (media_.highContrast) {
        painter.fillPath(clip, theme.colorScheme.surfaceContainer);
    }
    paintBrand(painter, square);
    // High contrast leaves out the dots and the heat outline; the badge is still drawn and shows
    // the state.
    if (!media_.highContrast) {
        paintSignals(painter, square, presentation.accent);
    }
    // Ends the clip before the badge is drawn, as the square's rounded corner would cut into the
    // badge's circle.
    painter.restore();
    paintBadge(painter, square, presentation);
}

void AiCoreWidget::paintBrand(QPainter& painter, const QRectF& square) const
{
    const auto& scheme = themeOf(this).colorScheme;
    if (!media_.highContrast) {
        const QPixmap brand(QString::fromLatin1(
            config_.brandSource == AiCoreBrandSource::raster ? rasterBrand : vectorBrand));
        // A brand image that fails to load gives a null pixmap and falls through to the tile,
        // which high contrast uses as well.
        if (!brand.isNull()) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawPixmap(square.toRect(), brand);
            return;
        }
    }
    // The fallback tile: a memory chip on the high surface container colour.
    painter.fillRect(square, scheme.surfaceContainerHigh);
    const double icon = square.width() * 0.5;
    // The empty source rectangle stands for the whole pixmap, which is scaled into the target.
    painter.drawPixmap(QRectF(square.center() - QPointF(icon / 2, icon / 2), QSizeF(icon, icon)),
                       iconPixmap(AppIcon::memory, icon, scheme.primary, devicePixelRatioF()),
                       QRectF());
}

void AiCoreWidget::paintSignals(QPainter& painter, const QRectF& square, const QColor& accent) const
{
    const double s = square.width();
    // A state that does not animate has position 0, so its dots show the pattern of phase 0.
    const auto frame = signalFrameFor(config_.state, config_.intensity, controller_.value());
    // Takes the centre as fractions of the edge, so the dots scale with the emblem; an opacity of
    // 0 draws nothing.
    const auto dot = [&](double fx, double fy, int opacity) {
        if (opacity <= 0) {
            return;
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(scaledAlpha(accent, opacity / 100.0));
        painter.drawEllipse(QPointF(square.left() + fx * s, square.top() + fy * s), signalRadius * s,
                            signalRadius * s);
    };
    for (int i = 0; i < 4; ++i) {
        const double y = 0.32 + 0.1 * i;
        dot(0.16, y, frame.left[i]);
        dot(0.84, y, frame.right[i]);
    }
    for (int i = 0; i < 8; ++i) {
        // Eight dots have seven gaps of 0.08 between them, from 0.22 to 0.78 of the edge, centred
        // on the emblem.
        dot(0.22 + i * (0.56 / 7), 0.86, frame.bottom[i]);
    }
    if (frame.heatGlowOpacity > 0) {
        // The outline surrounds the chip area with an inset on both sides: 0.36 + 2 * 0.06 = 0.48
        // of the edge.
        const double edge = chipEdge * s + 2 * heatInset * s;
        const QRectF heat(square.center() - QPointF(edge / 2, edge / 2), QSizeF(edge, edge));
        // The dots leave a filled brush and no pen on the painter, so both are set again to draw
        // an outline alone.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(scaledAlpha(frame.heatColor, frame.heatGlowOpacity / 100.0), heatStroke * s));
        painter.drawRoundedRect(heat, 0.08 * s, 0.08 * s);
    }
}

void AiCoreWidget::paintBadge(QPainter& painter, const QRectF& square, const AiCorePresentation& p) const
{
    const double s = square.width();
    const double icon = badgeIcon * s;
    // The icon with padding on both sides: 0.25 + 2 * 0.035 = 0.32 of the edge, set flush in the
    // lower right corner.
    const double edge = icon + 2 * badgePadding * s;
    const QRectF badge(square.right() - edge, square.bottom() - edge, edge, edge);
    painter.setPen(QPen(p.accent, 1));
    painter.setBrush(themeOf(this).colorScheme.surfaceContainer);
    // The pen is centred on the outline, so half a pixel of inset keeps its 1-pixel ring inside
    // the badge's rectangle.
    painter.drawEllipse(badge.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.drawPixmap(QRectF(badge.center() - QPointF(icon / 2, icon / 2), QSizeF(icon, icon)),
                       iconPixmap(p.icon, icon, p.accent, devicePixelRatioF()), QRectF());
}

}  // namespace tolvane
