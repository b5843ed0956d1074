#pragma once

// The effects page's stage: the dark checkerboard, the picture card fitted in the middle with
// the preview filters, the border and the rounded corners, and the hint chip near the bottom.
// The picture is read once, scaled down, on a worker; every change of the settings filters that
// copy again on a worker, and only the newest result is shown. Holding the card shows the
// unedited picture.

#include "features/image_tools/presentation/pages/image_effects/effects_settings.h"

#include "core/async/timer.h"

#include <QImage>
#include <QWidget>

#include <functional>

namespace tolvane {

class EffectsPreviewStage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPreviewLongSide = 900;
    static constexpr double kSquare = 15;

    EffectsPreviewStage(const QString& path, std::function<void(bool)> onHold, QWidget* parent = nullptr);

    // Another picture: read as the first was; a read still going for the one before lands nowhere.
    void setPath(const QString& path);

    void setSettings(const EffectsSettings& settings, bool showingOriginal);
    bool isLoaded() const { return loaded_; }
    bool isBroken() const { return broken_; }
    // The filtered copy on screen is the one of the latest settings.
    bool isCurrent() const { return shownGeneration_ == generation_; }
    QString hintText() const;
    QRectF cardRect() const;
    // The settings applied to the preview-sized picture; null until the first is ready.
    const QImage& filtered() const { return filtered_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void refilter();

    std::function<void(bool)> onHold_;
    QString path_;
    int reads_ = 0;
    EffectsSettings settings_;
    bool original_ = false;
    QImage source_;
    double pixelScale_ = 1;
    QImage filtered_;
    bool loaded_ = false;
    bool broken_ = false;
    int generation_ = 0;
    int shownGeneration_ = -1;
    Timer hold_;
    bool holding_ = false;
};

}  // namespace tolvane
