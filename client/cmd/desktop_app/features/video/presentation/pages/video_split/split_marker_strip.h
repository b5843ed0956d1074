#pragma once

// The timeline strip of the custom split mode: each split point stands as a small marker at its
// place along the strip; tapping a marker removes that point.

#include "core/widgets/text/themed_text.h"

#include <QList>
#include <QWidget>

#include <chrono>
#include <functional>

namespace tolvane {

class SplitMarkerStrip : public QWidget {
    Q_OBJECT
public:
    using Micros = std::chrono::microseconds;
    static constexpr int kHeight = 60;
    static constexpr int kMarkerWidth = 16;

    SplitMarkerStrip(QList<Micros> points, Micros total, ColorFn accent, std::function<void(int)> onRemove,
                     QWidget* parent = nullptr);

    // Other points, in place: the markers made so far stand for the first points, more are made
    // as needed and the rest hide.
    void setPoints(QList<Micros> points, Micros total);

    // The marker's left edge: the free width scaled by the point's share of the whole, whole
    // milliseconds on both sides; points past the end sit at the end.
    static double markerOffset(int stripWidth, Micros point, Micros total);

    QSize sizeHint() const override { return QSize(400, kHeight); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void placeMarkers();

    QList<Micros> points_;
    Micros total_;
    ColorFn accent_;
    std::function<void(int)> onRemove_;
    QList<QWidget*> markers_;
};

}  // namespace tolvane
