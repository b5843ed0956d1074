#pragma once

// A 16-point status dot: a solid 8-point disc, and while active a halo that grows to twice its
// size and fades out every 1.5 s. While the desktop asks for less motion (ReducedMotion,
// core/platform/motion) the halo rests; setReducedMotion() follows that setting.
//
//   auto* dot = new PulsingDot([](const ThemeData& t) { return statusVisualOf(t).success; }, true);

#include "core/widgets/text/themed_text.h"

#include <QVariantAnimation>
#include <QWidget>

namespace tolvane {

class SeenAnimationGate;

class PulsingDot : public QWidget {
    Q_OBJECT
public:
    PulsingDot(ColorFn color, bool active, QWidget* parent = nullptr);

    void setActive(bool active);
    void setReducedMotion(bool reduced);
    bool isPulsing() const { return pulse_.state() == QAbstractAnimation::Running; }
    // The halo's scale (1..2) and opacity (0.6..0) at controller value t.
    static double haloScale(double t);
    static double haloOpacity(double t);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void syncAnimation();

    ColorFn color_;
    bool active_;
    bool reducedMotion_ = false;
    QVariantAnimation pulse_;
    SeenAnimationGate* gate_ = nullptr;
};

} // namespace tolvane
