#pragma once

// The AI-core emblem: the brand image in a rounded square with the drawn signal animation over
// it, a status badge in its corner and a soft glow in the state's accent. Static (first frame, no
// glow motion) under reduced motion, in high contrast and in the unavailable and error states.

#include "core/widgets/ai_core/ai_core_controller.h"
#include "core/widgets/ai_core/ai_core_presentation.h"
#include "core/widgets/theme/media_settings.h"

#include <QWidget>

namespace tolvane {

class AiCoreWidget : public QWidget {
    Q_OBJECT

public:
    // The drawn animation's full length: 600 frames at 60 per second.
    static constexpr std::chrono::microseconds drawnAnimationDuration = std::chrono::seconds(10);

    struct Config {
        AiCoreState state = AiCoreState::idle;
        double intensity = 0;
        double size = 44;
        QString semanticLabel;
        AiCoreBrandSource brandSource = AiCoreBrandSource::raster;
        AiCoreDataFlow dataFlow = AiCoreDataFlow::none;
    };

    explicit AiCoreWidget(Config config, QWidget* parent = nullptr);

    const Config& config() const { return config_; }
    void setConfig(Config config);
    void setMediaSettings(MediaSettings settings);
    AiCoreController& controller() { return controller_; }
    // True when nothing moves: reduced motion, high contrast or the unavailable state.
    bool isStatic() const;
    // Whether `play` animates for the current state and settings.
    bool animates() const;
    // Room around the square for the glow.
    double glowMargin() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void playCurrent();
    // A loop runs only while the emblem can be seen; hidden, it waits where it is.
    void holdWhileHidden();
    void updateLabel();
    void paintSignals(QPainter& painter, const QRectF& square, const QColor& accent) const;
    void paintBadge(QPainter& painter, const QRectF& square, const AiCorePresentation& p) const;
    void paintBrand(QPainter& painter, const QRectF& square) const;

    Config config_;
    MediaSettings media_;
    AiCoreController controller_;
    QWidget* surface_;
    bool loaded_ = false;
};

}  // namespace tolvane
