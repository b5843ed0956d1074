#pragma once

// Schematic previews of two video pages; neither decodes the video, they only show what a setting
// will do to the picture.
//
// VideoFrameBox: a stand-in frame (gradient, camcorder sign, a "TOP" tag near its top) at 55 % of
// the width it is given, in its aspect ratio; a transformed box is drawn about its centre first
// mirrored, then turned clockwise, as the rotate page's transcode will.
//
// Its colour is read from the theme each time it draws, so it follows a theme change.
//
//   auto* after = new VideoFrameBox({.color = semanticColorOf(&SemanticColors::textSecondary), .aspect = 1.5,
//                                    .transform = true, .shadow = true, .rotation = 90});
//
// WatermarkPreviewBox: a 16:9 stand-in frame with the watermark's marker placed at x × 0.2 and
// y × 0.2 logical pixels from its top-left corner, whatever the video's resolution.

#include "features/video/presentation/widgets/height_for_width_box.h"

#include "core/widgets/text/themed_text.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTransform>

namespace tolvane {

class VideoFrameBox : public HeightForWidthBox {
    Q_OBJECT
public:
    struct Params {
        ColorFn color;
        double aspect = 2.0 / 3.0;  // width ÷ height, before any turn
        bool transform = false;
        bool shadow = false;
        int rotation = 0;  // clockwise degrees, with `transform`
        bool flipHorizontal = false;
        bool flipVertical = false;
    };

    explicit VideoFrameBox(Params params, QWidget* parent = nullptr);

    // Other parameters (another turn or mirror), drawn in place.
    void setParams(Params params);
    const Params& params() const { return params_; }
    // The untransformed box, centred on the origin.
    QRectF boxRect() const;
    // Maps the box's own coordinates (origin at its centre) into the widget.
    QTransform boxTransform() const;
    // Where the "TOP" tag's centre is drawn, in widget coordinates.
    QPointF tagCentre() const;
    // The colour it draws in, from the theme where it is shown.
    QColor color() const;

    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The box and its turned form need this much height at a width.
    double extentHeight(double width) const;

    Params params_;
};

class WatermarkPreviewBox : public HeightForWidthBox {
    Q_OBJECT
public:
    struct Marker {
        QString kind;  // "text", "image" or "video"
        QString text;  // shown for "text" (the page passes its default when empty)
        double fontSize = 24;
        int x = 0;
        int y = 0;
    };

    explicit WatermarkPreviewBox(Marker marker, QWidget* parent = nullptr);

    void setMarker(Marker marker);
    const Marker& marker() const { return marker_; }
    // The 16:9 frame inside the widget and the marker's place in widget coordinates.
    QRectF frameRect() const;
    QRectF markerRect() const;
    // The text marker's face: bold at half the chosen font size.
    QFont markerFont() const;

    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString shownText(double room) const;

    Marker marker_;
};

}  // namespace tolvane
