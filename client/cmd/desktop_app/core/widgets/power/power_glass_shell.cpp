#include "core/widgets/power/power_glass_shell.h"

#include "core/theme/color_lerp.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/focus/desktop_focus_outline.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/cards/tappable_card.h"
#include "core/widgets/theme/theme_context.h"

#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr double bottomRightAlpha = 0.72;
constexpr double glowBlur = 14;
constexpr int glowLayers = 7;

// The glass itself: gradient fill, glow and border of the shown layer; the child on top. It is
// the part that takes the focus and the press, so it is what a screen reader finds: a button.
class GlassSurface : public TappableCard {
public:
    GlassSurface(PowerGlassShell* shell, QWidget* child, const MediaSettings* media)
        : TappableCard([shell] { shell->tap(); }), shell_(shell), media_(media)
    {
        setObjectName(QStringLiteral("power-glass-repaint-boundary"));
        auto* layout = columnLayout(this, {0, 0, 0, 0});
        if (child) {
            layout->addWidget(child);
        }
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const auto layer = shell_->shownLayer();
        const double r = PowerGlassShell::radius;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (media_->highContrast) {
            paintRoundedBox(painter, rect(), r, withAlpha(layer.background, 1.0),
                            BorderSide{layer.border, 1});
            return;
        }
        QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
        gradient.setColorAt(0, layer.background);
        gradient.setColorAt(1, scaledAlpha(layer.background, bottomRightAlpha));
        paintRoundedBox(painter, rect(), r, gradient, BorderSide{layer.border, 1});
        // The glow, clipped to the shape: soft rings fading inward from the edge.
        painter.setBrush(Qt::NoBrush);
        for (int i = 0; i < glowLayers; ++i) {
            const double inset = 1.5 + i * glowBlur / (2.0 * glowLayers);
            const double fade = double(glowLayers - i) / glowLayers;
            painter.setPen(QPen(withAlpha(layer.glow, layer.glow.alphaF() * fade), glowBlur / glowLayers));
            painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset),
                                    qMax(0.0, r - inset), qMax(0.0, r - inset));
        }
    }

private:
    PowerGlassShell* shell_;
    const MediaSettings* media_;
};

QEasingCurve easeOutCubic()
{
    return QEasingCurve(QEasingCurve::OutCubic);
}

}  // namespace

PowerGlassShell::PowerGlassShell(PowerVisualState state, QWidget* child,
                                 std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), state_(state), fromState_(state), onTap_(std::move(onTap))
{
    surface_ = new GlassSurface(this, child, &media_);
    auto* layout = columnLayout(this, {0, 0, 0, 0});
    layout->addWidget(new DesktopFocusOutline(surface_, surface_, radius));
    transition_.setDuration(transitionMs);
    transition_.setEasingCurve(easeOutCubic());
    transition_.setStartValue(0.0);
    transition_.setEndValue(1.0);
    connect(&transition_, &QVariantAnimation::valueChanged, surface_, [this] { surface_->update(); });
}

void PowerGlassShell::setState(PowerVisualState state)
{
    if (state == state_) {
        return;
    }
    fromState_ = state_;
    state_ = state;
    transition_.stop();
    if (media_.reducedMotion) {
        fromState_ = state_;
    } else {
        transition_.start();
    }
    surface_->setCursor(state_ == PowerVisualState::disabled ? Qt::ArrowCursor : Qt::PointingHandCursor);
    surface_->update();
}

void PowerGlassShell::setMediaSettings(MediaSettings settings)
{
    media_ = settings;
    surface_->update();
}

PowerVisualLayer PowerGlassShell::shownLayer() const
{
    const auto& power = powerVisual(this);
    const auto& target = power.layerFor(state_);
    if (transition_.state() != QAbstractAnimation::Running) {
        return target;
    }
    return power.layerFor(fromState_).lerp(&target, transition_.currentValue().toDouble());
}

void PowerGlassShell::tap()
{
    if (state_ != PowerVisualState::disabled && onTap_) {
        onTap_();
    }
}

}  // namespace tolvane
